#pragma once
// One INI file read and written key by key through the system's profile functions, so the
// lines a user adds to the file survive our writes. Nothing of the file is kept here: each
// call goes to the file, and a missing file is no error until a write fails.

#include "ui/win32/IniFileError.h"

#include <string>
#include <string_view>

class TIniFile {
public:
    // FileName is the full path, UTF-8. Nothing is opened yet.
    explicit TIniFile(std::string FileName);

    const std::string& FileName() const { return FFileName; }

    // Default when the file, section or key is missing. Values longer than 2047 characters
    // are cut. The system trims the value and removes one pair of surrounding quotes.
    std::string ReadString(std::string_view Section, std::string_view Key,
                           std::string_view Default) const;
    // Default also when the value is not one integer (see ReadIniInteger).
    int ReadInteger(std::string_view Section, std::string_view Key, int Default) const;

    // Replaces the key's value in place, adding the key, section or file as needed. Throws
    // EIniFileError "<path> に書き込めません" when the system refuses.
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    // Decimal, with "-" when negative.
    void WriteInteger(std::string_view Section, std::string_view Key, int Value);

private:
    std::string FFileName;
    std::wstring FWideName;
};
