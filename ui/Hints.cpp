/*
 * Carries a hint through waiting, shown and spent, with one timer for both the rest before it and
 * the time it stays. Cursor moves store the target and start the rest; the tick then evaluates
 * that target or takes the shown hint down. Evaluate alone shows text, after asking the hook.
 */
#include "ui/Hints.h"

#include <algorithm>

void THintMachine::CursorMoved(const std::optional<THintTarget>& Target, TPoint Screen) {
    // Inside the rectangle of the hint last shown nothing changes: it stays shown, or, once
    // its time is up, stays away until the cursor leaves.
    if (FHaveRect && Target && Target->Control == FRectControl && FRect.Contains(Screen)) return;
    const bool WasShown = FState == hsShown;
    FTarget = Target;
    FScreen = Screen;
    FHaveRect = false;
    if (!Target) {
        Cancel();
        return;
    }
    // FState is still hsShown here, so Evaluate takes the old text down if the new hint is
    // refused.
    if (WasShown) {
        Evaluate(); // replaced at once, or removed
        return;
    }
    FState = hsWaiting; // a move restarts the rest
    FDisplay.StartHintTimer(ShowPause);
}

void THintMachine::TimerFired() {
    if (FState == hsWaiting) {
        Evaluate();
    } else if (FState == hsShown) {
        FDisplay.StopHintTimer();
        FDisplay.HideHintText();
        // FHaveRect stays set, so moves inside the rectangle do not start another rest.
        FState = hsSpent;
    }
}

void THintMachine::CursorLeft(const TObject* Window) {
    if (!FTarget || FTarget->Window == Window) Cancel();
}

void THintMachine::Cancel() {
    FDisplay.StopHintTimer();
    if (FState == hsShown) FDisplay.HideHintText();
    FState = hsIdle;
    FHaveRect = false;
}

// Needs FTarget to hold a value: CursorMoved returns early without one, and hsWaiting is entered
// only with one.
void THintMachine::Evaluate() {
    const THintTarget& T = *FTarget;
    std::string Text = T.Hint;
    bool CanShow = true;
    THintInfo Info{T.Control, T.ClientPos, T.ClientRect};
    if (OnShowHint) OnShowHint(Text, CanShow, Info);
    if (CanShow && !Text.empty()) {
        FHaveRect = true;
        FRectControl = T.Control;
        // The hook may have changed CursorRect, which is in client coordinates, while CursorMoved
        // tests screen points.
        FRect = {Info.CursorRect.Left + T.ClientOrigin.X, Info.CursorRect.Top + T.ClientOrigin.Y,
                 Info.CursorRect.Right + T.ClientOrigin.X,
                 Info.CursorRect.Bottom + T.ClientOrigin.Y};
        FDisplay.ShowHintText(Text, FScreen);
        FState = hsShown;
        FDisplay.StartHintTimer(HidePause);
        return;
    }
    FDisplay.StopHintTimer();
    if (FState == hsShown) FDisplay.HideHintText();
    FState = hsSpent;
}

TPoint HintPlace(TPoint Cursor, TPoint Size, int CursorHeight, const TRect& Monitor) {
    int X = std::min(Cursor.X, Monitor.Right - Size.X);
    // With a cursor 32 high at Y 100 the hint starts at 121; if it is 20 high and the monitor ends
    // at 130, it goes to 78 instead.
    int Y = Cursor.Y + CursorHeight * 2 / 3;
    if (Y + Size.Y > Monitor.Bottom) Y = Cursor.Y - Size.Y - 2;
    return {std::max(X, Monitor.Left), std::max(Y, Monitor.Top)};
}
