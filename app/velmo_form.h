#pragma once
// The calendar window: a header with the year, the month and four buttons over the month
// grid, one popup menu of actions, dragging by the header, stay-on-top and keep-on-screen,
// holiday names as hints under the original rules or today's law, weeks from Sunday or
// Monday, and the month calendar's keys. It owns the holiday table and keeps it on the shown
// month, and it never stays where no monitor shows its header.

#include "calendar/CalendarLook.h"
#include "calendar/GridCalendar.h"
#include "holiday/Era.h"
#include "holiday/JpnHoliday.h"
#include "holiday/UserHolidaySource.h"
#include "ui/Hints.h"
#include "ui/win32/FolderWatch.h"
#include "ui/win32/Form.h"
#include "ui/win32/GridWindow.h"
#include "ui/win32/Handles.h"
#include "ui/win32/Menus.h"
#include "ui/win32/SystemLibrary.h"
#include "ui/win32/SystemLook.h"
#include "ui/win32/TrayIcon.h"
#include "ui/win32/UserRegistry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// The work area of the monitor nearest to a rectangle on the screen, as the system has it.
TRect SystemWorkArea(const TRect& Screen);
// The shell's "open" of a document, or of a program with its arguments; false where nothing
// was started.
using TShellOpen = std::function<bool(const std::wstring& File, const std::wstring& Arguments)>;
// A box that tells the user something.
using TTellUser = std::function<void(const std::wstring& Text)>;
bool ShellOpenFile(const std::wstring& File, const std::wstring& Arguments);
void TellInBox(const std::wstring& Text);
// Opens the file in the program the shell has for it; see velmo_holidays.cpp.
void OpenInSystemEditor(const std::string& Path, const TShellOpen& Open, const TTellUser& Tell);

class TVelmoForm final : public TForm {
public:
    TVelmoForm();
    ~TVelmoForm() override;

    TPanel Panel_Form;
    TPanel Panel_Top;
    TLabel Label_Year;
    TSpeedButton Button_Prev;
    TSpeedButton Button_Next;
    TSpeedButton Button_Minimize;
    TSpeedButton Button_Close;
    TActionList ActionList;
    TAction Action_Hide;
    TAction Action_Close;
    TAction Action_About;
    TPopupMenu MainPopup;
    TAction Action_NextMonth;
    TAction Action_PrevMonth;
    TAction Action_NextYear;
    TAction Action_PrevYear;
    TAction Action_Today;
    TAction Action_StayOnTop;
    TAction Action_SetDate;
    TAction Action_Show;
    TGridWindow CalendarWindow; // the grid's window
    TGridCalendar Calendar;
    TLabel Label_Date;
    TAction Action_IntoDisplay;
    TBevel Bevel1;
    TAction Action_CurrentLaw;
    TAction Action_StartOfWeek;
    TAction Action_EditHolidays;
    TAction Action_CopyDate;
    TAction Action_StartWithWindows;
    TAction Action_JapaneseEra;
    TAction Action_Rokuyo;
    TAction Action_WeekNumbers;

    void Action_AboutExecute(TObject* Sender);
    void Action_CloseExecute(TObject* Sender);
    void Action_HideExecute(TObject* Sender);
    void Action_NextMonthExecute(TObject* Sender);
    void Action_PrevMonthExecute(TObject* Sender);
    void Action_NextYearExecute(TObject* Sender);
    void Action_PrevYearExecute(TObject* Sender);
    void Label_YearMouseUp(TObject* Sender, TMouseButton Button, int X, int Y);
    void FormCreate(TObject* Sender);
    void Panel_TopMouseDown(TObject* Sender, TMouseButton Button, int X, int Y);
    void Action_TodayExecute(TObject* Sender);
    void FormClose(TObject* Sender);
    void FormShow(TObject* Sender);
    void Action_StayOnTopExecute(TObject* Sender);
    void Action_ShowExecute(TObject* Sender);
    void Action_HideUpdate(TObject* Sender);
    void Action_ShowUpdate(TObject* Sender);
    void Action_SetDateExecute(TObject* Sender);
    void CalendarChange(TObject* Sender);
    void CalendarCheckHoliday(bool& IsHoliday, int AYear, int AMonth, int ADay);
    void Action_IntoDisplayExecute(TObject* Sender);
    void Action_CurrentLawExecute(TObject* Sender);
    void Action_StartOfWeekExecute(TObject* Sender);
    void CalendarKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    void Action_EditHolidaysExecute(TObject* Sender);
    void Action_CopyDateExecute(TObject* Sender);
    void Action_StartWithWindowsExecute(TObject* Sender);
    void Action_JapaneseEraExecute(TObject* Sender);
    void Action_RokuyoExecute(TObject* Sender);
    void Action_WeekNumbersExecute(TObject* Sender);
    void WMTrayIcon(LPARAM LParam);
    void FinishStart();

    // The icon's callback message.
    static constexpr UINT WM_TRAYICON = WM_USER + 100;
    // Posted by the window's creation for what waits until it is painted.
    static constexpr UINT WM_AFTERSTART = WM_USER + 101;
    // "velmo.ini" beside the exe; tests point it elsewhere before the window is created.
    std::string SettingsFile;
    // The exe that the start with Windows names: this program's own file.
    std::string ExeFile;
    // Where the start-up entry is read and written; tests replace it with one that refuses.
    std::unique_ptr<TUserRegistry> Registry = std::make_unique<TUserRegistry>();
    // The icon in the notification area; tests put a recorder in for the shell.
    TTrayIcon TrayIcon;
    // The session's lock and unlock notices for the window; tests stand recorders in.
    std::function<bool(HWND Window)> RegisterSession = RegisterSessionNotices;
    std::function<void(HWND Window)> UnregisterSession = UnregisterSessionNotices;
    // Where the look is read from; tests replace it before the window is created.
    TSystemLook SystemLook = TSystemLook::Live();
    TLook Look() const { return FLook; }
    // The work area of the monitor nearest to a rectangle on the screen; tests stand other
    // monitors in here before the window is created.
    std::function<TRect(const TRect& Screen)> NearestWorkArea;
    // Opens a file (full path, UTF-8) in the user's editor for its kind: the shell's "open".
    std::function<void(const std::string& Path)> OpenInEditor;
    // What OpenInEditor starts programs with and tells the user through; tests replace them.
    TShellOpen ShellOpen;
    TTellUser TellUser;
    // Shows a notice from the notification icon: a balloon with a title and a text.
    std::function<void(const std::string& Title, const std::string& Text)> ShowNotice;

private:
    void BuildActions();
    void BuildMenu();
    void SetUpCalendar();
    void LayOutForOptions();
    void FollowDpi();
    void UpdateHeader();
    void FitYearLabel();
    void AppShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
    // What the calendar says of a day of the shown month besides its date, in its hint and
    // to a screen reader: the era date, the day off's name and the 六曜 with the old date,
    // as the options ask, joined by Separator.
    std::string DayText(int Day, const char* Separator) const;
    void KeepOnScreen();
    void BringOntoWorkArea();
    THolidayRules ChosenHolidayRules() const;
    void LoadSettings();
    void SaveSettings();
    bool FormMessage(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result);
    void ArmMidnightTimer();
    void FollowClock();
    void FollowSystemLook();
    void ReadUserHolidays();
    bool StartsWithWindows() const;
    void ApplyEditedSettings();
    // The options as the file read at the last load or edit, in the order of their keys.
    std::array<bool, 7> OptionsRead{};
    TDateSerial ArmedDay = 0;    // the local date when the midnight timer was armed
    bool SessionNotices = false; // registered for the session's lock and unlock
    std::unique_ptr<TJpnHoliday> Holiday;
    TLook FLook = lkLight;
    // The user's own days off from [Holidays], read again whenever the settings' folder
    // changes.
    TUserHolidaySource UserHolidays;
    TFolderWatch SettingsWatch;
    // The eras the year label names: the built-in ones and the system's list, read once.
    TEraList Eras;
};
