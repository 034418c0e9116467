#include "common/IniText.h"

#include "common/UtfText.h"

#include <cstdint>

namespace {

// What the profile functions trim: ASCII white space and Ctrl+Z, an old end-of-file mark.
// Other Unicode spaces (U+3000, U+00A0) are part of a name or value.
bool IsSpace(char C) {
    return C == ' ' || (C >= '\t' && C <= '\r') || C == '\x1A';
}

std::string_view TrimLeft(std::string_view Text) {
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    return Text;
}

std::string_view TrimRight(std::string_view Text) {
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

char AsciiLower(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameName(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (AsciiLower(A[I]) != AsciiLower(B[I])) return false;
    return true;
}

std::string_view Unquote(std::string_view Value) {
    if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') &&
        Value.back() == Value.front())
        return Value.substr(1, Value.size() - 2);
    return Value;
}

enum class TLineKind { lkBlank, lkSection, lkComment, lkKey, lkBare };

// One line as the profile functions see it. For a key, ValueStart is where its value
// begins in the line's text: what comes before it is kept when the value is written.
struct TParsedLine {
    TLineKind Kind;
    std::string_view Name, Value;
    size_t ValueStart = 0;
};

TParsedLine ParseLine(std::string_view Text) {
    // As for the profile functions, a NUL ends what is read of the line.
    Text = Text.substr(0, Text.find('\0'));
    const std::string_view Line = TrimRight(TrimLeft(Text));
    if (Line.empty()) return {TLineKind::lkBlank, {}, {}};
    if (Line.front() == '[') {
        const size_t Close = Line.rfind(']');
        if (Close != std::string_view::npos)
            return {TLineKind::lkSection, TrimRight(TrimLeft(Line.substr(1, Close - 1))), {}};
    }
    if (Line.front() == ';') return {TLineKind::lkComment, {}, {}};
    const size_t Equals = Line.find('=');
    if (Equals == std::string_view::npos) return {TLineKind::lkBare, Line, {}};
    const std::string_view Value = TrimLeft(Line.substr(Equals + 1));
    return {TLineKind::lkKey, TrimRight(Line.substr(0, Equals)), Value,
            static_cast<size_t>(Value.data() - Text.data())};
}

struct TDetected {
    TIniEncoding Encoding;
    size_t BomSize;
};

// Zero bytes beside ASCII characters tell UTF-16 without a byte-order mark.
TDetected Detect(std::string_view Bytes) {
    const auto Byte = [&](size_t I) { return static_cast<uint8_t>(Bytes[I]); };
    if (Bytes.starts_with("\xEF\xBB\xBF")) return {TIniEncoding::ieUtf8, 3};
    if (Bytes.starts_with("\xFF\xFE")) return {TIniEncoding::ieUtf16LE, 2};
    if (Bytes.starts_with("\xFE\xFF")) return {TIniEncoding::ieUtf16BE, 2};
    if (Bytes.size() >= 2 && Bytes.size() % 2 == 0) {
        size_t Le = 0, Be = 0;
        for (size_t I = 0; I < Bytes.size(); I += 2) {
            const uint8_t Lo = Byte(I), Hi = Byte(I + 1);
            Le += Hi == 0 && Lo != 0 && Lo < 0x80;
            Be += Lo == 0 && Hi != 0 && Hi < 0x80;
        }
        const size_t Units = Bytes.size() / 2;
        if (Le >= 4 && Le * 8 >= Units && Le > 2 * Be) return {TIniEncoding::ieUtf16LE, 0};
        if (Be >= 4 && Be * 8 >= Units && Be > 2 * Le) return {TIniEncoding::ieUtf16BE, 0};
    }
    return {IsValidUtf8(Bytes) ? TIniEncoding::ieUtf8 : TIniEncoding::ieAnsi, 0};
}

// Built by append: GCC 12 warns falsely (-Wrestrict) about "[" + std::string + "]".
std::string SectionLine(std::string_view Name) {
    std::string Line = "[";
    Line.append(Name).append("]");
    return Line;
}

bool IsUtf16(TIniEncoding E) {
    return E == TIniEncoding::ieUtf16LE || E == TIniEncoding::ieUtf16BE;
}

} // namespace

TIniText::TIniText(std::string_view Bytes, TAnsiCodec Ansi) : FAnsi(std::move(Ansi)) {
    const TDetected Found = Detect(Bytes);
    FEncoding = Found.Encoding;
    FBom = Found.BomSize != 0;
    Split(Bytes.substr(Found.BomSize));
}

// Lines end as the profile functions end them: at CR LF, LF or a lone CR.
void TIniText::Split(std::string_view Body) {
    const size_t Width = IsUtf16(FEncoding) ? 2 : 1;
    const bool Big = FEncoding == TIniEncoding::ieUtf16BE;
    const size_t Units = Body.size() / Width;
    const auto Unit = [&](size_t I) -> uint32_t {
        if (Width == 1) return static_cast<uint8_t>(Body[I]);
        const uint32_t A = static_cast<uint8_t>(Body[2 * I]),
                       B = static_cast<uint8_t>(Body[2 * I + 1]);
        return Big ? (A << 8 | B) : (B << 8 | A);
    };
    const bool ValidUtf8 = FEncoding != TIniEncoding::ieUtf8 || IsValidUtf8(Body);
    const auto AddLine = [&](size_t Begin, size_t End, size_t EolEnd, bool Last = false) {
        TLine Line{std::string(Body.substr(Begin * Width, (End - Begin) * Width)),
                   std::string(Body.substr(End * Width, (EolEnd - End) * Width)),
                   {}};
        if (Last) Line.Raw += Body.substr(Units * Width); // an odd byte in UTF-16
        switch (FEncoding) {
        case TIniEncoding::ieUtf8:
            Line.Text = ValidUtf8 ? Line.Raw : SanitizeUtf8(Line.Raw);
            break;
        case TIniEncoding::ieAnsi:
            Line.Text = SanitizeUtf8(FAnsi.ToUtf8 ? FAnsi.ToUtf8(Line.Raw) : Line.Raw);
            break;
        default: {
            std::u16string Wide;
            for (size_t I = 0; I + 1 < Line.Raw.size(); I += 2) {
                const auto A = static_cast<uint8_t>(Line.Raw[I]),
                           B = static_cast<uint8_t>(Line.Raw[I + 1]);
                Wide += static_cast<char16_t>(Big ? (A << 8 | B) : (B << 8 | A));
            }
            if (Line.Raw.size() % 2) Wide += u'\uFFFD';
            Line.Text = Utf16ToUtf8(Wide);
        }
        }
        FLines.push_back(std::move(Line));
    };
    size_t Begin = 0;
    for (size_t I = 0; I < Units; ++I) {
        const uint32_t C = Unit(I);
        if (C != '\n' && C != '\r') continue;
        const size_t End = I;
        if (C == '\r' && I + 1 < Units && Unit(I + 1) == '\n') ++I;
        AddLine(Begin, End, I + 1);
        Begin = I + 1;
    }
    if (Begin < Units || Units * Width < Body.size()) AddLine(Begin, Units, Units, true);
}

std::string TIniText::Bytes() const {
    std::string Out;
    if (FBom) {
        switch (FEncoding) {
        case TIniEncoding::ieUtf8:
            Out = "\xEF\xBB\xBF";
            break;
        case TIniEncoding::ieUtf16LE:
            Out = "\xFF\xFE";
            break;
        case TIniEncoding::ieUtf16BE:
            Out = "\xFE\xFF";
            break;
        case TIniEncoding::ieAnsi:
            break;
        }
    }
    size_t Size = Out.size();
    for (const TLine& L : FLines)
        Size += L.Raw.size() + L.Eol.size();
    Out.reserve(Size);
    for (const TLine& L : FLines)
        Out.append(L.Raw).append(L.Eol);
    return Out;
}

std::string TIniText::Encode(std::string_view Utf8) const {
    switch (FEncoding) {
    case TIniEncoding::ieUtf8:
        return std::string(Utf8);
    case TIniEncoding::ieAnsi:
        return FAnsi.FromUtf8 ? FAnsi.FromUtf8(Utf8) : std::string(Utf8);
    default:
        break;
    }
    std::string Out;
    for (char16_t C : Utf8ToUtf16(Utf8)) {
        const char Lo = static_cast<char>(C & 0xFF), Hi = static_cast<char>(C >> 8);
        if (FEncoding == TIniEncoding::ieUtf16BE)
            Out += Hi, Out += Lo;
        else
            Out += Lo, Out += Hi;
    }
    return Out;
}

std::optional<TIniText::TSpan> TIniText::FindSection(std::string_view Name) const {
    for (size_t I = 0; I < FLines.size(); ++I) {
        const TParsedLine P = ParseLine(FLines[I].Text);
        if (P.Kind != TLineKind::lkSection || !SameName(P.Name, Name)) continue;
        size_t End = I + 1;
        while (End < FLines.size() && ParseLine(FLines[End].Text).Kind != TLineKind::lkSection)
            ++End;
        return TSpan{I, I + 1, End};
    }
    return std::nullopt;
}

bool TIniText::HasSection(std::string_view Section) const {
    return FindSection(Section).has_value();
}

std::optional<std::string> TIniText::Value(std::string_view Section, std::string_view Key) const {
    const auto Span = FindSection(Section);
    if (!Span) return std::nullopt;
    for (size_t I = Span->Begin; I < Span->End; ++I) {
        const TParsedLine P = ParseLine(FLines[I].Text);
        if (P.Kind == TLineKind::lkKey && SameName(P.Name, Key))
            return std::string(Unquote(P.Value));
        if (P.Kind == TLineKind::lkBare && SameName(P.Name, Key)) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<TIniEntry> TIniText::SectionEntries(std::string_view Section) const {
    std::vector<TIniEntry> Entries;
    if (const auto Span = FindSection(Section)) {
        for (size_t I = Span->Begin; I < Span->End; ++I) {
            const TParsedLine P = ParseLine(FLines[I].Text);
            if (P.Kind == TLineKind::lkKey)
                Entries.push_back(
                    {static_cast<int>(I + 1), std::string(P.Name), std::string(Unquote(P.Value))});
        }
    }
    return Entries;
}

std::string TIniText::FileEol() const {
    for (const TLine& L : FLines)
        if (!L.Eol.empty()) return L.Eol;
    return Encode("\r\n");
}

void TIniText::InsertLine(size_t Index, std::string_view Text) {
    std::string Eol = FileEol();
    if (Index > 0) {
        TLine& Before = FLines[Index - 1];
        if (Before.Eol.empty()) Before.Eol = Eol;
        Eol = Before.Eol;
    }
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(Index),
                  TLine{Encode(Text), std::move(Eol), std::string(Text)});
}

bool TIniText::SetValue(std::string_view Section, std::string_view Key, std::string_view Value) {
    const std::string KeyLine = std::string(Key) + "=" + std::string(Value);
    const auto Span = FindSection(Section);
    if (!Span) {
        InsertLine(FLines.size(), SectionLine(Section));
        InsertLine(FLines.size(), KeyLine);
        return true;
    }
    size_t After = Span->Header + 1;
    for (size_t I = Span->Begin; I < Span->End; ++I) {
        TLine& Line = FLines[I];
        const TParsedLine P = ParseLine(Line.Text);
        if (P.Kind != TLineKind::lkKey && P.Kind != TLineKind::lkBare) continue;
        After = I + 1;
        if (!SameName(P.Name, Key)) continue;
        if (P.Kind == TLineKind::lkKey && Unquote(P.Value) == Value) return false;
        Line.Text = P.Kind == TLineKind::lkKey
                        ? Line.Text.substr(0, P.ValueStart) + std::string(Value)
                        : std::string(TrimRight(Line.Text)) + "=" + std::string(Value);
        Line.Raw = Encode(Line.Text);
        return true;
    }
    InsertLine(After, KeyLine);
    return true;
}

void TIniText::AddSection(std::string_view Section, const std::vector<std::string>& Lines) {
    if (HasSection(Section)) return;
    InsertLine(FLines.size(), SectionLine(Section));
    for (const std::string& Line : Lines)
        InsertLine(FLines.size(), Line);
}
