#include "common/IniStore.h"

#include "common/Handle_win.h"
#include "common/IniStoreFault.h"
#include "common/UtfText.h"

#include <algorithm>
#include <climits>

namespace {

std::wstring Wide(std::string_view Utf8) {
    const std::u16string Text = Utf8ToUtf16(Utf8);
    return std::wstring(Text.begin(), Text.end());
}

bool WriteAll(HANDLE File, std::string_view Bytes) {
    for (int Piece = 0; !Bytes.empty(); ++Piece) {
        if (!IniWriteStepAllowed(TIniWriteStep::iwWrite, Piece)) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        DWORD Done = 0;
        const auto Size = static_cast<DWORD>(std::min(Bytes.size(), IniWritePiece));
        if (!WriteFile(File, Bytes.data(), Size, &Done, nullptr) || Done == 0) return false;
        Bytes.remove_prefix(Done);
    }
    return true;
}

} // namespace

TIniRead ReadIniBytes(const std::string& FileName, std::string& Bytes) {
    Bytes.clear();
    // Others may go on reading and writing it; a program that holds it without sharing
    // makes the read fail, and then nothing is written over it either.
    TKernelHandle File(CreateFileW(Wide(FileName).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!File) {
        const DWORD Error = GetLastError();
        return Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND ? TIniRead::irMissing
                                                                              : TIniRead::irFailed;
    }
    char Buffer[IniWritePiece];
    for (;;) {
        DWORD Done = 0;
        if (!ReadFile(File.Get(), Buffer, sizeof Buffer, &Done, nullptr)) return TIniRead::irFailed;
        if (Done == 0) return TIniRead::irRead;
        Bytes.append(Buffer, Done);
    }
}

bool ReplaceIniBytes(const std::string& FileName, std::string_view Bytes) {
    const std::wstring Target = Wide(FileName), Temp = Wide(IniTempName(FileName));
    // Replacing a read-only file would succeed where the file itself cannot be written.
    const DWORD Attributes = GetFileAttributesW(Target.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES &&
        (Attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    if (!IniWriteStepAllowed(TIniWriteStep::iwCreate, 0)) return false;
    TKernelHandle File(CreateFileW(Temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!File) return false;
    // Flushed before the replace, so that the name never points at a file still in the cache.
    const bool Written = WriteAll(File.Get(), Bytes) &&
                         IniWriteStepAllowed(TIniWriteStep::iwFlush, 0) &&
                         FlushFileBuffers(File.Get());
    if (File.Reset() && Written && IniWriteStepAllowed(TIniWriteStep::iwReplace, 0) &&
        MoveFileExW(Temp.c_str(), Target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(Temp.c_str());
    return false;
}

TAnsiCodec SystemAnsiCodec() {
    return {[](std::string_view Ansi) {
                if (Ansi.empty() || Ansi.size() > INT_MAX) return std::string();
                const int Size = static_cast<int>(Ansi.size());
                const int Length = MultiByteToWideChar(CP_ACP, 0, Ansi.data(), Size, nullptr, 0);
                std::u16string Text(static_cast<size_t>(Length), u'\0');
                MultiByteToWideChar(CP_ACP, 0, Ansi.data(), Size,
                                    reinterpret_cast<wchar_t*>(Text.data()), Length);
                return Utf16ToUtf8(Text);
            },
            [](std::string_view Utf8) {
                const std::wstring Text = Wide(Utf8);
                if (Text.empty() || Text.size() > INT_MAX) return std::string();
                const int Size = static_cast<int>(Text.size());
                const int Length =
                    WideCharToMultiByte(CP_ACP, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
                std::string Out(static_cast<size_t>(Length), '\0');
                WideCharToMultiByte(CP_ACP, 0, Text.data(), Size, Out.data(), Length, nullptr,
                                    nullptr);
                return Out;
            }};
}
