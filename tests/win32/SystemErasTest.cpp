// The system's era list read from the real registry of the Wine prefix, with a made-up era
// added the way one tests a new era on Windows, and entries that are no eras.

#include "ui/win32/SystemEras.h"
#include "holiday/Era.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the reader of the system's era values against the live registry, then carries what it read
// through parsing, merging with the built-in eras and labelling of dates. The fixture opens the
// key before each test and writes through that one handle, noting each name written so that
// teardown can undo it. A separate test asks for a key that is absent.
constexpr const wchar_t* ErasPath =
    L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars\\Japanese\\Eras";

// Adds values to the eras key for one test and takes them out again, and the key too
// where the test made it.
class SystemErasTest : public testing::Test {
protected:
    void SetUp() override {
        HKEY Existing = nullptr;
        // Asked before RegCreateKeyExW, which opens or creates alike: afterwards the two cases
        // would look the same to TearDown.
        FKeyExisted =
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, ErasPath, 0, KEY_READ, &Existing) == ERROR_SUCCESS;
        if (Existing) RegCloseKey(Existing);
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ErasPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &FKey, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        // The values go while the handle is still open, since they are deleted through it.
        for (const std::wstring& Name : FAdded)
            RegDeleteValueW(FKey, Name.c_str());
        RegCloseKey(FKey);
        if (!FKeyExisted) RegDeleteKeyW(HKEY_LOCAL_MACHINE, ErasPath);
    }
    void SetString(const wchar_t* Name, const wchar_t* Data) {
        // The size is in bytes and counts the terminating null: three characters take (3 + 1) * 2
        // = 8.
        ASSERT_EQ(RegSetValueExW(FKey, Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(Data),
                                 static_cast<DWORD>((wcslen(Data) + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        // Reached only after a successful write, so TearDown deletes no name that was never set.
        FAdded.push_back(Name);
    }
    void SetNumber(const wchar_t* Name, DWORD Value) {
        ASSERT_EQ(RegSetValueExW(FKey, Name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Value),
                                 sizeof Value),
                  ERROR_SUCCESS);
        FAdded.push_back(Name);
    }

    HKEY FKey = nullptr;
    bool FKeyExisted = false;
    std::vector<std::wstring> FAdded;
};

TEST_F(SystemErasTest, AnEraAddedToTheRegistryShowsAndMalformedEntriesAreIgnored) {
    SetString(L"2027 04 01", L"試験_試_Shiken_X");
    SetString(L"2028 13 01", L"壊れ_壊_Broken_B");
    SetString(L"2029 01 01", L"不完全");
    SetNumber(L"2030 01 01", 5);
    const auto Values = ReadSystemEraValues();
    const auto Has = [&](const char* Name) {
        return std::any_of(Values.begin(), Values.end(),
                           [&](const auto& V) { return V.first == Name; });
    };
    EXPECT_TRUE(Has("2027 04 01"));
    EXPECT_TRUE(std::count(Values.begin(), Values.end(),
                           std::pair<std::string, std::string>("2027 04 01", "試験_試_Shiken_X")));
    EXPECT_FALSE(Has("2030 01 01")) << "a number is no era";

    const TEraList Eras = MergeEras(BuiltInEras(), ParseSystemEras(Values));
    const auto Before = EraOf(Eras, 2027, 3, 31);
    const auto First = EraOf(Eras, 2027, 4, 1);
    ASSERT_TRUE(Before && First);
    EXPECT_EQ(EraYearLabel(*Before), "令和9");
    EXPECT_EQ(EraYearLabel(*First), "試験元");
    // 2035 - 2027 + 1 = 9. Had the entry of month 13 or the one without separators become an era,
    // its later start would name this day instead.
    EXPECT_EQ(EraYearLabel(*EraOf(Eras, 2035, 12, 31)), "試験9");
    EXPECT_EQ(EraYearLabel(*EraOf(Eras, 2019, 5, 1)), "令和元");
}

TEST(SystemErasMissingKeyTest, AMissingKeyGivesNoValues) {
    EXPECT_TRUE(ReadRegistryStrings(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Velmo\\NoSuchKey").empty());
}

} // namespace
