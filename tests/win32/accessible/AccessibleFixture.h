#pragma once
// What the accessibility tests share: the calendar window shown at a known place with the
// grid holding the focus, its table object, and rectangles compared with a readable message.

#include "app/velmo_form.h"
#include "tests/unit/FixedToday.h"
#include "tests/win32/WindowTestSupport.h"
#include "tests/win32/accessible/AccessibleClient.h"
#include "ui/win32/Accessible.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

constexpr long Unavailable = STATE_SYSTEM_UNAVAILABLE, Invisible = STATE_SYSTEM_INVISIBLE,
               ReadOnly = STATE_SYSTEM_READONLY, Focusable = STATE_SYSTEM_FOCUSABLE,
               Day = STATE_SYSTEM_READONLY | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE,
               Current = Day | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;

class AccessibleTest : public ::testing::Test {
protected:
    AccessibleTest() {
        Application.SetTitle("Velmo");
        Application.Initialize();
        // The settings go to a file of the test's own, which the close writes.
        wchar_t Temp[MAX_PATH + 1], File[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, Temp);
        GetTempFileNameW(Temp, L"vac", 0, File);
        Settings = File;
    }
    ~AccessibleTest() override {
        if (Form && Form->Handle()) Form->Close();
        Form.reset();
        DeleteFileW(Settings.c_str());
        // The close of the main form asked the loop to end: the next test starts afresh.
        for (MSG Msg; PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE);) {}
    }
    // The window shown at a known place with the grid holding the focus.
    TVelmoForm& Create() {
        Form = std::make_unique<TVelmoForm>();
        Form->SettingsFile = Narrow(Settings);
        Form->CreateForm();
        Form->SetPosition(100, 80);
        Form->Show();
        SetForegroundWindow(Form->Handle());
        Grid = FindWindowExW(Form->Handle(), nullptr, L"VelmoGrid", nullptr);
        // The activation may come late from the window manager, and gives the form the focus.
        PumpUntil([&] { return GetForegroundWindow() == Form->Handle(); }, 1000);
        PumpUntil([] { return false; }, 50);
        SetFocus(Grid);
        return *Form;
    }
    // A rectangle in the window's client area, on the screen.
    RECT OnScreen(HWND Window, int Left, int Top, int Width, int Height) const {
        POINT P{Left, Top};
        ClientToScreen(Window, &P);
        return {P.x, P.y, P.x + Width, P.y + Height};
    }
    IAccessible* TableOf(IAccessible* Root) const {
        IDispatch* Dispatch = nullptr;
        if (Root->get_accChild(Client.Child(7), &Dispatch) != S_OK || !Dispatch) return nullptr;
        IAccessible* Table = nullptr;
        Dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&Table));
        Dispatch->Release();
        return Table;
    }

    std::wstring Settings;
    std::unique_ptr<TVelmoForm> Form;
    HWND Grid = nullptr;
    TAccessibleClient Client;
};

inline ::testing::AssertionResult SameRect(const RECT& Expected, const RECT& Actual) {
    if (EqualRect(&Expected, &Actual)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << Expected.left << "," << Expected.top << " " << Expected.right << ","
           << Expected.bottom << ", got " << Actual.left << "," << Actual.top << " " << Actual.right
           << "," << Actual.bottom;
}
