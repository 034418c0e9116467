/*
 * Reads, writes and deletes single values under HKEY_CURRENT_USER, and turns system error codes
 * into text. Both readers ask for a value's size first and then for its data, starting over if it
 * grew in between. Both writers go through a helper that opens the key, writes once and closes it
 * within one statement.
 */
#include "ui/win32/UserRegistry.h"

#include "ui/win32/Utf.h"

namespace {

// A key opened or created for one write, closed after it.
class TWriteKey {
public:
    // A failed open is kept in FStatus, which Set returns in place of writing and the destructor
    // checks before closing.
    explicit TWriteKey(const wchar_t* Key) {
        FStatus = RegCreateKeyExW(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &FKey, nullptr);
    }
    ~TWriteKey() {
        if (FStatus == ERROR_SUCCESS) RegCloseKey(FKey);
    }
    TWriteKey(const TWriteKey&) = delete;
    TWriteKey& operator=(const TWriteKey&) = delete;
    LSTATUS Set(const wchar_t* Name, DWORD Type, const void* Data, size_t Bytes) const {
        if (FStatus != ERROR_SUCCESS) return FStatus;
        return RegSetValueExW(FKey, Name, 0, Type, static_cast<const BYTE*>(Data),
                              static_cast<DWORD>(Bytes));
    }

private:
    HKEY FKey = nullptr;
    LSTATUS FStatus = ERROR_SUCCESS;
};

} // namespace

std::optional<std::wstring> TUserRegistry::ReadString(const wchar_t* Key,
                                                      const wchar_t* Name) const {
    for (;;) {
        DWORD Bytes = 0;
        const DWORD Flags = RRF_RT_REG_SZ; // an expandable string comes expanded
        if (RegGetValueW(HKEY_CURRENT_USER, Key, Name, Flags, nullptr, nullptr, &Bytes) !=
            ERROR_SUCCESS)
            return std::nullopt;
        // Bytes counts the terminating zero, and one more character is added as room. For "abc"
        // the first call gives 8 bytes, so Text has 5 characters and 10 bytes are offered.
        std::wstring Text(Bytes / sizeof(wchar_t) + 1, L'\0');
        Bytes = static_cast<DWORD>(Text.size() * sizeof(wchar_t));
        const LSTATUS Status =
            RegGetValueW(HKEY_CURRENT_USER, Key, Name, Flags, nullptr, Text.data(), &Bytes);
        if (Status == ERROR_MORE_DATA) continue; // it grew in between
        if (Status != ERROR_SUCCESS) return std::nullopt;
        // Cuts at the first zero, which takes "abc" from 5 characters to 3.
        Text.resize(wcsnlen(Text.c_str(), Text.size()));
        return Text;
    }
}

std::vector<uint8_t> TUserRegistry::ReadBinary(const wchar_t* Key, const wchar_t* Name) const {
    for (;;) {
        DWORD Bytes = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, Key, Name, RRF_RT_REG_BINARY, nullptr, nullptr,
                         &Bytes) != ERROR_SUCCESS)
            return {};
        std::vector<uint8_t> Value(Bytes);
        const LSTATUS Status = RegGetValueW(HKEY_CURRENT_USER, Key, Name, RRF_RT_REG_BINARY,
                                            nullptr, Value.data(), &Bytes);
        if (Status == ERROR_MORE_DATA) continue;
        if (Status != ERROR_SUCCESS) return {};
        // The value may have shrunk since it was measured; Bytes now holds what was really copied.
        Value.resize(Bytes);
        return Value;
    }
}

LSTATUS TUserRegistry::WriteString(const wchar_t* Key, const wchar_t* Name,
                                   const std::wstring& Value) {
    // The registry stores the terminating zero as part of a string, so it is counted: "abc" goes
    // in as 8 bytes.
    return TWriteKey(Key).Set(Name, REG_SZ, Value.c_str(), (Value.size() + 1) * sizeof(wchar_t));
}

LSTATUS TUserRegistry::WriteBinary(const wchar_t* Key, const wchar_t* Name,
                                   const std::vector<uint8_t>& Value) {
    return TWriteKey(Key).Set(Name, REG_BINARY, Value.data(), Value.size());
}

LSTATUS TUserRegistry::DeleteValue(const wchar_t* Key, const wchar_t* Name) {
    const LSTATUS Status = RegDeleteKeyValueW(HKEY_CURRENT_USER, Key, Name);
    return Status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : Status;
}

std::string SystemErrorText(DWORD Code) {
    wchar_t* Text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and puts its address in Text, to be freed
    // with LocalFree. IGNORE_INSERTS leaves marks such as %1 alone, since no arguments are passed.
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
    std::wstring Message = Length ? std::wstring(Text, Length) : std::wstring();
    if (Text) LocalFree(Text);
    // Takes the full stop as well as the line end: "Access is denied.\r\n" becomes "Access is
    // denied".
    while (!Message.empty() && (Message.back() == L'\n' || Message.back() == L'\r' ||
                                Message.back() == L' ' || Message.back() == L'.'))
        Message.pop_back();
    // std::to_wstring would bring the library's wide printf into the exe.
    if (Message.empty()) return "error " + std::to_string(Code);
    return Narrow(Message);
}
