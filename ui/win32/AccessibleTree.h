#pragma once
// What the accessible objects say, worked out from the form's controls: which elements there
// are, what each is called, what it is, its state and its place on the screen. Two objects
// have children, numbered from 1 with 0 (CHILDID_SELF) for the object itself: the form's
// client area (its labels and buttons in reading order, and the grid) and the grid (its day
// names, then its rows, each with its header where the grid has a header strip). Once the
// window is gone, the tree is disconnected and finds nothing.

#include "ui/win32/Win32.h"

#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

class TControl;
class TForm;
class TGridWindow;

enum TAccessibleKind : uint8_t { akClient, akTable };

enum TElementKind : uint8_t {
    ekNone,
    ekClient,
    ekLabel,
    ekButton,
    ekTable,
    ekHeader,
    ekRowHeader,
    ekCell
};

struct TElement {
    TElementKind Kind = ekNone;
    TControl* Control = nullptr; // the form, a label, a button or the grid
    int Col = -1, Row = -1;      // a day name, a row's header (column -1) or a day
};

// A child id, or none.
constexpr long NoChild = -1;

class TAccessibleTree {
public:
    explicit TAccessibleTree(TForm& Form) : FForm(&Form) {}
    void Disconnect();
    bool Connected() const;

    // The two objects, held by the tree's owner while it is connected.
    IAccessible* Objects[2] = {nullptr, nullptr};

    TForm& Form() const { return *FForm; }
    TGridWindow* Grid() const;
    HWND WindowOf(TAccessibleKind Kind) const;

    int ChildCount(TAccessibleKind Kind) const;
    // Id 0 is the object itself; an id that names nothing gives ekNone.
    TElement Element(TAccessibleKind Kind, long Id) const;
    // The grid's current cell as a child id of the table; NoChild when it holds no day.
    long CurrentCell() const;
    // The first child of the table below the day names: the month's first day.
    long FirstCell() const;
    // The form or its grid holds the keyboard focus: the grid then takes the keys.
    bool FocusWithin() const;

    std::string Name(const TElement& E) const;
    long Role(const TElement& E) const;
    long State(const TElement& E) const;
    bool Location(const TElement& E, RECT& Screen) const;
    std::string DefaultAction(const TElement& E) const;
    // Runs a button's action as its click does; false when it has none or it is disabled.
    bool DoDefaultAction(const TElement& E) const;

    // The child reached from child From (or from the object itself) in direction NavDir;
    // NoChild when there is none.
    long Navigate(TAccessibleKind Kind, long From, long NavDir) const;
    // The child at a screen point, 0 for the object itself, NoChild outside it.
    long HitTest(TAccessibleKind Kind, POINT Screen) const;

private:
    struct TCell {
        int Col, Row;
    };
    std::vector<TControl*> Controls() const;
    std::vector<TCell> Cells() const;
    long IdOfCell(int Col, int Row) const;

    TForm* FForm; // null once the window is gone
};

// A new accessible object over the tree, with one reference for the caller.
IAccessible* NewAccessibleObject(std::shared_ptr<TAccessibleTree> Tree, TAccessibleKind Kind);

// The functions of oleacc, ole32 and oleaut32 that the objects use, loaded on the first call
// and kept; null members when a library is missing.
struct TComFunctions {
    BSTR(WINAPI* SysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
    LRESULT(WINAPI* LresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* AccessibleObjectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    bool Ready = false;
};
const TComFunctions& ComFunctions();
