#pragma once
// The program holds text as UTF-8; Windows takes UTF-16. These convert at that boundary.
// Invalid input becomes U+FFFD rather than an error.

#include <string>
#include <string_view>

std::wstring Widen(std::string_view Utf8);
std::string Narrow(std::wstring_view Utf16);
