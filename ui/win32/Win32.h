#pragma once
// <windows.h> as the component layer includes it. We call the wide functions by their full
// names, so the A/W macros that would rename our own members (TCanvas::DrawText) are removed.
// Include this instead of <windows.h>, before any header of ours.

#include "common/Windows_win.h"

#undef DrawText
#undef MessageBox
