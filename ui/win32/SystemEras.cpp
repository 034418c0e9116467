/*
 * Lists a registry key's string values by index, after asking once for the longest name and data
 * so that one pair of buffers serves the whole loop. The era list is this general reader applied
 * to one fixed key.
 */
#include "ui/win32/SystemEras.h"
#include "ui/win32/Handles.h"
#include "ui/win32/Utf.h"

namespace {

struct TRegistryKeyTraits {
    static bool IsValid(HKEY Key) { return Key != nullptr; }
    static void Adopted() {}
    static bool Release(HKEY Key) { return RegCloseKey(Key) == ERROR_SUCCESS; }
};
using TOwnedKey = TOwnedHandle<HKEY, TRegistryKeyTraits>;

} // namespace

std::vector<std::pair<std::string, std::string>> ReadRegistryStrings(HKEY Root,
                                                                     const wchar_t* Path) {
    std::vector<std::pair<std::string, std::string>> Values;
    HKEY Opened = nullptr;
    if (RegOpenKeyExW(Root, Path, 0, KEY_READ, &Opened) != ERROR_SUCCESS) return Values;
    // Owned from here on, so each later return closes the key.
    const TOwnedKey Key(Opened);
    DWORD Count = 0, NameLength = 0, DataBytes = 0;
    if (RegQueryInfoKeyW(Key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Count,
                         &NameLength, &DataBytes, nullptr, nullptr) != ERROR_SUCCESS)
        return Values;
    // The reported name length leaves out the terminating null, hence the extra character.
    std::wstring Name(NameLength + 1, L'\0');
    // Room for a terminating null the data may lack.
    std::wstring Data(DataBytes / sizeof(wchar_t) + 1, L'\0');
    for (DWORD I = 0; I < Count; ++I) {
        // The call overwrites both sizes with what it wrote, so they are set anew for each value.
        DWORD NameSize = static_cast<DWORD>(Name.size());
        DWORD DataSize = static_cast<DWORD>((Data.size() - 1) * sizeof(wchar_t));
        DWORD Type = 0;
        // A value that has outgrown the buffers since they were sized fails here and is skipped,
        // without ending the loop.
        if (RegEnumValueW(Key.Get(), I, Name.data(), &NameSize, nullptr, &Type,
                          reinterpret_cast<BYTE*>(Data.data()), &DataSize) != ERROR_SUCCESS ||
            Type != REG_SZ)
            continue;
        std::wstring_view Text(Data.data(), DataSize / sizeof(wchar_t));
        // The stored size usually counts the terminating null: "abc" held in 8 bytes gives 4
        // characters, cut to 3 here.
        while (!Text.empty() && Text.back() == L'\0')
            Text.remove_suffix(1);
        Values.emplace_back(Narrow({Name.data(), NameSize}), Narrow(Text));
    }
    return Values;
}

std::vector<std::pair<std::string, std::string>> ReadSystemEraValues() {
    return ReadRegistryStrings(
        HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Nls\\Calendars\\Japanese\\Eras");
}
