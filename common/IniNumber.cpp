#include "common/IniNumber.h"

#include <algorithm>
#include <cstdint>

namespace {

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// Digits in Base up to the end of Text, at least one. False when a character is no digit
// or the value passes Limit; the value stays small enough that it never overflows.
bool ReadDigits(std::string_view Text, int Base, uint64_t Limit, uint64_t& Value) {
    if (Text.empty()) return false;
    Value = 0;
    for (char C : Text) {
        const int Digit = HexDigit(C);
        if (Digit < 0 || Digit >= Base) return false;
        Value = Value * Base + Digit;
        if (Value > Limit) return false;
    }
    return true;
}

} // namespace

int ReadIniInteger(std::string_view Text, int Default) {
    Text.remove_prefix(std::min(Text.find_first_not_of(' '), Text.size()));

    size_t Prefix = 0;
    if (Text.starts_with('$') || Text.starts_with('x') || Text.starts_with('X'))
        Prefix = 1;
    else if (Text.starts_with("0x") || Text.starts_with("0X"))
        Prefix = 2;
    uint64_t Value = 0;
    if (Prefix > 0) {
        if (!ReadDigits(Text.substr(Prefix), 16, UINT32_MAX, Value)) return Default;
        return static_cast<int>(static_cast<uint32_t>(Value));
    }

    const bool Negative = Text.starts_with('-');
    if (Negative || Text.starts_with('+')) Text.remove_prefix(1);
    const uint64_t Limit = Negative ? uint64_t{INT32_MAX} + 1 : uint64_t{INT32_MAX};
    if (!ReadDigits(Text, 10, Limit, Value)) return Default;
    return static_cast<int>(Negative ? -static_cast<int64_t>(Value) : static_cast<int64_t>(Value));
}
