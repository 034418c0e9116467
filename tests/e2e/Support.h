#pragma once
// The end-to-end driver's plumbing: printing, waiting with a time limit, finding the
// calendar's windows, and loading the menu probe into the calendar.

#include "ui/win32/Handles.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using TArgs = std::vector<std::wstring>;
using TCommands = std::map<std::wstring, int (*)(const TArgs&)>;

// A driver's main: runs the command named by the first argument with the rest, its texts
// leaving as UTF-8 bytes; 2 for an unknown command or none.
int RunCommand(const TCommands& Commands);

void Print(const std::string& Line);
std::string Utf8(const std::wstring& Text);
std::string RectText(const RECT& R);

// Polls Condition every 20 ms until it holds or Milliseconds have passed; true if it held.
bool WaitFor(int Milliseconds, const std::function<bool()>& Condition);
// The value after Name among the arguments ("--wait 3000"), or empty.
std::wstring Option(const TArgs& Args, const wchar_t* Name);
int WaitOption(const TArgs& Args);

// Top-level windows of a class, visible or not, in Z order from the top.
std::vector<HWND> TopWindows(const wchar_t* ClassName);
HWND VisibleTop(const wchar_t* ClassName);
HWND Velmo(); // the calendar window
HWND GridOf(HWND Form);

// Loads the probe library into the process that owns Window and returns what it wrote:
// the lines of the popup menu that is open there.
bool ProbeMenu(HWND Window, std::string& Items);
