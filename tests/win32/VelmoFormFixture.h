#pragma once
// The calendar window made in-process for a test, with its settings file in a folder of its
// own that goes at the end; whatever the test left open is closed first.

#include "app/velmo_form.h"
#include "ui/win32/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class TVelmoFormFixture : public ::testing::Test {
protected:
    // An item of a menu by name: its place among the items, end() if none.
    static auto MenuItem(const std::vector<TMenuItem>& Items, std::string_view Name) {
        return std::find_if(Items.begin(), Items.end(),
                            [Name](const TMenuItem& I) { return I.Name == Name; });
    }
    // The same at the top level of the window's popup menu.
    static auto MenuItem(const TVelmoForm& F, std::string_view Name) {
        return MenuItem(F.MainPopup.Items, Name);
    }
    // The items of the window's submenu of what the calendar shows.
    static const std::vector<TMenuItem>& ViewItems(const TVelmoForm& F) {
        static const std::vector<TMenuItem> None;
        const auto View = MenuItem(F, "PM_View");
        return View == F.MainPopup.Items.end() ? None : View->Items;
    }
    // The folder's changes reach the window through the application's loop: an editor
    // thread writes the file while it runs, and ends it.
    static void RunWhile(const std::function<void()>& Editor) {
        const DWORD UiThread = GetCurrentThreadId();
        std::thread Thread([&] {
            Editor();
            PostThreadMessageW(UiThread, WM_QUIT, 0, 0);
        });
        Application.Run();
        Thread.join();
    }
    TVelmoFormFixture() {
        Application.SetTitle("Velmo");
        Application.Initialize();
        wchar_t Temp[MAX_PATH + 1];
        Folder = std::filesystem::path(std::wstring(Temp, GetTempPathW(MAX_PATH + 1, Temp))) /
                 (L"velmo-form-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(GetTickCount64()));
        std::filesystem::create_directories(Folder);
        Ini = Folder / L"velmo.ini";
    }
    ~TVelmoFormFixture() override {
        if (Form && Form->Handle()) Form->Close();
        Form.reset();
        Application.CancelHint(); // a hint shown over this window goes with it
        // Closing the main form asked the loop to end; no later message box may see that.
        MSG Msg;
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {}
        std::error_code Ignored;
        std::filesystem::remove_all(Folder, Ignored);
    }
    void WriteIni(const std::string& Text) { std::ofstream(Ini, std::ios::binary) << Text; }
    std::string ReadIni() {
        std::stringstream Text;
        Text << std::ifstream(Ini, std::ios::binary).rdbuf();
        return Text.str();
    }
    // Prepare sees the form before its creation starts, as a test's own hooks must.
    TVelmoForm& Create(const std::function<void(TVelmoForm&)>& Prepare = {}) {
        Form = std::make_unique<TVelmoForm>();
        const std::u8string Path = Ini.u8string();
        Form->SettingsFile.assign(Path.begin(), Path.end());
        // The shell's tray is left alone: under Wine its window, shown with a first icon,
        // can take the focus from the window under test. The end-to-end tests use it.
        Form->TrayIcon.Notify = [](DWORD, NOTIFYICONDATAW&) { return true; };
        if (Prepare) Prepare(*Form);
        Form->CreateForm();
        return *Form;
    }
    bool TopMost() const { return GetWindowLongW(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST; }
    // Whether the window's holiday table marks that day, once the grid shows its month.
    bool MarksHoliday(int Year, int Month, int Day) {
        Form->Calendar.SetDate(MakeDate(Year, Month, 1));
        bool Holiday = false;
        Form->CalendarCheckHoliday(Holiday, Year, Month, Day);
        return Holiday;
    }

    std::filesystem::path Folder, Ini;
    std::unique_ptr<TVelmoForm> Form;
    const int ScreenW = GetSystemMetrics(SM_CXSCREEN);
    const int ScreenH = GetSystemMetrics(SM_CYSCREEN);
};
