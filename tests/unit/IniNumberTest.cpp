/*
 * Checks how ReadIniInteger turns a setting's text into an int, or falls back to the caller's
 * default. Each test lists texts with their results and hands the table to one helper, which reads
 * them all with the same default. The tables go from plain decimals through the edges of the
 * 32-bit range and the hex prefixes to texts that must be refused.
 */
#include "common/IniNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every case reads with a default that no case's text spells, so a wrong fallback shows.
constexpr int Def = 77;

struct TCase {
    std::string Text;
    int Expected;
};

// EXPECT rather than ASSERT lets the rows after a bad one still run, and the quotes in the message
// make leading or trailing spaces visible.
template <size_t N> void CheckAll(const TCase (&Cases)[N]) {
    for (const TCase& C : Cases)
        EXPECT_EQ(ReadIniInteger(C.Text, Def), C.Expected) << '"' << C.Text << '"';
}

TEST(IniNumberTest, Decimal) {
    const TCase Cases[] = {
        {"0", 0},      {"2", 2},
        {"404", 404},  {"-35", -35},
        {"+5", 5},     {"-0", 0},
        {"007", 7},    {"-007", -7},
        {"   12", 12}, {" -12", -12},
        {"  +12", 12}, {"1", 1},
        {"-1", -1},    {"0000000000000000000042", 42},
    };
    CheckAll(Cases);
}

// Leading zeros do not count towards the size, so 21 digits can still fit. 4294967296 is 2^32 and
// would wrap to 0 in unchecked 32-bit arithmetic; it must give 77.
TEST(IniNumberTest, DecimalLimits) {
    const TCase Cases[] = {
        {"2147483647", 2147483647},    {"-2147483648", -2147483647 - 1},
        {"+2147483647", 2147483647},   {"000000000002147483647", 2147483647},
        {"2147483648", Def},           {"+2147483648", Def},
        {"-2147483649", Def},          {"4294967295", Def},
        {"4294967296", Def},           {"18446744073709551616", Def},
        {std::string(2047, '9'), Def}, {"-" + std::string(5000, '1'), Def},
    };
    CheckAll(Cases);
}

// Hex fills the 32 bits as two's complement, so $80000000 is the lowest int and $FFFFFFFF is -1. A
// ninth significant digit gives the default.
TEST(IniNumberTest, HexAfterEveryPrefix) {
    const TCase Cases[] = {
        {"$10", 16},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X10", 16},
        {"  $10", 16},
        {"$abcdef", 0xABCDEF},
        {"$ABCDEF", 0xABCDEF},
        {"0xaBcD", 0xABCD},
        {"$0", 0},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"0xfffffffe", -2},
        {"$000000010", 16},
        {"0x" + std::string(3000, '0') + "FFFFFFFF", -1},
        {"$100000000", Def},
        {"0x1FFFFFFFF", Def},
        {"$" + std::string(40, 'F'), Def},
    };
    CheckAll(Cases);
}

// Only a text that is one integer from its first non-space to its last character counts.
TEST(IniNumberTest, AnythingElseGivesTheDefault) {
    const TCase Cases[] = {
        {"", Def},       {" ", Def},     {"abc", Def},   {"no", Def},
        {"12abc", Def},  {"12 ", Def},   {"$10 ", Def},  {"1 2", Def},
        {"-", Def},      {"+", Def},     {"- 5", Def},   {"--5", Def},
        {"+-5", Def},    {"$", Def},     {"x", Def},     {"0x", Def},
        {"0X", Def},     {"$ 10", Def},  {"0x-1", Def},  {"$-1", Def},
        {"-$10", Def},   {"+0x10", Def}, {"-x10", Def},  {"$$10", Def},
        {"0x0x10", Def}, {"$10G", Def},  {"10h", Def},   {"1.5", Def},
        {"1e3", Def},    {"\t5", Def},   {"5\t", Def},   {"5\r", Def},
        {"0b101", Def},  {"１２", Def},  {"1,000", Def}, {std::string("1\0", 2), Def},
        {"\"5\"", Def},  {"0o17", Def},  {"1a", Def},    {"-9a", Def},
        {"10a", Def},
    };
    CheckAll(Cases);
}

} // namespace
