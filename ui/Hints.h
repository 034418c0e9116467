#pragma once
// When hints appear and go: after the cursor has rested 500 ms on a control, for 2500 ms,
// and at once in place of a shown hint when the cursor leaves the hint's cursor rectangle.
// A hint the hook refuses keeps no rectangle, so the next move anywhere starts a new rest.
// The window layer feeds it cursor moves and timer ticks and draws what it decides, so the
// timing is tested without a window system.

#include "ui/Types.h"

#include <functional>
#include <optional>
#include <string>

// What the show-hint hook may change about a hint that is about to appear.
struct THintInfo {
    TObject* HintControl = nullptr;
    TPoint CursorPos; // in the control's client coordinates
    TRect CursorRect; // likewise; the hint stays valid while the cursor is inside it
};

using TShowHintEvent = std::function<void(std::string& HintStr, bool& CanShow, THintInfo& Info)>;

// The control under the cursor, as the window layer finds it.
struct THintTarget {
    TObject* Control = nullptr;
    std::string Hint;          // the control's own hint
    TPoint ClientPos;          // the cursor in client coordinates
    TRect ClientRect;          // the control's client area
    TPoint ClientOrigin;       // where client (0, 0) lies on the screen
    TObject* Window = nullptr; // the window that reports the cursor over the control
};

class THintDisplay {
public:
    virtual ~THintDisplay() = default;
    virtual void StartHintTimer(int Milliseconds) = 0; // replaces a running one
    virtual void StopHintTimer() = 0;
    virtual void ShowHintText(const std::string& Text, TPoint ScreenPos) = 0;
    virtual void HideHintText() = 0;
};

// Where a hint of Size goes for a cursor at Cursor: below the cursor's hot spot by two
// thirds of a cursor's height, kept on the cursor's monitor; above the cursor when it would
// pass the monitor's bottom.
TPoint HintPlace(TPoint Cursor, TPoint Size, int CursorHeight, const TRect& Monitor);

class THintMachine {
public:
    static constexpr int ShowPause = 500;
    static constexpr int HidePause = 2500;

    explicit THintMachine(THintDisplay& Display) : FDisplay(Display) {}

    TShowHintEvent OnShowHint;

    // The cursor moved to Screen, over Target (nullopt: over nothing that shows hints).
    void CursorMoved(const std::optional<THintTarget>& Target, TPoint Screen);
    void TimerFired();
    // The cursor left Window. Its leave notice may come after the first move in another
    // window, so it ends only a hint that the cursor over Window asked for.
    void CursorLeft(const TObject* Window);
    // A click, or the cursor left our windows: the hint goes and nothing is pending.
    void Cancel();
    bool Showing() const { return FState == hsShown; }

private:
    enum TState : uint8_t { hsIdle, hsWaiting, hsShown, hsSpent };
    void Evaluate();

    THintDisplay& FDisplay;
    TState FState = hsIdle;
    std::optional<THintTarget> FTarget;
    TPoint FScreen;
    bool FHaveRect = false; // FRect belongs to the hint last shown
    TObject* FRectControl = nullptr;
    TRect FRect; // in screen coordinates
};
