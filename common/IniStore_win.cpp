#include "common/IniStore.h"

#include "common/Handle_win.h"
#include "common/IniStoreFault.h"
#include "common/UtfText.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

std::wstring Wide(std::string_view Utf8) {
    const std::u16string Text = Utf8ToUtf16(Utf8);
    return std::wstring(Text.begin(), Text.end());
}

// A step the test fault stops fails as on a full disk.
bool StepAllowed(TIniWriteStep Step, int Piece) {
    if (IniWriteStepAllowed(Step, Piece)) return true;
    SetLastError(ERROR_DISK_FULL);
    return false;
}

// The system's own words for an error, in the user's language, without the line end.
std::string SystemMessage(DWORD Error) {
    wchar_t* Text = nullptr;
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Error, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    std::u16string Message(Text, Text + Length);
    LocalFree(Text);
    while (!Message.empty() &&
           (Message.back() == u'\n' || Message.back() == u'\r' || Message.back() == u' '))
        Message.pop_back();
    return Message.empty() ? "Error " + std::to_string(Error) : Utf16ToUtf8(Message);
}

bool Failed(std::string& Why, DWORD Error) {
    Why = SystemMessage(Error);
    return false;
}

bool WriteAll(HANDLE File, std::string_view Bytes) {
    for (int Piece = 0; !Bytes.empty(); ++Piece) {
        if (!StepAllowed(TIniWriteStep::iwWrite, Piece)) return false;
        DWORD Done = 0;
        const auto Size = static_cast<DWORD>(std::min(Bytes.size(), IniWritePiece));
        if (!WriteFile(File, Bytes.data(), Size, &Done, nullptr)) return false;
        if (Done == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        Bytes.remove_prefix(Done);
    }
    return true;
}

// The new file, empty and open for writing, with the attributes given. "velmo.ini.new" is
// taken over when it is a plain file left by a crash; anything else of that name (read-only,
// hidden, a folder, held open) is left alone and a unique name beside it is taken instead.
// The last error stays that of the last attempt.
HANDLE CreateTempFile(const std::wstring& Target, std::wstring& Temp, DWORD Attributes) {
    Temp = Target + L".new";
    HANDLE File =
        CreateFileW(Temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, Attributes, nullptr);
    DWORD Error = GetLastError();
    const DWORD Seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    // Only a name that is taken is worth another try; a folder that refuses every new file
    // refuses the next name too.
    for (DWORD Try = 0; File == INVALID_HANDLE_VALUE && Try < 100 &&
                        GetFileAttributesW(Temp.c_str()) != INVALID_FILE_ATTRIBUTES;
         ++Try) {
        wchar_t Suffix[16];
        wsprintfW(Suffix, L".%08lx.new", static_cast<unsigned long>(Seed + Try * 7919));
        Temp = Target + Suffix;
        File =
            CreateFileW(Temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, Attributes, nullptr);
        Error = GetLastError();
    }
    SetLastError(Error);
    return File;
}

} // namespace

TIniRead ReadIniBytes(const std::string& FileName, std::string& Bytes, std::string& Why) {
    Bytes.clear();
    // Others may go on reading and writing it; a program that holds it without sharing
    // makes the read fail, and then nothing is written over it either.
    TKernelHandle File(CreateFileW(Wide(FileName).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!File) {
        const DWORD Error = GetLastError();
        if (Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND)
            return TIniRead::irMissing;
        Failed(Why, Error);
        return TIniRead::irFailed;
    }
    char Buffer[IniWritePiece];
    for (;;) {
        DWORD Done = 0;
        if (!ReadFile(File.Get(), Buffer, sizeof Buffer, &Done, nullptr)) {
            Failed(Why, GetLastError());
            return TIniRead::irFailed;
        }
        if (Done == 0) return TIniRead::irRead;
        Bytes.append(Buffer, Done);
    }
}

bool ReplaceIniBytes(const std::string& FileName, std::string_view Bytes, std::string& Why) {
    const std::wstring Target = Wide(FileName);
    // Replacing a read-only file would succeed where the file itself cannot be written.
    const DWORD Attributes = GetFileAttributesW(Target.c_str());
    const bool Exists = Attributes != INVALID_FILE_ATTRIBUTES;
    if (Exists && (Attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return Failed(Why, ERROR_ACCESS_DENIED);
    if (!StepAllowed(TIniWriteStep::iwCreate, 0)) return Failed(Why, GetLastError());
    // The new file is made with the old one's attributes (hidden, system), which the rename
    // below then carries over.
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    std::wstring Temp;
    TKernelHandle File(CreateTempFile(
        Target, Temp, Exists && (Attributes & Kept) ? Attributes & Kept : FILE_ATTRIBUTE_NORMAL));
    if (!File) return Failed(Why, GetLastError());
    // Flushed before the replace, so that the name never points at a file still in the cache.
    bool Done = WriteAll(File.Get(), Bytes) && StepAllowed(TIniWriteStep::iwFlush, 0) &&
                FlushFileBuffers(File.Get());
    DWORD Error = GetLastError();
    if (!File.Reset() && Done) {
        Done = false;
        Error = GetLastError();
    }
    // One rename over the old file: a crash at any moment leaves the old file or the new
    // one. (ReplaceFileW would also keep the old file's security, but it is done in steps:
    // under Wine a process killed inside it was seen to leave no velmo.ini at all.)
    if (Done) {
        Done = StepAllowed(TIniWriteStep::iwReplace, 0) &&
               MoveFileExW(Temp.c_str(), Target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        Error = GetLastError();
    }
    if (Done) return true;
    DeleteFileW(Temp.c_str());
    return Failed(Why, Error);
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
