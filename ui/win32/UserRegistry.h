#pragma once
// Values under HKEY_CURRENT_USER, read and written as the start-up entry needs them. Writes
// give the system's error code (ERROR_SUCCESS when done), so that a caller can tell what was
// refused; tests stand a registry that refuses in here.

#include "ui/win32/Win32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TUserRegistry {
public:
    virtual ~TUserRegistry() = default;
    // A string value, expanded where it holds %variables%; none when it is absent.
    virtual std::optional<std::wstring> ReadString(const wchar_t* Key, const wchar_t* Name) const;
    // A binary value's bytes; empty when it is absent.
    virtual std::vector<uint8_t> ReadBinary(const wchar_t* Key, const wchar_t* Name) const;
    // Creates the key where it is missing.
    virtual LSTATUS WriteString(const wchar_t* Key, const wchar_t* Name, const std::wstring& Value);
    virtual LSTATUS WriteBinary(const wchar_t* Key, const wchar_t* Name,
                                const std::vector<uint8_t>& Value);
    // A value already absent counts as deleted.
    virtual LSTATUS DeleteValue(const wchar_t* Key, const wchar_t* Name);
};

// The system's text for an error code, without its line end.
std::string SystemErrorText(DWORD Code);
