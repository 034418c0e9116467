#pragma once
// The system's list of Japanese eras, which Windows Update extends when a new era begins,
// read as the registry holds it; holiday/Era.h turns it into eras.

#include "ui/win32/Win32.h"

#include <string>
#include <utility>
#include <vector>

// The string values under Root\Path as (name, data) pairs in UTF-8, in the registry's
// order. Empty where the key is missing or unreadable; a value that is not a string is
// left out.
std::vector<std::pair<std::string, std::string>> ReadRegistryStrings(HKEY Root,
                                                                     const wchar_t* Path);

// HKLM\SYSTEM\CurrentControlSet\Control\Nls\Calendars\Japanese\Eras: value names such as
// "2019 05 01", data such as "令和_令_Reiwa_R".
std::vector<std::pair<std::string, std::string>> ReadSystemEraValues();
