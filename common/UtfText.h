#pragma once
// UTF-8 and UTF-16 conversions of our own, for the settings file: it may be in either, and
// the portable code must read it without the platform. Invalid input becomes U+FFFD.

#include <string>
#include <string_view>

// True when Text is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view Text);
// Well-formed UTF-8 with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view Text);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view Text);
std::u16string Utf8ToUtf16(std::string_view Text);
