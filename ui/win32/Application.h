#pragma once
// The application object: its title and icon, the hidden window that owns the forms (so they
// get no taskbar button), the message loop with the idle refresh of the actions, the hint
// machinery with its show-hint hook, and the error display.

#include "ui/Actions.h"
#include "ui/Hints.h"
#include "ui/win32/Handles.h"
#include "ui/win32/Window.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class THintWindow;

class TApplication final : public TWindow, private THintDisplay {
public:
    TApplication();
    ~TApplication() override;

    // Creates the hidden owner window; call once, before any form.
    void Initialize();
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value);
    TForm* MainForm() const { return FMainForm; }
    // The first form created becomes the main form.
    void AddForm(TForm* Form);
    void RemoveForm(TForm* Form);

    // Shows the main form and dispatches messages until the main form has closed; gives the
    // exit code that Terminate was called with.
    int Run();
    void Terminate(int ExitCode = 0) { PostQuitMessage(ExitCode); }

    // The error display: a message box with an error icon, captioned with the title.
    void ShowException(const std::exception& Error);
    // Shows whatever is being handled; call it only inside a catch block.
    void HandleException();
    int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);

    // The loop also waits on these kernel objects and runs OnSignal on the window thread
    // when one is signalled; nothing is polled. The caller keeps the handle open until it
    // removes it; a handle that can no longer be waited on is dropped.
    void AddWaitHandle(HANDLE Handle, std::function<void()> OnSignal);
    void RemoveWaitHandle(HANDLE Handle);

    // Runs every action's OnUpdate, also those of a menu about to open.
    void UpdateActions();
    void AddActionList(TActionList* List) { FActionLists.push_back(List); }
    void RemoveActionList(TActionList* List) { std::erase(FActionLists, List); }

    // The hint machinery; forms report where the cursor is.
    TShowHintEvent& OnShowHint() { return FHints.OnShowHint; }
    void HintCursorMoved(const std::optional<THintTarget>& Target);
    void HintCursorLeft(const TObject* Window) { FHints.CursorLeft(Window); }
    void CancelHint() { FHints.Cancel(); }

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void Idle();
    void DropFailedWaits();
    void StartHintTimer(int Milliseconds) override;
    void StopHintTimer() override;
    void ShowHintText(const std::string& Text, TPoint ScreenPos) override;
    void HideHintText() override;

    std::string FTitle;
    TForm* FMainForm = nullptr;
    std::vector<TActionList*> FActionLists;
    std::vector<HANDLE> FWaitHandles;
    std::vector<std::function<void()>> FOnSignals; // one for each wait handle
    THintMachine FHints{*this};
    std::unique_ptr<THintWindow> FHintWindow;
    bool FShowingError = false;
};

extern TApplication Application;
