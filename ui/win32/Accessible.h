#pragma once
// The form as screen readers see it, through Microsoft Active Accessibility: the labels as
// static text, the buttons as push buttons, the grid as a table of named cells, and the
// events that let a reader follow the current cell. It is made when a client first asks
// (WM_GETOBJECT); only then are oleacc, ole32 and oleaut32 loaded and COM initialised, so
// a program that nobody reads pays nothing. COM stays inside the Accessible files.

#include "ui/win32/Win32.h"

#include <memory>
#include <string>

class TAccessibleTree;
class TControl;
class TForm;

class TAccessibility {
public:
    explicit TAccessibility(TForm& Form);
    // Every object handed out answers CO_E_OBJNOTCONNECTED from now on.
    ~TAccessibility();
    TAccessibility(const TAccessibility&) = delete;
    TAccessibility& operator=(const TAccessibility&) = delete;

    // The answer to WM_GETOBJECT for the client area of the form's window or of the grid's;
    // 0 when COM is not at hand.
    LRESULT ObjectFor(HWND Window, WPARAM WParam);
    // A label's or the grid's name changed.
    void NameChanged(const TControl& Control);
    // The current cell, the month or the focus may have changed. The events follow from a
    // posted message, once the whole change (the holiday table's month included) is done.
    void StateChanged();
    // True for that posted message, which it handles.
    bool HandleMessage(UINT Msg);

private:
    void Remember();
    void SendEvents();

    std::shared_ptr<TAccessibleTree> FTree;
    UINT FEventMessage = 0;
    bool FPending = false;
    // What the clients were told last.
    long FCell = 0;
    std::string FCellName;
    std::string FMonth; // the name of the first day: it changes with the month
    bool FFocusWithin = false;
};

// The accessible objects alive in the process, for tests that check every reference is
// given back.
int LiveAccessibleObjects();
