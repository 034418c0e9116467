// The rule that ticks "start with Windows": the Run value's program against this exe, and
// the start-up list's switch.

#include "common/StartupEntry.h"

#include <gtest/gtest.h>

namespace {

const std::string Exe = "C:\\Users\\Taro\\AppData\\Local\\Velmo\\velmo.exe";

TEST(StartupEntryTest, TickedOnlyWhenTheEntryStartsThisExe) {
    const std::vector<uint8_t> None,
        On = SwitchedOn(), Off = {3, 0, 0, 0, 0xD4, 0x0D, 0x43, 0x8D, 0xC8, 0x3B, 0xD9, 1},
        OnSix = {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, OffSeven = {7, 0, 0, 0};
    const struct {
        std::optional<std::string> Run;
        std::vector<uint8_t> Approved;
        bool Ticked;
    } Cases[] = {
        {std::nullopt, None, false},
        {std::nullopt, On, false}, // a switch left behind by a removed entry
        {"\"" + Exe + "\"", None, true},
        {"\"" + Exe + "\"", On, true},
        {"\"" + Exe + "\"", OnSix, true},
        {"\"" + Exe + "\"", Off, false},
        {"\"" + Exe + "\"", OffSeven, false},
        {Exe, None, true},                                                     // bare
        {"  \"" + Exe + "\"  ", None, true},                                   // spaces around
        {"\"" + Exe + "\" /min", None, true},                                  // an argument
        {"\"C:\\USERS\\taro\\AppData\\Local\\VELMO\\Velmo.EXE\"", None, true}, // other case
        {"\"C:/Users/Taro/AppData/Local/Velmo/velmo.exe\"", None, true},
        {"\"D:\\Tools\\velmo.exe\"", None, false}, // the exe was moved
        {"\"" + Exe + ".bak\"", None, false},
        {"\"C:\\Users\\Taro\\AppData\\Local\\Velmo\"", None, false},
        {"", None, false},
        {"\"", None, false},
        {"\"" + Exe, None, true}, // an unclosed quote reads to the end
    };
    for (const auto& C : Cases)
        EXPECT_EQ(StartsThisProgram(C.Run, C.Approved, Exe), C.Ticked)
            << (C.Run ? *C.Run : "(none)") << " switch "
            << (C.Approved.empty() ? -1 : C.Approved[0]);
    EXPECT_FALSE(StartsThisProgram(std::string(""), None, ""));
}

// Letters beyond ASCII fold as the file system folds them; other characters stay apart.
TEST(StartupEntryTest, PathsCompareWithoutCaseInEveryScript) {
    const struct {
        const char* Stored;
        const char* Exe;
        bool Same;
    } Cases[] = {
        {"C:\\Ärger\\Ω\\Д\\Ѐ\\ＶＥＬＭＯＺ\\v.exe", "c:\\ärger\\ω\\д\\ѐ\\ｖｅｌｍｏｚ\\V.EXE",
         true},
        // Each script's capitals at the ends of their ranges, and the letters just beyond.
        {"C:\\AZÀÖØÞ\\v.exe", "c:\\azàöøþ\\v.exe", true},
        {"C:\\ΑΡΣΩΪΫ\\v.exe", "c:\\αρσωϊϋ\\v.exe", true},
        {"C:\\АЯЀЏ\\v.exe", "c:\\аяѐџ\\v.exe", true},
        {"C:\\ＡＺ\\v.exe", "c:\\ａｚ\\v.exe", true},
        {"C:\\¿\\v.exe", "C:\\ß\\v.exe", false},
        {"C:\\ß\\v.exe", "C:\\ÿ\\v.exe", false},
        {"C:\\ΐ\\v.exe", "C:\\ΰ\\v.exe", false},
        {"C:\\ά\\v.exe", "C:\\ό\\v.exe", false},
        {"C:\\Ͽ\\v.exe", "C:\\я\\v.exe", false},
        {"C:\\а\\v.exe", "C:\\ѐ\\v.exe", false},
        {"C:\\＠\\v.exe", "C:\\｀\\v.exe", false},
        {"C:\\［\\v.exe", "C:\\｛\\v.exe", false}, // brackets, not letters
        {"C:\\カレンダー\\velmo.exe", "c:\\カレンダー\\VELMO.exe", true},
        {"C:\\×\\v.exe", "C:\\÷\\v.exe", false}, // × is no letter: it does not become ÷
        {"C:\\ア\\v.exe", "C:\\あ\\v.exe", false},
        {"C:\\a\\v.exe", "C:\\b\\v.exe", false},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(StartsThisProgram(std::string(C.Stored), {}, C.Exe), C.Same) << C.Stored;
}

TEST(StartupEntryTest, WhatIsWritten) {
    EXPECT_EQ(RunValueFor(Exe), "\"" + Exe + "\"");
    EXPECT_EQ(SwitchedOn(), (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(StartsThisProgram(RunValueFor(Exe), SwitchedOn(), Exe));
}

} // namespace
