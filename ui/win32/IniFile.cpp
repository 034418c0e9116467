/*
 * Converts UTF-8 names and values to wide strings for the system's profile functions and converts
 * what they read back. The integer methods go through the string ones, so they share the length
 * limit and the write error.
 */
#include "ui/win32/IniFile.h"

#include "common/IniNumber.h"
#include "ui/win32/Utf.h"

#include <windows.h>

namespace {

// The reading buffer: a longer value comes back cut to 2047 characters.
constexpr DWORD ValueBufferSize = 2048;

} // namespace

// FWideName is made from the member, since the parameter has been moved from by then; this needs
// FFileName declared first.
TIniFile::TIniFile(std::string FileName)
    : FFileName(std::move(FileName)), FWideName(Widen(FFileName)) {}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Key,
                                 std::string_view Default) const {
    std::wstring Buffer(ValueBufferSize, L'\0');
    const DWORD Length =
        GetPrivateProfileStringW(Widen(Section).c_str(), Widen(Key).c_str(), Widen(Default).c_str(),
                                 Buffer.data(), ValueBufferSize, FWideName.c_str());
    // The returned length leaves out the terminating null, so a cut value ends up with 2047
    // characters.
    Buffer.resize(Length);
    return Narrow(Buffer);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Key, int Default) const {
    return ReadIniInteger(ReadString(Section, Key, ""), Default);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
    if (!WritePrivateProfileStringW(Widen(Section).c_str(), Widen(Key).c_str(),
                                    Widen(Value).c_str(), FWideName.c_str()))
        throw EIniFileError(FFileName + " に書き込めません");
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}
