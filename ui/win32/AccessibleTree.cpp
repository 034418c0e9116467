/*
 * Presents the form as two numbered lists, the controls in reading order and the grid's named
 * cells row by row, and answers questions about them. An id is a position in such a list counted
 * from 1, with CHILDID_SELF for the container. Element turns an id into a kind, a control and a
 * cell, from which names, roles, states and places are read; Navigate and HitTest lead back to
 * ids. The lists are rebuilt whenever they are needed, so an id holds only while controls and cell
 * names stay the same. Callers check Connected first, because much of the code uses the form
 * unchecked.
 */
#include "ui/win32/AccessibleTree.h"

#include "ui/win32/Form.h"
#include "ui/win32/GridWindow.h"

#include <climits>
#include <utility>

namespace {

// The one action the buttons offer, in the program's language.
constexpr char PressAction[] = "押す";

// Walks the controls depth first. A control of another type is left out, but its children are
// still visited, so a label inside a container is found.
void Collect(TControl& Parent, std::vector<TControl*>& Found) {
    for (TControl* Child : Parent.Children()) {
        if (dynamic_cast<TLabel*>(Child) || dynamic_cast<TSpeedButton*>(Child) ||
            dynamic_cast<TGridWindow*>(Child))
            Found.push_back(Child);
        Collect(*Child, Found);
    }
}

// Stable, and small in code: the lists sorted here hold a handful of controls.
template <typename T, typename TBefore> void InsertionSort(std::vector<T>& List, TBefore Before) {
    // Before must be strict, like <: items that compare equal are then never swapped and keep
    // their order. From 3, 1, 2 the first pass gives 1, 3, 2 and the second 1, 2, 3.
    for (size_t I = 1; I < List.size(); ++I)
        for (size_t J = I; J > 0 && Before(List[J], List[J - 1]); --J)
            std::swap(List[J], List[J - 1]);
}

POINT ToScreen(HWND Window, int X, int Y) {
    POINT P{X, Y};
    ClientToScreen(Window, &P);
    return P;
}

// Only the top left corner is converted and the size is added to it. With the client origin at
// 100, 200 on the screen, {10, 20, 40, 50} becomes {110, 220, 140, 250}.
RECT ScreenRect(HWND Window, const TRect& Client) {
    const POINT P = ToScreen(Window, Client.Left, Client.Top);
    return {P.x, P.y, P.x + Client.Width(), P.y + Client.Height()};
}

} // namespace

// Forgets the objects without releasing them; the owner copies both pointers beforehand and
// releases them afterwards.
void TAccessibleTree::Disconnect() {
    FForm = nullptr;
    Objects[akClient] = Objects[akTable] = nullptr;
}

// The form may exist without a window, before it is created or after it is destroyed, so both are
// tested.
bool TAccessibleTree::Connected() const {
    return FForm && FForm->Handle();
}

// Takes the first grid in reading order that has both a window and a grid attached, so callers
// need test only the result before using Handle() or Grid().
TGridWindow* TAccessibleTree::Grid() const {
    for (TControl* C : Controls())
        if (auto* G = dynamic_cast<TGridWindow*>(C); G && G->Handle() && G->Grid()) return G;
    return nullptr;
}

HWND TAccessibleTree::WindowOf(TAccessibleKind Kind) const {
    if (Kind == akClient) return FForm->Handle();
    const TGridWindow* G = Grid();
    return G ? G->Handle() : nullptr;
}

// Reading order: rows from the top, each left to right. A control joins the row that its
// middle lies in, so a label a pixel lower than the buttons beside it stays among them.
std::vector<TControl*> TAccessibleTree::Controls() const {
    std::vector<TControl*> Found;
    Collect(*FForm, Found);
    const auto Middle = [](const TControl* C) {
        return (C->BoundsRect().Top + C->BoundsRect().Bottom) / 2;
    };
    InsertionSort(Found,
                  [&](const TControl* A, const TControl* B) { return Middle(A) < Middle(B); });
    std::vector<std::pair<int, TControl*>> Rows;
    // INT_MIN makes the first control open a row, which moves Row from -1 to 0.
    int Row = -1, RowBottom = INT_MIN;
    for (TControl* C : Found) {
        // A row ends at the bottom of the control that opened it; those that join do not extend
        // it. After a button from 10 to 30, a label from 11 to 31 has its middle at 21 and joins,
        // while a control with its middle at 30 starts the next row.
        if (Middle(C) >= RowBottom) ++Row, RowBottom = C->BoundsRect().Bottom;
        Rows.emplace_back(Row, C);
    }
    // Within a row the left edge now decides, where the first sort had gone by the middles.
    InsertionSort(Rows, [](const auto& A, const auto& B) {
        return A.first != B.first ? A.first < B.first
                                  : A.second->BoundsRect().Left < B.second->BoundsRect().Left;
    });
    for (size_t I = 0; I < Rows.size(); ++I)
        Found[I] = Rows[I].second;
    return Found;
}

// The cells that have a name, row by row: the day names, then the days, each row after its
// header (column -1) where the grid has a header strip.
std::vector<TAccessibleTree::TCell> TAccessibleTree::Cells() const {
    std::vector<TCell> Found;
    const TGridWindow* G = Grid();
    if (!G || !G->OnCellName) return Found;
    const int FirstCol = G->Grid()->RowHeaderWidth() > 0 ? -1 : 0;
    for (int Row = 0; Row < G->Grid()->RowCount(); ++Row)
        for (int Col = FirstCol; Col < G->Grid()->ColCount(); ++Col)
            if (!G->OnCellName(Col, Row).empty()) Found.push_back({Col, Row});
    return Found;
}

// The reverse of Element for cells. A column or row outside the grid simply matches nothing, and
// Navigate relies on that instead of checking bounds. One is added because 0 is CHILDID_SELF.
long TAccessibleTree::IdOfCell(int Col, int Row) const {
    const std::vector<TCell> All = Cells();
    for (size_t I = 0; I < All.size(); ++I)
        if (All[I].Col == Col && All[I].Row == Row) return static_cast<long>(I) + 1;
    return NoChild;
}

int TAccessibleTree::ChildCount(TAccessibleKind Kind) const {
    return static_cast<int>(Kind == akClient ? Controls().size() : Cells().size());
}

TElement TAccessibleTree::Element(TAccessibleKind Kind, long Id) const {
    if (Kind == akClient) {
        if (Id == CHILDID_SELF) return {ekClient, FForm};
        const std::vector<TControl*> All = Controls();
        // Ids come from clients and may be stale or made up, so the range is checked before the
        // list is indexed.
        if (Id < 1 || Id > static_cast<long>(All.size())) return {};
        TControl* C = All[Id - 1];
        if (dynamic_cast<TLabel*>(C)) return {ekLabel, C};
        if (dynamic_cast<TSpeedButton*>(C)) return {ekButton, C};
        // Collect lets through only three types, so what is neither label nor button is a grid.
        return {ekTable, C};
    }
    TGridWindow* G = Grid();
    if (!G) return {};
    if (Id == CHILDID_SELF) return {ekTable, G};
    const std::vector<TCell> All = Cells();
    if (Id < 1 || Id > static_cast<long>(All.size())) return {};
    const TCell& C = All[Id - 1];
    // The column is tested first, so a named corner cell counts as a row header. With one fixed
    // row, column -1 of row 0 is a row header, column 2 of row 0 a header, and column 2 of row 3 a
    // cell.
    return {C.Col < 0                        ? ekRowHeader
            : C.Row < G->Grid()->FixedRows() ? ekHeader
                                             : ekCell,
            G, C.Col, C.Row};
}

long TAccessibleTree::CurrentCell() const {
    const TGridWindow* G = Grid();
    return G ? IdOfCell(G->Grid()->Col(), G->Grid()->Row()) : NoChild;
}

long TAccessibleTree::FirstCell() const {
    const TGridWindow* G = Grid();
    const std::vector<TCell> All = Cells();
    // Without a grid the list is empty, so G is not touched in the loop.
    for (size_t I = 0; I < All.size(); ++I)
        if (All[I].Row >= G->Grid()->FixedRows()) return static_cast<long>(I) + 1;
    return NoChild;
}

bool TAccessibleTree::FocusWithin() const {
    // GetFocus knows only the calling thread's windows and returns null while another program has
    // the keyboard, which counts as no focus here.
    const HWND Focus = GetFocus();
    const TGridWindow* G = Grid();
    return Focus && (Focus == FForm->Handle() || (G && Focus == G->Handle()));
}

std::string TAccessibleTree::Name(const TElement& E) const {
    // Binding the reference to the conditional's temporary string keeps that string alive until
    // the method returns.
    const std::string& Own = E.Control ? E.Control->AccessibleName() : std::string();
    switch (E.Kind) {
    case ekClient:
        return FForm->Caption;
    case ekLabel:
        // A name set for accessibility wins over the visible caption; a button below falls back on
        // its hint in the same way.
        return !Own.empty() ? Own : static_cast<const TLabel*>(E.Control)->Caption();
    case ekButton:
        return !Own.empty() ? Own : static_cast<const TSpeedButton*>(E.Control)->HintText();
    case ekTable:
        return Own;
    case ekHeader:
    case ekRowHeader:
    case ekCell: {
        const auto* G = static_cast<const TGridWindow*>(E.Control);
        return G->OnCellName ? G->OnCellName(E.Col, E.Row) : std::string();
    }
    default:
        return {};
    }
}

long TAccessibleTree::Role(const TElement& E) const {
    switch (E.Kind) {
    case ekClient:
        return ROLE_SYSTEM_CLIENT;
    case ekLabel:
        return ROLE_SYSTEM_STATICTEXT;
    case ekButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case ekTable:
        return ROLE_SYSTEM_TABLE;
    case ekHeader:
        return ROLE_SYSTEM_COLUMNHEADER;
    case ekRowHeader:
        return ROLE_SYSTEM_ROWHEADER;
    case ekCell:
        return ROLE_SYSTEM_CELL;
    default:
        return 0;
    }
}

// The current cell is selected, as the grid paints it, and focused while the grid takes
// the keys.
long TAccessibleTree::State(const TElement& E) const {
    // The form's visibility is the starting point for the state of whatever element is asked
    // about.
    long State = FForm->Visible() ? 0 : STATE_SYSTEM_INVISIBLE;
    switch (E.Kind) {
    case ekClient:
    case ekTable:
        return State | STATE_SYSTEM_FOCUSABLE;
    case ekLabel:
    case ekHeader:
    case ekRowHeader:
        return State | STATE_SYSTEM_READONLY;
    case ekButton:
        return State |
               (static_cast<const TSpeedButton*>(E.Control)->Enabled() ? 0
                                                                       : STATE_SYSTEM_UNAVAILABLE);
    case ekCell: {
        State |= STATE_SYSTEM_READONLY | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        const TCustomGrid* G = static_cast<const TGridWindow*>(E.Control)->Grid();
        // Only the cell at the grid's current column and row goes on to be selected, and
        // FocusWithin is asked for that one alone.
        if (E.Col != G->Col() || E.Row != G->Row()) return State;
        return State | STATE_SYSTEM_SELECTED | (FocusWithin() ? STATE_SYSTEM_FOCUSED : 0);
    }
    default:
        return State;
    }
}

// Bounds are in pixels at the window's DPI already; only the origin moves to the screen.
bool TAccessibleTree::Location(const TElement& E, RECT& Screen) const {
    switch (E.Kind) {
    case ekClient: {
        RECT Client;
        GetClientRect(FForm->Handle(), &Client);
        // A client rectangle starts at 0, 0, so its right and bottom are also its width and
        // height.
        Screen = ScreenRect(FForm->Handle(), {0, 0, Client.right, Client.bottom});
        return true;
    }
    case ekLabel:
    case ekButton:
        Screen = ScreenRect(FForm->Handle(), E.Control->BoundsRect());
        return true;
    case ekTable:
        // GetWindowRect answers in screen coordinates already, so nothing is converted.
        return GetWindowRect(static_cast<const TGridWindow*>(E.Control)->Handle(), &Screen);
    case ekHeader:
    case ekCell: {
        const auto* G = static_cast<const TGridWindow*>(E.Control);
        Screen = ScreenRect(G->Handle(), G->Grid()->CellRect(E.Col, E.Row));
        return true;
    }
    case ekRowHeader: {
        const auto* G = static_cast<const TGridWindow*>(E.Control);
        Screen = ScreenRect(G->Handle(), G->Grid()->RowHeaderRect(E.Row));
        return true;
    }
    default:
        return false;
    }
}

std::string TAccessibleTree::DefaultAction(const TElement& E) const {
    return E.Kind == ekButton ? PressAction : "";
}

bool TAccessibleTree::DoDefaultAction(const TElement& E) const {
    if (E.Kind != ekButton) return false;
    const auto* Button = static_cast<const TSpeedButton*>(E.Control);
    if (!Button->Enabled() || !Button->Action) return false;
    // Runs the action at once, inside the client's call. It may destroy the button and the form,
    // so only a constant is returned after it.
    Button->Action->Execute();
    return true;
}

long TAccessibleTree::Navigate(TAccessibleKind Kind, long From, long NavDir) const {
    const long Count = ChildCount(Kind);
    // Turns a step past either end into NoChild. With no children, both Valid(1) and Valid(0)
    // fail.
    const auto Valid = [&](long Id) { return Id >= 1 && Id <= Count ? Id : NoChild; };
    if (From == CHILDID_SELF) {
        if (NavDir == NAVDIR_FIRSTCHILD) return Valid(1);
        if (NavDir == NAVDIR_LASTCHILD) return Valid(Count);
        return NoChild; // the object's siblings are its parent's to tell
    }
    const TElement E = Element(Kind, From);
    if (E.Kind == ekNone) return NoChild;
    switch (NavDir) {
    // Next and previous follow the list, so from the last cell of a row they go on to the first of
    // the next.
    case NAVDIR_NEXT:
        return Valid(From + 1);
    case NAVDIR_PREVIOUS:
        return Valid(From - 1);
    }
    if (Kind == akClient) {
        // The header reads as one row: left and right go along it.
        if (NavDir == NAVDIR_RIGHT) return Valid(From + 1);
        if (NavDir == NAVDIR_LEFT) return Valid(From - 1);
        return NoChild;
    }
    // Each comparison counts as 0 or 1, so right adds a column and left takes one away. Left from
    // column 0 reaches column -1, the row header, if that has a name. A nameless neighbour is not
    // skipped: the search ends with NoChild.
    const int Col = E.Col + (NavDir == NAVDIR_RIGHT) - (NavDir == NAVDIR_LEFT);
    const int Row = E.Row + (NavDir == NAVDIR_DOWN) - (NavDir == NAVDIR_UP);
    // Reached for the first and last child directions, which mean nothing from a cell.
    if (Col == E.Col && Row == E.Row) return NoChild;
    return IdOfCell(Col, Row);
}

long TAccessibleTree::HitTest(TAccessibleKind Kind, POINT Screen) const {
    const HWND Window = WindowOf(Kind);
    if (!Window) return NoChild;
    POINT P = Screen;
    ScreenToClient(Window, &P);
    RECT Client;
    GetClientRect(Window, &Client);
    if (!PtInRect(&Client, P)) return NoChild;
    if (Kind == akClient) {
        const std::vector<TControl*> All = Controls();
        // Where controls overlap, the first in reading order wins.
        for (size_t I = 0; I < All.size(); ++I)
            if (All[I]->BoundsRect().Contains({P.x, P.y})) return static_cast<long>(I) + 1;
        return CHILDID_SELF;
    }
    // Col stays -1 when the point lies on the header strip, which is the column Cells gives to row
    // headers. Otherwise MouseToCell fills in both. Grid() is not null here, as WindowOf found its
    // window.
    int Col = -1, Row = Grid()->Grid()->RowHeaderAt(P.x, P.y);
    if (Row < 0) Grid()->Grid()->MouseToCell(P.x, P.y, Col, Row);
    const long Id = IdOfCell(Col, Row);
    // A point on a nameless cell belongs to the table itself.
    return Id == NoChild ? CHILDID_SELF : Id;
}
