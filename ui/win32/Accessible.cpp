// The accessible objects' owner: it hands them out for WM_GETOBJECT, tells listening screen
// readers what changed, and disconnects the objects when the window goes.

#include "ui/win32/Accessible.h"

#include "ui/win32/AccessibleTree.h"
#include "ui/win32/Form.h"
#include "ui/win32/GridWindow.h"

TAccessibility::TAccessibility(TForm& Form) : FTree(std::make_shared<TAccessibleTree>(Form)) {
    if (!ComFunctions().Ready) return;
    FTree->Objects[akClient] = NewAccessibleObject(FTree, akClient);
    FTree->Objects[akTable] = NewAccessibleObject(FTree, akTable);
    FEventMessage = RegisterWindowMessageW(L"VelmoAccessibleEvents");
    Remember();
}

TAccessibility::~TAccessibility() {
    IAccessible* Objects[] = {FTree->Objects[akClient], FTree->Objects[akTable]};
    FTree->Disconnect();
    // A client may hold an object longer; it then finds the tree disconnected.
    for (IAccessible* Object : Objects)
        if (Object) Object->Release();
}

LRESULT TAccessibility::ObjectFor(HWND Window, WPARAM WParam) {
    const TAccessibleKind Kind = Window == FTree->WindowOf(akClient) ? akClient : akTable;
    IAccessible* Object = FTree->Objects[Kind];
    if (!Object) return 0;
    const LRESULT Result = ComFunctions().LresultFromObject(__uuidof(IAccessible), WParam, Object);
    return Result > 0 ? Result : 0;
}

void TAccessibility::NameChanged(const TControl& Control) {
    if (!FTree->Connected()) return;
    if (const TGridWindow* Grid = FTree->Grid(); Grid == &Control) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Grid->Handle(), OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    for (long Id = 1; Id <= FTree->ChildCount(akClient); ++Id)
        if (FTree->Element(akClient, Id).Control == &Control)
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, FTree->WindowOf(akClient), OBJID_CLIENT, Id);
}

void TAccessibility::StateChanged() {
    if (FPending || !FEventMessage || !FTree->Connected()) return;
    FPending = PostMessageW(FTree->WindowOf(akClient), FEventMessage, 0, 0);
}

bool TAccessibility::HandleMessage(UINT Msg) {
    if (!FEventMessage || Msg != FEventMessage) return false;
    FPending = false;
    SendEvents();
    return true;
}

void TAccessibility::Remember() {
    FCell = FTree->CurrentCell();
    FCellName = FCell == NoChild ? "" : FTree->Name(FTree->Element(akTable, FCell));
    FMonth = FTree->Name(FTree->Element(akTable, FTree->FirstCell()));
    FFocusWithin = FTree->FocusWithin();
}

// The grid's children change with the month; the current cell is selected wherever it
// moves, and focused when the grid takes the keys.
void TAccessibility::SendEvents() {
    if (!FTree->Connected() || !FTree->Grid()) return;
    const long OldCell = FCell;
    const std::string OldName = FCellName, OldMonth = FMonth;
    const bool HadFocus = FFocusWithin;
    Remember();
    const long Cell = FCell;
    const bool Reordered = FMonth != OldMonth;
    const bool Moved = Reordered || Cell != OldCell || FCellName != OldName;
    const bool Focus = FFocusWithin && (Moved || !HadFocus);
    // A client hearing an event may do anything, even close the window and so end this
    // object: from here on only the locals and the shared tree are used.
    const std::shared_ptr<TAccessibleTree> Tree = FTree;
    const HWND Grid = Tree->WindowOf(akTable);
    if (Reordered) NotifyWinEvent(EVENT_OBJECT_REORDER, Grid, OBJID_CLIENT, CHILDID_SELF);
    if (Cell == NoChild) return;
    if (Focus && Tree->Connected()) NotifyWinEvent(EVENT_OBJECT_FOCUS, Grid, OBJID_CLIENT, Cell);
    if (Moved && Tree->Connected())
        NotifyWinEvent(EVENT_OBJECT_SELECTION, Grid, OBJID_CLIENT, Cell);
}
