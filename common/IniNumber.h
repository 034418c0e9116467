#pragma once
// The settings file stores numbers as text that a user may edit; this turns such a value
// into an int, or gives the caller's default when the text is not exactly one integer.

#include <string_view>

// Text: leading spaces, then either an optional sign and decimal digits, or hex digits (either
// case) after "$", "x", "X", "0x" or "0X" with no sign. Nothing may follow, not even a space.
// Decimal must fit a signed 32-bit int; hex is a 32-bit pattern ("$FFFFFFFF" is -1) whose
// value must fit 32 bits, however many leading zeros it has. Anything else gives Default.
int ReadIniInteger(std::string_view Text, int Default);
