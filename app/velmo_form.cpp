#include "app/velmo_form.h"

#include "calendar/CalendarLook.h"
#include "calendar/CellDescription.h"
#include "holiday/DaysOff.h"
#include "holiday/Kyureki.h"

#include "ui/win32/Application.h"
#include "ui/win32/SystemEras.h"
#include "ui/win32/Utf.h"

namespace {

constexpr uint8_t ANSI_CHARSET_ = 0;

// The full path of this program's exe.
std::string ExePath() {
    std::wstring Path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length =
            GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
        if (Length < Path.size()) {
            Path.resize(Length);
            break;
        }
        Path.resize(Path.size() * 2); // a long path: try a larger buffer
    }
    return Narrow(Path);
}

// "velmo.ini" in the folder of the exe.
std::string DefaultSettingsFile() {
    const std::string Exe = ExePath();
    return Exe.substr(0, Exe.find_last_of("\\/") + 1) + "velmo.ini";
}

TFont MakeFont(const char* Name, int Height, bool Bold, uint8_t Charset) {
    return TFont{Name, Height, Bold, Charset, clWindowText, false};
}

} // namespace

TVelmoForm::TVelmoForm()
    : TForm(L"TVelmoForm", 215, 215), Panel_Form(this, 0, 0, 215, 215),
      Panel_Top(&Panel_Form, 2, 2, 211, 30), Label_Year(&Panel_Top, 12, 7, 32, 18),
      Button_Prev(&Panel_Top, 58, 6, 20, 20), Button_Next(&Panel_Top, 130, 6, 20, 20),
      Button_Minimize(&Panel_Top, 166, 6, 20, 20), Button_Close(&Panel_Top, 187, 6, 20, 20),
      CalendarWindow(&Panel_Form, 2, 36, 211, 177), Calendar(&CalendarWindow),
      Label_Date(&Panel_Top, 81, 7, 45, 18), Bevel1(&Panel_Form, 2, 32, 211, 4) {
    Caption = "Velmo";
    Color = clBtnFace;
    Font = FormFont();
    for (TControl* C : {static_cast<TControl*>(&Panel_Form), static_cast<TControl*>(&Panel_Top),
                        static_cast<TControl*>(&Bevel1)}) {
        C->Color = clBtnFace;
        C->Font = Font;
    }
    OnCreate = [this](TObject* S) { FormCreate(S); };
    OnShow = [this](TObject* S) { FormShow(S); };
    OnClose = [this](TObject* S) { FormClose(S); };
    OnDpiChanged = [this](TObject*) {
        FollowDpi();
        FitYearLabel();
    };
    OnMessage = [this](UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
        return FormMessage(Msg, W, L, Result);
    };
    SettingsFile = DefaultSettingsFile();
    ExeFile = ExePath();
    NearestWorkArea = SystemWorkArea;
    ShellOpen = ShellOpenFile;
    TellUser = TellInBox;
    OpenInEditor = [this](const std::string& Path) {
        OpenInSystemEditor(Path, ShellOpen, TellUser);
    };
    ShowNotice = [this](const std::string& Title, const std::string& Text) {
        TrayIcon.ShowBalloon(Title, Text);
    };

    Panel_Form.Name = "Panel_Form";
    Panel_Form.BevelOuter = bvRaised;
    Panel_Form.BevelInner = bvRaised;
    Panel_Top.Name = "Panel_Top";
    Panel_Top.BevelOuter = bvNone;
    Panel_Top.OnMouseDown = [this](TObject* S, TMouseButton B, int X, int Y) {
        Panel_TopMouseDown(S, B, X, Y);
    };
    Bevel1.Name = "Bevel1";

    const TFont LabelFont = MakeFont("Arial", -15, true, ANSI_CHARSET_);
    Label_Year.Name = "Label_Year";
    Label_Year.Font = LabelFont;
    Label_Year.AutoSize = true;
    Label_Year.SetCaption("2001");
    Label_Year.OnMouseUp = [this](TObject* S, TMouseButton B, int X, int Y) {
        Label_YearMouseUp(S, B, X, Y);
    };
    Label_Date.Name = "Label_Date";
    Label_Date.Font = LabelFont;
    Label_Date.Alignment = taCenter;
    Label_Date.SetCaption("Date");
    Label_Date.OnMouseDown = Panel_Top.OnMouseDown;

    BuildActions();
    const struct {
        TSpeedButton* Button;
        const char* Name;
        const char* Caption;
        TAction* Action;
    } Buttons[] = {
        {&Button_Prev, "Button_Prev", "<", &Action_PrevMonth},
        {&Button_Next, "Button_Next", ">", &Action_NextMonth},
        {&Button_Minimize, "Button_Minimize", "_", &Action_Hide},
        {&Button_Close, "Button_Close", "X", &Action_Close},
    };
    for (const auto& B : Buttons) {
        B.Button->Name = B.Name;
        B.Button->Caption = B.Caption;
        B.Button->Action = B.Action;
        B.Button->Font = MakeFont("Arial", -12, true, ANSI_CHARSET_);
        B.Button->ShowHint = true;
    }
    BuildMenu();
    MainPopup.Owner = nullptr; // set once the window exists, in FormCreate
    Application.AddActionList(&ActionList);
    SetUpCalendar();
}

TVelmoForm::~TVelmoForm() {
    Application.RemoveActionList(&ActionList);
}

void TVelmoForm::BuildActions() {
    using THandler = void (TVelmoForm::*)(TObject*);
    const struct {
        TAction* Action;
        const char* Name;
        const char* Category;
        const char* Caption;
        const char* Hint;
        THandler OnExecute;
        THandler OnUpdate;
    } Actions[] = {
        {&Action_About, "Action_About", "Window", "バージョン情報(&V)...", "",
         &TVelmoForm::Action_AboutExecute, nullptr},
        {&Action_Close, "Action_Close", "Window", "終了(&X)", "終了",
         &TVelmoForm::Action_CloseExecute, nullptr},
        {&Action_Hide, "Action_Hide", "Window", "カレンダーを隠す(&N)", "隠す",
         &TVelmoForm::Action_HideExecute, &TVelmoForm::Action_HideUpdate},
        {&Action_Today, "Action_Today", "Calendar", "今日の日付に移動(&T)", "今日の日付へ",
         &TVelmoForm::Action_TodayExecute, nullptr},
        {&Action_CopyDate, "Action_CopyDate", "Calendar", "日付をコピー(&C)", "",
         &TVelmoForm::Action_CopyDateExecute, nullptr},
        {&Action_NextMonth, "Action_NextMonth", "Calendar", "次の月へ進む", "次の月へ",
         &TVelmoForm::Action_NextMonthExecute, nullptr},
        {&Action_PrevMonth, "Action_PrevMonth", "Calendar", "前の月へ戻る", "前の月へ",
         &TVelmoForm::Action_PrevMonthExecute, nullptr},
        {&Action_NextYear, "Action_NextYear", "Calendar", "次の年へ進む", "次の年へ",
         &TVelmoForm::Action_NextYearExecute, nullptr},
        {&Action_PrevYear, "Action_PrevYear", "Calendar", "前の年へ戻る", "前の年へ",
         &TVelmoForm::Action_PrevYearExecute, nullptr},
        {&Action_StayOnTop, "Action_StayOnTop", "Option", "最前面に表示(&S)", "",
         &TVelmoForm::Action_StayOnTopExecute, nullptr},
        {&Action_SetDate, "Action_SetDate", "Option", "日付と時刻の調整(&A)...", "",
         &TVelmoForm::Action_SetDateExecute, nullptr},
        {&Action_Show, "Action_Show", "Window", "カレンダーを表示(&N)", "表示",
         &TVelmoForm::Action_ShowExecute, &TVelmoForm::Action_ShowUpdate},
        {&Action_IntoDisplay, "Action_IntoDisplay", "Option", "画面の外に出ない(&I)", "",
         &TVelmoForm::Action_IntoDisplayExecute, nullptr},
        {&Action_CurrentLaw, "Action_CurrentLaw", "Option", "現行の祝日法で表示(&L)", "",
         &TVelmoForm::Action_CurrentLawExecute, nullptr},
        {&Action_EditHolidays, "Action_EditHolidays", "Option", "休日の設定を開く(&E)", "",
         &TVelmoForm::Action_EditHolidaysExecute, nullptr},
        {&Action_StartOfWeek, "Action_StartOfWeek", "Option", "月曜日から始める(&W)", "",
         &TVelmoForm::Action_StartOfWeekExecute, nullptr},
        {&Action_StartWithWindows, "Action_StartWithWindows", "Option", "&Windows の起動時に開く",
         "", &TVelmoForm::Action_StartWithWindowsExecute, nullptr},
        {&Action_JapaneseEra, "Action_JapaneseEra", "Option", "和暦で表示(&J)", "",
         &TVelmoForm::Action_JapaneseEraExecute, nullptr},
        {&Action_Rokuyo, "Action_Rokuyo", "Option", "六曜を表示(&K)", "",
         &TVelmoForm::Action_RokuyoExecute, nullptr},
        {&Action_WeekNumbers, "Action_WeekNumbers", "Option", "週番号を表示(&S)", "",
         &TVelmoForm::Action_WeekNumbersExecute, nullptr},
    };
    for (const auto& A : Actions) {
        A.Action->Name = A.Name;
        A.Action->Category = A.Category;
        A.Action->Caption = A.Caption;
        A.Action->Hint = A.Hint;
        A.Action->OnExecute = [this, Handler = A.OnExecute](TObject* S) { (this->*Handler)(S); };
        if (A.OnUpdate)
            A.Action->OnUpdate = [this, Handler = A.OnUpdate](TObject* S) { (this->*Handler)(S); };
        ActionList.Actions.push_back(A.Action);
    }
}

void TVelmoForm::BuildMenu() {
    // The registry is read only when the tick can be seen, not at every idle moment.
    MainPopup.OnPopup = [this](TObject*) { Action_StartWithWindows.Checked = StartsWithWindows(); };
    MainPopup.Items = {
        {"PM_GoToday", &Action_Today},
        {"PM_CopyDate", &Action_CopyDate},
        {"N8", nullptr},
        {"PM_NextMonth", &Action_NextMonth},
        {"PM_PrevMonth", &Action_PrevMonth},
        {"PM_NextYear", &Action_NextYear},
        {"PM_PrevYear", &Action_PrevYear},
        {"N1", nullptr},
        {"PM_Show", &Action_Show},
        {"PM_Hide", &Action_Hide},
        {"N20", nullptr},
        {"PM_StayOnTop", &Action_StayOnTop},
        {"PM_IntoDisplay", &Action_IntoDisplay},
        // What the calendar shows, grouped so that the menu stays short.
        {"PM_View",
         nullptr,
         "表示(&D)",
         {
             {"PM_CurrentLaw", &Action_CurrentLaw},
             {"PM_StartOfWeek", &Action_StartOfWeek},
             {"PM_JapaneseEra", &Action_JapaneseEra},
             {"PM_Rokuyo", &Action_Rokuyo},
             {"PM_WeekNumbers", &Action_WeekNumbers},
         }},
        {"PM_EditHolidays", &Action_EditHolidays},
        {"PM_StartWithWindows", &Action_StartWithWindows},
        {"PM_SetDate", &Action_SetDate},
        {"N3", nullptr},
        {"PM_About", &Action_About},
        {"N2", nullptr},
        {"PM_Exit", &Action_Close},
    };
}

// The calendar's settings, then OnChange only after both year bounds, so that a date the
// bounds move notifies nobody.
void TVelmoForm::SetUpCalendar() {
    CalendarWindow.Name = "Calendar";
    CalendarWindow.SetGrid(&Calendar);
    CalendarWindow.PopupMenu = &MainPopup;
    CalendarWindow.ShowHint = true;
    UseCalendarLook(Calendar);
    Calendar.OnChange = [this](TObject* S) { CalendarChange(S); };
    Calendar.OnCheckHoliday = [this](bool& IsHoliday, int Y, int M, int D) {
        CalendarCheckHoliday(IsHoliday, Y, M, D);
    };
    Calendar.OnKeyDown = [this](TObject* S, TKey& Key, TShiftState Shift) {
        CalendarKeyDown(S, Key, Shift);
    };
    // A screen reader hears each day with its holiday and the user's own day off, and what
    // the options add; each row's week number as the row's header.
    CalendarWindow.OnCellName = [this](int ACol, int ARow) -> std::string {
        if (ACol < 0) return Action_WeekNumbers.Checked ? DescribeWeek(Calendar, ARow) : "";
        return DescribeCell(Calendar, ACol, ARow, [this](int Day) { return DayText(Day, " "); });
    };
}

namespace {

// What the options add to the window at 96 dpi: the week numbers' column, and the line of
// small type that each row of days gets for its 六曜.
constexpr int WeekColumnWidth = 16;
constexpr int RokuyoLine = 8;

} // namespace

// The week numbers widen the window by their column, and the header's buttons move with
// the grid's columns; the 六曜 lengthen it by their line in each of the six rows. With both
// off the window is laid out as it always was.
void TVelmoForm::LayOutForOptions() {
    const int W = Action_WeekNumbers.Checked ? WeekColumnWidth : 0;
    const int H = Action_Rokuyo.Checked ? 6 * RokuyoLine : 0;
    SetClientSize(215 + W, 215 + H);
    Panel_Form.SetDesignedBounds(0, 0, 215 + W, 215 + H);
    Panel_Top.SetDesignedBounds(2, 2, 211 + W, 30);
    Bevel1.SetDesignedBounds(2, 32, 211 + W, 4);
    Button_Prev.SetDesignedBounds(58 + W, 6, 20, 20);
    Label_Date.SetDesignedBounds(81 + W, 7, 45, 18);
    Button_Next.SetDesignedBounds(130 + W, 6, 20, 20);
    Button_Minimize.SetDesignedBounds(166 + W, 6, 20, 20);
    Button_Close.SetDesignedBounds(187 + W, 6, 20, 20);
    CalendarWindow.SetDesignedBounds(2, 36, 211 + W, 177 + H);
    Calendar.OnDayNote = nullptr;
    if (Action_Rokuyo.Checked)
        Calendar.OnDayNote = [](int Y, int M, int D) -> std::string {
            const auto Old = KyurekiOf(Y, M, D);
            return Old ? RokuyoOf(*Old) : "";
        };
    FollowDpi();
    FitYearLabel();
}

// Sizes that the grid holds in pixels follow the monitor's DPI; the rest scales in the form.
void TVelmoForm::FollowDpi() {
    Calendar.SetDefaultColWidth(Scale(30));
    const bool Rokuyo = Action_Rokuyo.Checked;
    Calendar.SetDefaultRowHeight(Scale(Rokuyo ? 25 + RokuyoLine : 25));
    Calendar.SetFixedRowHeight(Rokuyo ? Scale(25) : -1);
    Calendar.SetRowHeaderWidth(Action_WeekNumbers.Checked ? Scale(WeekColumnWidth) : 0);
    TFont Scaled = Font;
    Scaled.Height = Scale(Font.Height);
    Calendar.SetFont(Scaled);
}

// The year label may take the room up to the month button, in smaller type where an era
// year needs it ("令和10").
void TVelmoForm::FitYearLabel() {
    // An era's name is written in the window's Japanese face: the western year's face
    // has no kanji.
    const bool Western = static_cast<unsigned char>(Label_Year.Caption()[0]) < 0x80;
    TFont YearFont = Western ? MakeFont("Arial", -15, true, ANSI_CHARSET_)
                             : MakeFont(FormFont().Name.c_str(), -15, true, FormFont().Charset);
    YearFont.Color = Label_Year.Font.Color; // the look's
    Label_Year.SetFont(YearFont);
    while (YearFont.Height < -8 && Label_Year.BoundsRect().Right > Button_Prev.BoundsRect().Left) {
        ++YearFont.Height;
        Label_Year.SetFont(YearFont);
    }
}

void TVelmoForm::UpdateHeader() {
    const std::string Year = std::to_string(Calendar.Year());
    // The era of the month's first day, read with the year: "令和8年（2026年）".
    const auto Era = Action_JapaneseEra.Checked ? EraOf(Eras, Calendar.Year(), Calendar.Month(), 1)
                                                : std::nullopt;
    Label_Year.SetCaption(Era ? EraYearLabel(*Era) : Year);
    FitYearLabel();
    Label_Year.Hint = Era ? EraYearHint(*Era, Calendar.Year()) : "";
    Label_Year.ShowHint = Era.has_value();
    const int M = Calendar.Month();
    Label_Date.SetCaption({static_cast<char>('0' + M / 10), static_cast<char>('0' + M % 10)});
    // Read aloud as what they are: "2026年", "1月" (no leading zero), the grid "2026年1月".
    const std::string MonthName = std::to_string(Calendar.Month()) + "月";
    Label_Year.SetAccessibleName(Era ? Label_Year.Hint : Year + "年");
    Label_Date.SetAccessibleName(MonthName);
    CalendarWindow.SetAccessibleName(Year + "年" + MonthName);
}

void TVelmoForm::FormCreate(TObject*) {
    LoadSettings();
    BringOntoWorkArea();
    Calendar.SetStartOfWeek(Action_StartOfWeek.Checked ? 1 : 0);
    Holiday = std::make_unique<TJpnHoliday>(ChosenHolidayRules());
    Holiday->SetMonth(Calendar.Year(), Calendar.Month());
    Application.OnShowHint() = [this](std::string& HintStr, bool& CanShow, THintInfo& Info) {
        AppShowHint(HintStr, CanShow, Info);
    };
    // The icon and the menu need the window: it is made now, where the settings have put
    // it, with their z-order, so that it never moves before it is first shown.
    HandleNeeded();
    MainPopup.Owner = Handle();
    FollowSystemLook();
    ReadUserHolidays(); // a notice of unreadable lines waits for the icon
    Eras = MergeEras(BuiltInEras(), ParseSystemEras(ReadSystemEraValues()));
    UpdateHeader();
    ArmMidnightTimer();
    // Edits of the user's days and of [Setting] show without a restart; the folder is
    // watched, since an editor may save by replacing the file.
    SettingsWatch.Start(SettingsFile.substr(0, SettingsFile.find_last_of("\\/") + 1), [this] {
        ReadUserHolidays();
        ApplyEditedSettings();
    });
    // The icon and the session's notices wait until the window is painted: the message loop
    // paints first.
    PostMessageW(Handle(), WM_AFTERSTART, 0, 0);
}

void TVelmoForm::FinishStart() {
    TrayIcon.Add(Handle(), WM_TRAYICON, L"MAINICON", Application.Title());
    // The clock may have moved on while the session was locked.
    SessionNotices = RegisterSession(Handle());
}

void TVelmoForm::FormClose(TObject*) {
    if (SessionNotices) UnregisterSession(Handle());
    SettingsWatch.Stop();
    TrayIcon.Remove();
    Holiday.reset();
    SaveSettings();
}

void TVelmoForm::FormShow(TObject*) {
    ShowWindow(Application.Handle(), SW_HIDE);
}

void TVelmoForm::CalendarChange(TObject*) {
    if (Holiday) Holiday->SetMonth(Calendar.Year(), Calendar.Month());
    UserHolidays.SetMonth(Calendar.Year(), Calendar.Month());
}

void TVelmoForm::CalendarCheckHoliday(bool& IsHoliday, int, int, int ADay) {
    IsHoliday = Holiday && IsDayOff(*Holiday, UserHolidays.Days(), ADay);
}
