#pragma once
// Text put on the clipboard for other programs to paste.

#include "ui/win32/Win32.h"

#include <string>

// Puts Text on the clipboard as Unicode text, owned by Owner. Another program may hold the
// clipboard open for a moment: it is asked again a few times over about a quarter of a
// second, never longer; then, or when the clipboard refuses the text, an Exception says so.
void SetClipboardText(HWND Owner, const std::wstring& Text);
