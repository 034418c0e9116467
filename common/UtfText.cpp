/*
 * Converts between UTF-8 and UTF-16 and checks or repairs UTF-8. DecodeUtf8 is the one reader of
 * UTF-8 here: it reports how many bytes it used, and the loops that call it advance by that
 * Length. AppendUtf8 is the matching writer, and both functions that build UTF-8 from code points
 * end in it. Nothing is kept between calls.
 */
#include "common/UtfText.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code point that starts at Text[Pos], and its length in bytes; an invalid sequence
// gives U+FFFD and a length of one, so that decoding goes on with the next byte.
char32_t DecodeUtf8(std::string_view Text, size_t Pos, size_t& Length) {
    const auto Byte = [&](size_t I) { return static_cast<uint8_t>(Text[I]); };
    const uint8_t Lead = Byte(Pos);
    Length = 1;
    if (Lead < 0x80) return Lead;
    size_t Count;
    char32_t Code, Min;
    // C0 and C1 could only start overlong forms and F5 up would pass U+10FFFF, so these fall to
    // the last branch, as does a stray continuation byte (80 to BF).
    if (Lead >= 0xC2 && Lead <= 0xDF)
        Count = 1, Code = Lead & 0x1F, Min = 0x80;
    else if (Lead >= 0xE0 && Lead <= 0xEF)
        Count = 2, Code = Lead & 0x0F, Min = 0x800;
    else if (Lead >= 0xF0 && Lead <= 0xF4)
        Count = 3, Code = Lead & 0x07, Min = 0x10000;
    else
        return Replacement;
    // Pos + Count is the index of the last byte needed, so a sequence cut off by the end of Text
    // stops here before any read past it.
    if (Pos + Count >= Text.size()) return Replacement;
    for (size_t I = 1; I <= Count; ++I) {
        if ((Byte(Pos + I) & 0xC0) != 0x80) return Replacement;
        Code = (Code << 6) | (Byte(Pos + I) & 0x3F);
    }
    // Min catches the overlong forms the lead byte lets through: E0 80 80 decodes to 0, below
    // 0x800. Length is still 1 here.
    if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return Replacement;
    Length = Count + 1;
    return Code;
}

// Code must be no surrogate and at most U+10FFFF; nothing here checks it. U+3042 takes the third
// branch and gives E3 81 82.
void AppendUtf8(std::string& Out, char32_t Code) {
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(std::string_view Text) {
    // A U+FFFD really present in Text (EF BF BD) decodes with Length 3, so only a Length of 1
    // marks an error.
    for (size_t Pos = 0, Length; Pos < Text.size(); Pos += Length)
        if (DecodeUtf8(Text, Pos, Length) == Replacement && Length == 1 &&
            static_cast<uint8_t>(Text[Pos]) >= 0x80)
            return false;
    return true;
}

std::string SanitizeUtf8(std::string_view Text) {
    if (IsValidUtf8(Text)) return std::string(Text);
    std::string Out;
    // Only a first guess: an invalid byte grows to three bytes in Out.
    Out.reserve(Text.size());
    for (size_t Pos = 0, Length; Pos < Text.size(); Pos += Length)
        AppendUtf8(Out, DecodeUtf8(Text, Pos, Length));
    return Out;
}

std::string Utf16ToUtf8(std::u16string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        const char16_t Unit = Text[I];
        char32_t Code = Unit;
        if (Unit >= 0xD800 && Unit <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 &&
            Text[I + 1] <= 0xDFFF) {
            Code = 0x10000 + ((char32_t(Unit) - 0xD800) << 10) + (Text[++I] - 0xDC00);
        } else if (Unit >= 0xD800 && Unit <= 0xDFFF) {
            Code = Replacement;
        }
        AppendUtf8(Out, Code);
    }
    return Out;
}

std::u16string Utf8ToUtf16(std::string_view Text) {
    std::u16string Out;
    Out.reserve(Text.size());
    for (size_t Pos = 0, Length; Pos < Text.size(); Pos += Length) {
        const char32_t Code = DecodeUtf8(Text, Pos, Length);
        // DecodeUtf8 never returns a surrogate, so a single unit cannot be mistaken for half of a
        // pair.
        if (Code < 0x10000) {
            Out += static_cast<char16_t>(Code);
        } else {
            Out += static_cast<char16_t>(0xD800 + ((Code - 0x10000) >> 10));
            Out += static_cast<char16_t>(0xDC00 + ((Code - 0x10000) & 0x3FF));
        }
    }
    return Out;
}
