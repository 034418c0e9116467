#include "common/IniText.h"

#include "common/Exception.h"
#include "common/UtfText.h"

#include <algorithm>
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

// Tells the encoding from the bytes given piece by piece, as they would stand in the file:
// zero bytes beside ASCII characters tell UTF-16 without a byte-order mark. Pieces are cut
// at ASCII bytes only, so each piece's UTF-8 is valid or not on its own.
class TDetector {
public:
    void Add(std::string_view Piece) {
        for (size_t I = 0; I < Piece.size() && FHead.size() < 3; ++I)
            FHead += Piece[I];
        FValid = FValid && IsValidUtf8(Piece);
        FSize += Piece.size();
        for (const char C : Piece) {
            const int Byte = static_cast<uint8_t>(C);
            if (FPending < 0) {
                FPending = Byte;
                continue;
            }
            FLe += Byte == 0 && FPending != 0 && FPending < 0x80;
            FBe += FPending == 0 && Byte != 0 && Byte < 0x80;
            FPending = -1;
        }
    }
    TDetected Result() const {
        const std::string_view Head = FHead;
        if (Head.starts_with("\xEF\xBB\xBF")) return {TIniEncoding::ieUtf8, 3};
        if (Head.starts_with("\xFF\xFE")) return {TIniEncoding::ieUtf16LE, 2};
        if (Head.starts_with("\xFE\xFF")) return {TIniEncoding::ieUtf16BE, 2};
        if (FSize >= 2 && FSize % 2 == 0) {
            if (Utf16(FLe, FBe, FSize / 2)) return {TIniEncoding::ieUtf16LE, 0};
            if (Utf16(FBe, FLe, FSize / 2)) return {TIniEncoding::ieUtf16BE, 0};
        }
        return {FValid ? TIniEncoding::ieUtf8 : TIniEncoding::ieAnsi, 0};
    }
    // How many ASCII characters of Encoding's order would make the bytes read as Encoding
    // again (UTF-16 without a mark).
    size_t AsciiWanted(TIniEncoding Encoding) const {
        const bool Le = Encoding == TIniEncoding::ieUtf16LE;
        size_t Ascii = Le ? FLe : FBe, Other = Le ? FBe : FLe, Units = FSize / 2, Added = 0;
        while (!Utf16(Ascii + Added, Other, Units + Added))
            ++Added;
        return Added;
    }

private:
    // At least four code units and one in eight an ASCII character, and those outnumbering
    // the units that look the other way round twice.
    static bool Utf16(size_t Ascii, size_t Other, size_t Units) {
        return Ascii >= 4 && Ascii * 8 >= Units && Ascii > 2 * Other;
    }

    std::string FHead;
    size_t FSize = 0, FLe = 0, FBe = 0;
    int FPending = -1;
    bool FValid = true;
};

TDetected Detect(std::string_view Bytes) {
    TDetector Detector;
    Detector.Add(Bytes);
    return Detector.Result();
}

size_t BomSize(TIniEncoding Encoding, bool Bom) {
    return !Bom ? 0 : Encoding == TIniEncoding::ieUtf8 ? 3 : 2;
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

TIniText::TIniText(std::string Bytes, TAnsiCodec Ansi)
    : FAnsi(std::move(Ansi)), FBody(std::move(Bytes)) {
    // Offsets are 31 bits: the top one tells our own lines.
    if (FBody.size() >= OwnBit) throw Exception("settings file past 2 GB");
    const TDetected Found = Detect(FBody);
    FEncoding = Found.Encoding;
    FBom = Found.BomSize != 0;
    Split();
}

std::string TIniText::Decode(std::string_view Bytes) const {
    switch (FEncoding) {
    case TIniEncoding::ieUtf8:
        return SanitizeUtf8(Bytes);
    case TIniEncoding::ieAnsi:
        return SanitizeUtf8(FAnsi.ToUtf8 ? FAnsi.ToUtf8(Bytes) : std::string(Bytes));
    default:
        break;
    }
    const bool Big = FEncoding == TIniEncoding::ieUtf16BE;
    std::u16string Wide;
    Wide.reserve(Bytes.size() / 2);
    for (size_t I = 0; I + 1 < Bytes.size(); I += 2) {
        const auto A = static_cast<uint8_t>(Bytes[I]), B = static_cast<uint8_t>(Bytes[I + 1]);
        Wide += static_cast<char16_t>(Big ? (A << 8 | B) : (B << 8 | A));
    }
    return Utf16ToUtf8(Wide);
}

// Lines end as the profile functions end them: at CR LF, LF or a lone CR. The lines are
// counted first, so that the index is made once at its size.
void TIniText::Split() {
    const size_t Start = BomSize(FEncoding, FBom);
    const std::string_view Body = std::string_view(FBody).substr(Start);
    const size_t Width = IsUtf16(FEncoding) ? 2 : 1;
    const bool Big = FEncoding == TIniEncoding::ieUtf16BE;
    const size_t Units = Body.size() / Width;
    // GCC 12 warns falsely (-Wrestrict) about assigning a piece of a string to another.
    if (Units * Width < Body.size()) FTail.assign(1, Body.back());
    const auto Unit = [&](size_t I) -> uint32_t {
        if (Width == 1) return static_cast<uint8_t>(Body[I]);
        const uint32_t A = static_cast<uint8_t>(Body[2 * I]),
                       B = static_cast<uint8_t>(Body[2 * I + 1]);
        return Big ? (A << 8 | B) : (B << 8 | A);
    };
    const auto Each = [&](auto AddLine) {
        size_t Begin = 0;
        for (size_t I = 0; I < Units; ++I) {
            const uint32_t C = Unit(I);
            if (C != '\n' && C != '\r') continue;
            const size_t End = I;
            if (C == '\r' && I + 1 < Units && Unit(I + 1) == '\n') ++I;
            AddLine(Begin, End, I + 1);
            Begin = I + 1;
        }
        if (Begin < Units) AddLine(Begin, Units, Units);
    };
    size_t Count = 0;
    Each([&](size_t, size_t, size_t) { ++Count; });
    // A few lines of ours fit without the index moving.
    FLines.reserve(Count + 16);
    FTextIsRaw = FEncoding == TIniEncoding::ieUtf8 && IsValidUtf8(Body);
    if (!FTextIsRaw) FTexts.reserve(Count + 16);
    const auto Offset = [&](size_t U) { return static_cast<uint32_t>(Start + U * Width); };
    Each([&](size_t Begin, size_t End, size_t EolEnd) {
        FLines.push_back({Offset(Begin), Offset(End), Offset(EolEnd)});
        if (FTextIsRaw) return;
        const std::string Text = Decode(Body.substr(Begin * Width, (End - Begin) * Width));
        FTexts.push_back({static_cast<uint32_t>(FTextBytes.size()),
                          static_cast<uint32_t>(FTextBytes.size() + Text.size())});
        FTextBytes += Text;
    });
}

std::string_view TIniText::Raw(const TLine& Line) const {
    const std::string& Bytes = Line.Begin & OwnBit ? FOwn : FBody;
    const uint32_t Begin = Line.Begin & ~OwnBit;
    return std::string_view(Bytes).substr(Begin, Line.End - Begin);
}

std::string_view TIniText::Eol(const TLine& Line) const {
    const std::string& Bytes = Line.Begin & OwnBit ? FOwn : FBody;
    return std::string_view(Bytes).substr(Line.End, Line.EolEnd - Line.End);
}

std::string_view TIniText::Text(size_t Index) const {
    if (FTextIsRaw) return Raw(FLines[Index]);
    const TTextSpan Span = FTexts[Index];
    return std::string_view(FTextBytes).substr(Span.Begin, Span.End - Span.Begin);
}

template <class TVisit> void TIniText::VisitBytes(TVisit Visit) const {
    Visit(std::string_view(FBody).substr(0, BomSize(FEncoding, FBom)));
    for (const TLine& L : FLines) {
        Visit(Raw(L));
        Visit(Eol(L));
    }
    Visit(std::string_view(FTail));
}

std::string TIniText::Bytes() const {
    size_t Size = 0;
    VisitBytes([&](std::string_view Piece) { Size += Piece.size(); });
    std::string Out;
    Out.reserve(Size);
    VisitBytes([&](std::string_view Piece) { Out.append(Piece); });
    return Out;
}

std::string TIniText::Encode(std::string_view Utf8) const {
    switch (FEncoding) {
    case TIniEncoding::ieUtf8:
        return SanitizeUtf8(Utf8);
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
        const TParsedLine P = ParseLine(Text(I));
        if (P.Kind != TLineKind::lkSection || !SameName(P.Name, Name)) continue;
        size_t End = I + 1;
        while (End < FLines.size() && ParseLine(Text(End)).Kind != TLineKind::lkSection)
            ++End;
        return TSpan{I, I + 1, End};
    }
    return std::nullopt;
}

bool TIniText::HasSection(std::string_view Section) const {
    return FindSection(Section).has_value();
}

std::vector<std::string> TIniText::SectionNames() const {
    std::vector<std::string> Names;
    for (size_t I = 0; I < FLines.size(); ++I) {
        const TParsedLine P = ParseLine(Text(I));
        if (P.Kind != TLineKind::lkSection) continue;
        if (std::none_of(Names.begin(), Names.end(),
                         [&](const auto& N) { return SameName(N, P.Name); }))
            Names.emplace_back(P.Name);
    }
    return Names;
}

std::optional<std::string> TIniText::Value(std::string_view Section, std::string_view Key) const {
    const auto Span = FindSection(Section);
    if (!Span) return std::nullopt;
    for (size_t I = Span->Begin; I < Span->End; ++I) {
        const TParsedLine P = ParseLine(Text(I));
        if (P.Kind == TLineKind::lkKey && SameName(P.Name, Key))
            return std::string(Unquote(P.Value));
        if (P.Kind == TLineKind::lkBare && SameName(P.Name, Key)) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<TIniEntry> TIniText::SectionEntries(std::string_view Section) const {
    std::vector<TIniEntry> Entries;
    bool Inside = false;
    for (size_t I = 0; I < FLines.size(); ++I) {
        const TParsedLine P = ParseLine(Text(I));
        const int Line = static_cast<int>(I + 1);
        if (P.Kind == TLineKind::lkSection)
            Inside = SameName(P.Name, Section);
        else if (Inside && P.Kind == TLineKind::lkKey)
            Entries.push_back({Line, std::string(P.Name), std::string(Unquote(P.Value))});
        else if (Inside && P.Kind == TLineKind::lkBare)
            Entries.push_back({Line, std::string(P.Name), {}, true});
    }
    return Entries;
}

std::string TIniText::FileEol() const {
    for (const TLine& L : FLines)
        if (!Eol(L).empty()) return std::string(Eol(L));
    return Encode("\r\n");
}

// A line of ours reads as its bytes read, not as the text it was made from: in the ANSI
// code page a character the page cannot hold is written as the page's stand-in, and the
// file, read again, reads that. So what is in memory is what the file gives back.
void TIniText::PutLine(size_t Index, std::string_view RawBytes, std::string_view LineEol,
                       bool Replace) {
    const auto Begin = static_cast<uint32_t>(FOwn.size());
    FOwn.append(RawBytes).append(LineEol);
    const auto End = static_cast<uint32_t>(Begin + RawBytes.size());
    const TLine Line{Begin | OwnBit, End, static_cast<uint32_t>(End + LineEol.size())};
    TTextSpan Span{};
    if (!FTextIsRaw) {
        const std::string Text = Decode(RawBytes);
        Span = {static_cast<uint32_t>(FTextBytes.size()),
                static_cast<uint32_t>(FTextBytes.size() + Text.size())};
        FTextBytes += Text;
    }
    const auto At = static_cast<std::ptrdiff_t>(Index);
    if (Replace) {
        FLines[Index] = Line;
        if (!FTextIsRaw) FTexts[Index] = Span;
    } else {
        FLines.insert(FLines.begin() + At, Line);
        if (!FTextIsRaw) FTexts.insert(FTexts.begin() + At, Span);
    }
}

void TIniText::InsertLine(size_t Index, std::string_view Text) {
    std::string LineEol = FileEol();
    if (Index > 0) {
        const std::string_view BeforeEol = Eol(FLines[Index - 1]);
        if (BeforeEol.empty())
            PutLine(Index - 1, std::string(Raw(FLines[Index - 1])), LineEol, true);
        else
            LineEol = BeforeEol;
    }
    PutLine(Index, Encode(Text), LineEol, false);
}

void TIniText::ReplaceLine(size_t Index, std::string_view Text) {
    PutLine(Index, Encode(Text), std::string(Eol(FLines[Index])), true);
}

void TIniText::KeepEncoding(size_t Written, std::string_view OldRaw) {
    // A byte-order mark decides alone, and our lines never make one.
    if (FBom) return;
    const auto Detected = [&] {
        TDetector Detector;
        VisitBytes([&](std::string_view Piece) { Detector.Add(Piece); });
        return Detector;
    };
    if (FEncoding == TIniEncoding::ieAnsi && !IsValidUtf8(OldRaw) &&
        Detected().Result().Encoding != TIniEncoding::ieAnsi) {
        // Only our old value held bytes that are no UTF-8: without them the file would read
        // as UTF-8, and the user's other text otherwise. The old line stays, as a comment
        // just above ours, so the file keeps its encoding and the user's bytes.
        const std::string_view OurEol = Eol(FLines[Written]);
        PutLine(Written, Encode(";") + std::string(OldRaw),
                OurEol.empty() ? FileEol() : std::string(OurEol), false);
        ++Written;
    }
    const TDetector Now = Detected();
    if (Now.Result().Encoding == FEncoding) return;
    // The bytes' count and their zero bytes decide between UTF-16 and the rest. Spaces after
    // our line's text are not read, so they set that right and change no value: one makes
    // the size odd (no UTF-16), and in UTF-16 without a mark enough of them outweigh
    // what our value took away.
    const size_t Spaces = IsUtf16(FEncoding) ? Now.AsciiWanted(FEncoding) : 1;
    const std::string Padded = std::string(Raw(FLines[Written])) + Encode(std::string(Spaces, ' '));
    PutLine(Written, Padded, std::string(Eol(FLines[Written])), true);
}

bool TIniText::SetValue(std::string_view Section, std::string_view Key, std::string_view Value) {
    const std::string KeyLine = std::string(Key) + "=" + std::string(Value);
    const auto Span = FindSection(Section);
    if (!Span) {
        InsertLine(FLines.size(), SectionLine(Section));
        InsertLine(FLines.size(), KeyLine);
        KeepEncoding(FLines.size() - 1, {});
        return true;
    }
    size_t After = Span->Header + 1;
    for (size_t I = Span->Begin; I < Span->End; ++I) {
        const std::string_view Line = Text(I);
        const TParsedLine P = ParseLine(Line);
        if (P.Kind != TLineKind::lkKey && P.Kind != TLineKind::lkBare) continue;
        After = I + 1;
        if (!SameName(P.Name, Key)) continue;
        // The value as the file can hold it: one the code page cannot hold is already
        // there when the page's form of it is.
        if (P.Kind == TLineKind::lkKey && Unquote(P.Value) == Decode(Encode(Value))) return false;
        if (P.Kind == TLineKind::lkBare && Line.find('\0') != std::string_view::npos) {
            // A NUL ends what is read of a line, so "=" after it would never be read. Our key
            // goes on a fresh line just above, where it is read first; the user's line stays.
            InsertLine(I, KeyLine);
            KeepEncoding(I, {});
            return true;
        }
        const std::string OldRaw(Raw(FLines[I]));
        ReplaceLine(I, P.Kind == TLineKind::lkKey
                           ? std::string(Line.substr(0, P.ValueStart)) + std::string(Value)
                           : std::string(TrimRight(Line)) + "=" + std::string(Value));
        KeepEncoding(I, OldRaw);
        return true;
    }
    InsertLine(After, KeyLine);
    KeepEncoding(After, {});
    return true;
}

void TIniText::AddSection(std::string_view Section, const std::vector<std::string>& Lines) {
    if (HasSection(Section)) return;
    InsertLine(FLines.size(), SectionLine(Section));
    for (const std::string& Line : Lines)
        InsertLine(FLines.size(), Line);
    KeepEncoding(FLines.size() - 1, {});
}
