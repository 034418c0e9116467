#include "ui/win32/Application.h"

#include "common/Exception.h"
#include "ui/win32/Form.h"
#include "ui/win32/HintWindow.h"
#include "ui/win32/Utf.h"

TApplication Application;

namespace {
constexpr wchar_t AppClass[] = L"VelmoApplication";
constexpr UINT_PTR HintTimer = 1;
} // namespace

TApplication::TApplication() = default;
TApplication::~TApplication() {
    FHintWindow.reset();
    DestroyHandle();
}

void TApplication::Initialize() {
    if (Handle()) return;
    RegisterWindowClass(AppClass, 0, nullptr);
    // Never shown: it only owns the forms, which keeps them off the taskbar.
    CreateHandle(AppClass, Widen(FTitle).c_str(), WS_POPUP, WS_EX_TOOLWINDOW, RECT{0, 0, 0, 0},
                 nullptr);
}

void TApplication::SetTitle(const std::string& Value) {
    FTitle = Value;
    if (Handle()) SetWindowTextW(Handle(), Widen(Value).c_str());
}

void TApplication::AddForm(TForm* Form) {
    if (!FMainForm) FMainForm = Form;
}

void TApplication::RemoveForm(TForm* Form) {
    if (FMainForm == Form) FMainForm = nullptr;
}

int TApplication::Run() {
    // The actions take their states first, so the first paint already shows them and the
    // first idle moment has nothing to repaint. The window is painted at once, ahead of what
    // its creation posted for later.
    if (FMainForm) {
        FMainForm->Show();
        UpdateActions();
        UpdateWindow(FMainForm->Handle());
    }
    MSG Msg;
    for (;;) {
        while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            if (Msg.message == WM_QUIT) return static_cast<int>(Msg.wParam);
            TranslateMessage(&Msg);
            DispatchMessageW(&Msg);
        }
        Idle();
        // Input already in the queue counts too, so nothing posted by Idle waits here.
        const DWORD Count = static_cast<DWORD>(FWaitHandles.size());
        const DWORD Woken = MsgWaitForMultipleObjectsEx(Count, FWaitHandles.data(), INFINITE,
                                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (Woken >= WAIT_OBJECT_0 && Woken < WAIT_OBJECT_0 + Count) {
            // A copy: the handler may add or remove handles.
            const std::function<void()> OnSignal = FOnSignals[Woken - WAIT_OBJECT_0];
            try {
                OnSignal();
            } catch (...) {
                HandleException();
            }
        } else if (Woken == WAIT_FAILED) {
            DropFailedWaits();
        }
    }
}

// A handle closed under the loop makes every wait fail at once: waiting on it again would
// spin. The waits on the handles that fail by themselves end; should none fail alone, all
// of them end, so that the loop waits for messages only.
void TApplication::DropFailedWaits() {
    const size_t Before = FWaitHandles.size();
    for (size_t I = FWaitHandles.size(); I-- > 0;)
        if (WaitForSingleObject(FWaitHandles[I], 0) == WAIT_FAILED) {
            FWaitHandles.erase(FWaitHandles.begin() + static_cast<ptrdiff_t>(I));
            FOnSignals.erase(FOnSignals.begin() + static_cast<ptrdiff_t>(I));
        }
    if (FWaitHandles.size() == Before) {
        FWaitHandles.clear();
        FOnSignals.clear();
    }
}

void TApplication::AddWaitHandle(HANDLE Handle, std::function<void()> OnSignal) {
    FWaitHandles.push_back(Handle);
    FOnSignals.push_back(std::move(OnSignal));
}

void TApplication::RemoveWaitHandle(HANDLE Handle) {
    for (size_t I = 0; I < FWaitHandles.size(); ++I)
        if (FWaitHandles[I] == Handle) {
            FWaitHandles.erase(FWaitHandles.begin() + static_cast<ptrdiff_t>(I));
            FOnSignals.erase(FOnSignals.begin() + static_cast<ptrdiff_t>(I));
            return;
        }
}

// When the queue runs dry the actions refresh their states, as long as the main form can
// be seen and used.
void TApplication::Idle() {
    if (FMainForm && FMainForm->Visible() && IsWindowEnabled(FMainForm->Handle())) UpdateActions();
}

void TApplication::UpdateActions() {
    bool Changed = false;
    for (TActionList* List : FActionLists)
        Changed |= List->UpdateActions();
    if (Changed && FMainForm) FMainForm->Invalidate();
}

void TApplication::ShowException(const std::exception& Error) {
    // A second error raised while the first box is up is not stacked on top of it.
    if (FShowingError) return;
    FShowingError = true;
    MessageBox(Error.what(), FTitle, MB_OK | MB_ICONERROR);
    FShowingError = false;
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const std::exception& Error) {
        ShowException(Error);
    } catch (...) {
        ShowException(Exception("Unknown error"));
    }
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
    CancelHint();
    const HWND Owner = FMainForm && FMainForm->Visible() ? FMainForm->Handle() : Handle();
    return MessageBoxW(Owner, Widen(Text).c_str(), Widen(Caption).c_str(), Flags);
}

void TApplication::HintCursorMoved(const std::optional<THintTarget>& Target) {
    POINT Cursor;
    GetCursorPos(&Cursor);
    FHints.CursorMoved(Target, {Cursor.x, Cursor.y});
}

LRESULT TApplication::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_TIMER && WParam == HintTimer) {
        FHints.TimerFired();
        return 0;
    }
    // Asked to end by the system or another program: close the main form like the user would.
    if (Msg == WM_CLOSE) {
        if (FMainForm) FMainForm->Close();
        return 0;
    }
    return TWindow::WndProc(Msg, WParam, LParam);
}

void TApplication::StartHintTimer(int Milliseconds) {
    SetTimer(Handle(), HintTimer, static_cast<UINT>(Milliseconds), nullptr);
}

void TApplication::StopHintTimer() {
    KillTimer(Handle(), HintTimer);
}

void TApplication::ShowHintText(const std::string& Text, TPoint ScreenPos) {
    if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>();
    FHintWindow->ShowText(Text, POINT{ScreenPos.X, ScreenPos.Y});
}

void TApplication::HideHintText() {
    if (FHintWindow) FHintWindow->HideText();
}
