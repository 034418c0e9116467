#pragma once
// The user's start-up entry for this program, as the logon reads it: a value in the Run key
// holding the command, and the start-up list's switch for it (the "StartupApproved" value,
// whose first byte Task Manager sets to 2 for on and 3 for off). Only the rule lives here;
// the registry is read and written by the Windows layer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// True when the logon starts this exe: the Run value (none: no entry) names ExePath, in
// quotes or bare, in any case and with either slash, and the switch (empty: none) is not
// off.
bool StartsThisProgram(const std::optional<std::string>& RunValue,
                       const std::vector<uint8_t>& Approved, const std::string& ExePath);
// The switch is off: its first byte has the low bit set (3, and 7 as seen with some entries).
bool SwitchedOff(const std::vector<uint8_t>& Approved);
// The Run value that starts ExePath: the path in quotes.
std::string RunValueFor(const std::string& ExePath);
// The switch as Task Manager writes it for an entry that is on: 2, then eleven zeros.
std::vector<uint8_t> SwitchedOn();
