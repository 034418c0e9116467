#pragma once
// The small window that shows a hint's text near the cursor, in the system's tooltip colours.

#include "ui/win32/Handles.h"
#include "ui/win32/Window.h"

#include <string>

class THintWindow final : public TWindow {
public:
    THintWindow();
    ~THintWindow() override { DestroyHandle(); }
    void ShowText(const std::string& Text, POINT Cursor);
    void HideText();
    const std::wstring& Text() const { return FText; }

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    std::wstring FText;
    TOwnedFont FFont;
};
