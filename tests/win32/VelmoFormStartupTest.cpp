// The start with Windows in-process, through the real registry of the Wine prefix: the tick
// for each state of the user's Run value and start-up switch, what ticking and unticking
// write, and a refused write told in the error box with the tick left as it was.

#include "app/velmo_form.h"
#include "tests/win32/VelmoFormFixture.h"
#include "tests/win32/WindowTestSupport.h"
#include "ui/win32/Application.h"
#include "ui/win32/Utf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const wchar_t* const RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const ApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

using TBytes = std::vector<uint8_t>;
const TBytes Off = {3, 0, 0, 0, 0xD4, 0x0D, 0x43, 0x8D, 0xC8, 0x3B, 0xD9, 1};
const TBytes On = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Refuses the kinds of write it is told to, as a policy or missing rights would.
class TRefusingRegistry final : public TUserRegistry {
public:
    bool RefuseStrings = true, RefuseBinary = true, RefuseDelete = true;
    LSTATUS WriteString(const wchar_t* Key, const wchar_t* Name,
                        const std::wstring& Value) override {
        return RefuseStrings ? ERROR_ACCESS_DENIED : TUserRegistry::WriteString(Key, Name, Value);
    }
    LSTATUS WriteBinary(const wchar_t* Key, const wchar_t* Name, const TBytes& Value) override {
        return RefuseBinary ? ERROR_ACCESS_DENIED : TUserRegistry::WriteBinary(Key, Name, Value);
    }
    LSTATUS DeleteValue(const wchar_t* Key, const wchar_t* Name) override {
        return RefuseDelete ? ERROR_ACCESS_DENIED : TUserRegistry::DeleteValue(Key, Name);
    }
};

class VelmoFormStartupTest : public TVelmoFormFixture {
protected:
    VelmoFormStartupTest() { Clear(); }
    ~VelmoFormStartupTest() override { Clear(); }
    static void Clear() {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, L"Velmo");
        RegDeleteKeyValueW(HKEY_CURRENT_USER, ApprovedKey, L"Velmo");
    }
    static void SetRun(const std::wstring& Value, DWORD Type = REG_SZ) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, RunKey, L"Velmo", Type, Value.c_str(),
                                  static_cast<DWORD>((Value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    static void SetApproved(const TBytes& Value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, ApprovedKey, L"Velmo", REG_BINARY,
                                  Value.data(), static_cast<DWORD>(Value.size())),
                  ERROR_SUCCESS);
    }
    // The Run value as stored (not expanded), "(none)" when absent.
    static std::string Run() {
        wchar_t Text[1024] = {};
        DWORD Bytes = sizeof(Text);
        if (RegGetValueW(HKEY_CURRENT_USER, RunKey, L"Velmo",
                         RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, Text,
                         &Bytes) != ERROR_SUCCESS)
            return "(none)";
        return Narrow(Text);
    }
    static std::optional<TBytes> Approved() {
        TBytes Value(64);
        DWORD Bytes = static_cast<DWORD>(Value.size());
        if (RegGetValueW(HKEY_CURRENT_USER, ApprovedKey, L"Velmo", RRF_RT_REG_BINARY, nullptr,
                         Value.data(), &Bytes) != ERROR_SUCCESS)
            return std::nullopt;
        Value.resize(Bytes);
        return Value;
    }
    // The tick as the menu shows it: the menu opens, reads it and closes again.
    bool Ticked() {
        PostMessageW(Form->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        Form->MainPopup.Popup(Form->Left() + 20, Form->Top() + 60);
        return Form->Action_StartWithWindows.Checked;
    }
    // Runs the action as a menu choice does, inside the window's message handling, so that
    // an error reaches the error display.
    void Choose() {
        const auto Inner = Form->OnMessage;
        Form->OnMessage = [&](UINT Msg, WPARAM W, LPARAM L, LRESULT& Result) {
            if (Msg != WM_APP) return Inner(Msg, W, L, Result);
            Form->Action_StartWithWindows.Execute();
            return true;
        };
        SendMessageW(Form->Handle(), WM_APP, 0, 0);
        Form->OnMessage = Inner;
    }
    static std::string Upper(std::string Text) {
        for (char& C : Text)
            if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
        return Text;
    }
};

// The form names its own exe; each state of the registry gives its tick, and a choice
// writes the entry for this exe (over a stale one, switching it on) or removes it.
TEST_F(VelmoFormStartupTest, TheTickShowsWhatTheLogonWillDo) {
    TVelmoForm& F = Create();
    wchar_t Own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Own, MAX_PATH);
    EXPECT_EQ(F.ExeFile, Narrow(Own));
    const auto Item = MenuItem(F, "PM_StartWithWindows");
    ASSERT_NE(Item, F.MainPopup.Items.end());
    EXPECT_EQ(Item->Action, &F.Action_StartWithWindows);
    EXPECT_EQ(F.Action_StartWithWindows.Category, "Option");

    const std::string Exe = F.ExeFile, Quoted = "\"" + Exe + "\"";
    SetEnvironmentVariableW(L"VELMO_TEST_FOLDER",
                            Widen(Exe.substr(0, Exe.find_last_of('\\'))).c_str());
    const std::string Expandable =
        "\"%VELMO_TEST_FOLDER%" + Exe.substr(Exe.find_last_of('\\')) + "\"";
    const struct {
        const char* Why;
        std::optional<std::string> Stored;
        bool Expand;
        std::optional<TBytes> Switch;
        bool Ticked;
        std::string AfterRun; // the Run value after one choice
        std::optional<TBytes> AfterSwitch;
    } Cases[] = {
        {"absent", std::nullopt, false, std::nullopt, false, Quoted, std::nullopt},
        {"this exe", Quoted, false, std::nullopt, true, "(none)", std::nullopt},
        {"this exe, switched on", Quoted, false, On, true, "(none)", On},
        {"bare path", Exe, false, std::nullopt, true, "(none)", std::nullopt},
        {"another place", "\"C:\\Old\\velmo.exe\"", false, std::nullopt, false, Quoted,
         std::nullopt},
        {"other case", Upper(Quoted), false, std::nullopt, true, "(none)", std::nullopt},
        {"with a variable", Expandable, true, std::nullopt, true, "(none)", std::nullopt},
        {"switched off", Quoted, false, Off, false, Quoted, On},
        {"elsewhere and off", "\"C:\\Old\\velmo.exe\"", false, Off, false, Quoted, On},
    };
    for (const auto& C : Cases) {
        Clear();
        if (C.Stored) SetRun(Widen(*C.Stored), C.Expand ? REG_EXPAND_SZ : REG_SZ);
        if (C.Switch) SetApproved(*C.Switch);
        EXPECT_EQ(Ticked(), C.Ticked) << C.Why;
        Choose();
        EXPECT_EQ(F.Action_StartWithWindows.Checked, !C.Ticked) << C.Why;
        EXPECT_EQ(Run(), C.AfterRun) << C.Why;
        EXPECT_EQ(Approved(), C.AfterSwitch) << C.Why;
        EXPECT_EQ(Ticked(), !C.Ticked) << C.Why;
    }
    // Through the menu's letter, back and forth.
    Clear();
    F.Show();
    PostMessageW(F.Handle(), WM_CHAR, L'w', 0);
    F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
    EXPECT_EQ(Run(), Quoted);
    PostMessageW(F.Handle(), WM_CHAR, L'w', 0);
    F.MainPopup.Popup(F.Left() + 20, F.Top() + 60);
    EXPECT_EQ(Run(), "(none)");
}

// A refused write is told with the key and the system's reason; the registry and the tick
// stay as they were.
TEST_F(VelmoFormStartupTest, ARefusedWriteIsToldAndTheTickStays) {
    TVelmoForm& F = Create();
    auto Refusing = std::make_unique<TRefusingRegistry>();
    TRefusingRegistry& Refuses = *Refusing;
    F.Registry = std::move(Refusing);
    const std::string Quoted = "\"" + F.ExeFile + "\"";
    const std::string Reason = SystemErrorText(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(Reason.empty());
    const struct {
        const char* Why;
        std::optional<std::string> Stored;
        std::optional<TBytes> Switch;
        bool RefuseStrings, RefuseBinary;
        bool Ticked;
        const char* Key; // named in the box
        std::string AfterRun;
    } Cases[] = {
        {"tick refused", std::nullopt, std::nullopt, true, true, false, "Run", "(none)"},
        {"untick refused", Quoted, std::nullopt, true, true, true, "Run", Quoted},
        {"switch refused", Quoted, Off, false, true, false, "StartupApproved\\Run", Quoted},
    };
    for (const auto& C : Cases) {
        Clear();
        if (C.Stored) SetRun(Widen(*C.Stored));
        if (C.Switch) SetApproved(*C.Switch);
        Refuses.RefuseStrings = Refuses.RefuseDelete = C.RefuseStrings;
        Refuses.RefuseBinary = C.RefuseBinary;
        ASSERT_EQ(Ticked(), C.Ticked) << C.Why;
        {
            TMessageBoxWatcher Watcher(L"Velmo");
            Choose(); // returns once the watcher has closed the box
            EXPECT_TRUE(Watcher.Seen()) << C.Why;
            const std::string Text = Narrow(Watcher.Text());
            EXPECT_NE(Text.find("Windows の起動時に開く設定を書き込めませんでした"),
                      std::string::npos)
                << Text;
            EXPECT_NE(Text.find(std::string("CurrentVersion\\") +
                                (C.Key[0] == 'R' ? "Run\r\n" : "Explorer\\StartupApproved\\Run")),
                      std::string::npos)
                << C.Why << ": " << Text;
            EXPECT_NE(Text.find(Reason), std::string::npos) << Text;
            EXPECT_TRUE(Watcher.HasIcon()) << C.Why;
        }
        EXPECT_EQ(F.Action_StartWithWindows.Checked, C.Ticked) << C.Why;
        EXPECT_EQ(Ticked(), C.Ticked) << C.Why;
        EXPECT_EQ(Run(), C.AfterRun) << C.Why;
        EXPECT_EQ(Approved(), C.Switch) << C.Why;
    }
}

} // namespace
