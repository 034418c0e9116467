#pragma once
// What the settings file's Windows tests share: a folder of their own, files written and
// read back by their lines, and the system's words for an error.

#include "common/Windows_win.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A fresh folder under the user's temp folder, removed with everything in it at the end.
// Its name has Japanese in it, so the UTF-8 path must reach the system intact.
class TTempFolder {
public:
    TTempFolder() {
        wchar_t Temp[MAX_PATH + 1];
        const DWORD Length = GetTempPathW(MAX_PATH + 1, Temp);
        EXPECT_GT(Length, 0u);
        FPath = fs::path(std::wstring(Temp, Length)) /
                (L"velmo-ini-設定-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(GetTickCount64()));
        fs::create_directories(FPath);
    }
    ~TTempFolder() {
        std::error_code Ignored;
        fs::remove_all(FPath, Ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    fs::path Path(const fs::path& Name) const { return FPath / Name; }
    // The UTF-8 full path that TIniFile takes.
    std::string Utf8(const fs::path& Name) const {
        const std::u8string Text = Path(Name).u8string();
        return std::string(Text.begin(), Text.end());
    }

private:
    fs::path FPath;
};

using TLines = std::vector<std::string>;

inline void WriteFile(const fs::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// The file's lines by content, line ends and blank lines left out; the settings module's
// own tests check every byte.
inline TLines ReadLines(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    TLines Lines;
    for (std::string Line; std::getline(In, Line);) {
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        if (!Line.empty()) Lines.push_back(Line);
    }
    return Lines;
}

// The system's words for an error, as every program gets them, without the line end.
inline std::string SystemMessage(DWORD Error) {
    wchar_t Text[512];
    DWORD Length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, Error, 0, Text, 512, nullptr);
    while (Length > 0 && (Text[Length - 1] == L'\n' || Text[Length - 1] == L'\r'))
        --Length;
    EXPECT_GT(Length, 0u) << Error;
    return Narrow({Text, Length});
}
