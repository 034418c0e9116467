// What a screen reader hears in the program's own process: the current cell wherever it
// moves; and what an object it keeps does once the window went.

#include "tests/win32/accessible/AccessibleFixture.h"

#include <functional>
#include <vector>

namespace {

// Who heard what: events on the calendar's windows, with what the handler could read of the
// object the event names at that very moment.
class TEventLog {
public:
    explicit TEventLog(const TAccessibleClient& Client) {
        Self = this;
        Reader = &Client;
        // In the process's own context: the handler runs inside NotifyWinEvent and sees the
        // state that the program has when it sends the event.
        Hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_NAMECHANGE,
                               GetModuleHandleW(nullptr), &Heard, GetCurrentProcessId(), 0,
                               WINEVENT_INCONTEXT);
    }
    ~TEventLog() {
        UnhookWinEvent(Hook);
        Self = nullptr;
    }
    TEventLog(const TEventLog&) = delete;
    TEventLog& operator=(const TEventLog&) = delete;

    std::vector<std::string> Lines;
    std::vector<HWND> Windows; // only events on these count
    bool Hooked() const { return Hook != nullptr; }

private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD Event, HWND Window, LONG Object, LONG Child,
                               DWORD, DWORD) {
        if (!Self || Object != OBJID_CLIENT) return;
        if (std::find(Self->Windows.begin(), Self->Windows.end(), Window) == Self->Windows.end())
            return;
        const char* Kind = Event == EVENT_OBJECT_FOCUS        ? "focus"
                           : Event == EVENT_OBJECT_SELECTION  ? "selection"
                           : Event == EVENT_OBJECT_REORDER    ? "reorder"
                           : Event == EVENT_OBJECT_NAMECHANGE ? "name"
                                                              : nullptr;
        if (!Kind) return;
        long Id = CHILDID_SELF;
        TReference<IAccessible> Found(Reader->Event(Window, Object, Child, Id));
        std::string Line = std::string(Kind) + " ";
        if (!Found) {
            Self->Lines.push_back(Line + "<no object>");
            return;
        }
        Line += Reader->Name(Found.Get(), Id);
        const long State = Reader->State(Found.Get(), Id);
        if (Event == EVENT_OBJECT_FOCUS && (State & STATE_SYSTEM_FOCUSED)) Line += " [focused]";
        if (Event == EVENT_OBJECT_SELECTION && (State & STATE_SYSTEM_SELECTED))
            Line += " [selected]";
        Self->Lines.push_back(Line);
    }

    static inline TEventLog* Self = nullptr;
    static inline const TAccessibleClient* Reader = nullptr;
    HWINEVENTHOOK Hook = nullptr;
};

// Each way of moving the current cell is heard as the focus and the selection of the new
// cell, named as it is at that moment: after a month step, with the new month's holidays.
TEST_F(AccessibleTest, ScreenReadersFollowTheCurrentCell) {
    FixedToday Today(2026, 12, 15);
    TVelmoForm& F = Create();
    ASSERT_EQ(GetFocus(), Grid);
    TReference<IAccessible> Root(Client.Window(F.Handle()));
    ASSERT_TRUE(Root);
    TEventLog Log(Client);
    ASSERT_TRUE(Log.Hooked());
    Log.Windows = {F.Handle(), Grid};
    const auto CellCentre = [](int Col, int Row) {
        return MAKELPARAM(Col * 30 + 15, Row * 25 + 12);
    };
    const auto Heard = [](const std::string& Day) {
        return std::vector<std::string>{"focus " + Day + " [focused]",
                                        "selection " + Day + " [selected]"};
    };
    const auto Then = [](std::vector<std::string> A, const std::vector<std::string>& B) {
        A.insert(A.end(), B.begin(), B.end());
        return A;
    };
    const struct {
        const char* Move;
        std::function<void()> Do;
        std::vector<std::string> Expected;
    } Steps[] = {
        {"right arrow", [&] { SendMessageW(Grid, WM_KEYDOWN, VK_RIGHT, 0); },
         Heard("2026年12月16日 水曜日")},
        {"wheel down", [&] { SendMessageW(Grid, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); },
         Heard("2026年12月23日 水曜日 天皇誕生日")},
        {"click on the 25th",
         [&] {
             SendMessageW(Grid, WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(5, 4));
             SendMessageW(Grid, WM_LBUTTONUP, 0, CellCentre(5, 4));
         },
         Heard("2026年12月25日 金曜日")},
        {"Home", [&] { SendMessageW(Grid, WM_KEYDOWN, VK_HOME, 0); },
         Heard("2026年12月1日 火曜日")},
        {"End and eight days back",
         [&] {
             SendMessageW(Grid, WM_KEYDOWN, VK_END, 0);
             for (int I = 0; I < 8; ++I)
                 SendMessageW(Grid, WM_KEYDOWN, VK_LEFT, 0);
         },
         Heard("2026年12月23日 水曜日 天皇誕生日")},
        {"a month back", [&] { F.Action_PrevMonth.Execute(); },
         Then({"name 11月", "name 2026年11月", "reorder 2026年11月"},
              Heard("2026年11月23日 月曜日 勤労感謝の日"))},
        {"a year on", [&] { F.Action_NextYear.Execute(); },
         Then({"name 2027年", "name 2027年11月", "reorder 2027年11月"},
              Heard("2027年11月23日 火曜日 勤労感謝の日"))},
        {"Home on the month's first day",
         [&] {
             SendMessageW(Grid, WM_KEYDOWN, VK_HOME, 0);
             PumpUntil([] { return false; }, 50);
             Log.Lines.clear();
             SendMessageW(Grid, WM_KEYDOWN, VK_HOME, 0);
         },
         {}},
        {"a left arrow on the first day, into the month before",
         [&] { SendMessageW(Grid, WM_KEYDOWN, VK_LEFT, 0); },
         Then({"name 10月", "name 2027年10月", "reorder 2027年10月"},
              Heard("2027年10月31日 日曜日"))},
    };
    for (const auto& S : Steps) {
        Log.Lines.clear();
        S.Do();
        PumpUntil([&] { return Log.Lines.size() >= S.Expected.size(); }, 2000);
        PumpUntil([] { return false; }, 50); // nothing more may come
        EXPECT_EQ(Log.Lines, S.Expected) << S.Move;
    }
}

// A screen reader may keep an object after the window went: every method then fails, the
// object reads nothing of the window or the form, and the references all come back.
TEST_F(AccessibleTest, AKeptObjectFailsCleanlyOnceTheWindowIsGone) {
    FixedToday Today(2026, 12, 15);
    TVelmoForm& F = Create();
    IAccessible* Root = Client.Window(F.Handle());
    ASSERT_TRUE(Root);
    IAccessible* Table = TableOf(Root);
    ASSERT_TRUE(Table);
    EXPECT_EQ(LiveAccessibleObjects(), 2);
    F.Close();
    Form.reset(); // the form object is gone too, not only its window
    const auto Failed = [](HRESULT Result) {
        return Result == CO_E_OBJNOTCONNECTED || Result == E_FAIL;
    };
    for (IAccessible* Object : {Root, Table}) {
        const VARIANT Self = TAccessibleClient::Child(CHILDID_SELF);
        const VARIANT First = TAccessibleClient::Child(1);
        IDispatch* Dispatch = reinterpret_cast<IDispatch*>(1);
        BSTR Text = reinterpret_cast<BSTR>(1);
        VARIANT Out;
        Out.vt = VT_I4;
        LONG Number = 1, X = 1, Y = 1, W = 1, H = 1;
        const struct {
            const char* Method;
            HRESULT Result;
        } Calls[] = {
            {"get_accParent", Object->get_accParent(&Dispatch)},
            {"get_accChildCount", Object->get_accChildCount(&Number)},
            {"get_accChild", Object->get_accChild(First, &Dispatch)},
            {"get_accName", Object->get_accName(First, &Text)},
            {"get_accValue", Object->get_accValue(Self, &Text)},
            {"get_accDescription", Object->get_accDescription(Self, &Text)},
            {"get_accRole", Object->get_accRole(First, &Out)},
            {"get_accState", Object->get_accState(First, &Out)},
            {"get_accHelp", Object->get_accHelp(Self, &Text)},
            {"get_accHelpTopic", Object->get_accHelpTopic(&Text, Self, &Number)},
            {"get_accKeyboardShortcut", Object->get_accKeyboardShortcut(Self, &Text)},
            {"get_accFocus", Object->get_accFocus(&Out)},
            {"get_accSelection", Object->get_accSelection(&Out)},
            {"get_accDefaultAction", Object->get_accDefaultAction(First, &Text)},
            {"accSelect", Object->accSelect(SELFLAG_TAKEFOCUS, First)},
            {"accLocation", Object->accLocation(&X, &Y, &W, &H, First)},
            {"accNavigate", Object->accNavigate(NAVDIR_NEXT, First, &Out)},
            {"accHitTest", Object->accHitTest(150, 150, &Out)},
            {"accDoDefaultAction", Object->accDoDefaultAction(TAccessibleClient::Child(4))},
            {"put_accName", Object->put_accName(First, nullptr)},
            {"put_accValue", Object->put_accValue(First, nullptr)},
        };
        for (const auto& C : Calls)
            EXPECT_TRUE(Failed(C.Result)) << C.Method << " gave " << std::hex << C.Result;
        EXPECT_EQ(Dispatch, nullptr);
        EXPECT_EQ(Text, nullptr);
        EXPECT_EQ(Out.vt, VT_EMPTY);
        EXPECT_EQ(X | Y | W | H, 0);
    }
    EXPECT_EQ(Table->Release(), 0u);
    EXPECT_EQ(Root->Release(), 0u);
    EXPECT_EQ(LiveAccessibleObjects(), 0);
}

} // namespace
