// The COM side of the accessible objects: IAccessible over the tree, with VARIANT child ids,
// BSTR texts and the references counted. Each method checks first that the window still
// exists, and no exception leaves a method.

#include "ui/win32/Accessible.h"
#include "ui/win32/AccessibleTree.h"
#include "ui/win32/SystemLibrary.h"
#include "ui/win32/Utf.h"

#include <atomic>

namespace {

// Counts objects rather than references: the constructor raises it and the destructor lowers it,
// so an object with three references still counts once.
std::atomic<int> LiveObjects{0};

void Empty(BSTR* Out) {
    *Out = nullptr;
}
// Only the type tag is written and nothing is freed. A caller's out VARIANT may arrive
// uninitialised, and clearing it with VariantClear could release a garbage pointer.
void Empty(VARIANT* Out) {
    Out->vt = VT_EMPTY;
}
void Empty(IDispatch** Out) {
    *Out = nullptr;
}
void Empty(LONG* Out) {
    *Out = 0;
}

// The out parameter cleared, then the body, once the tree is known to be connected.
template <typename TOut, typename TBody>
HRESULT Guarded(const TAccessibleTree& Tree, TOut* Out, TBody&& Body) {
    // The order matters: Empty writes through Out, so null is refused first, and Out is cleared
    // before the connection test so that a caller told CO_E_OBJNOTCONNECTED still finds an empty
    // result.
    if (!Out) return E_POINTER;
    Empty(Out);
    if (!Tree.Connected()) return CO_E_OBJNOTCONNECTED;
    try {
        return Body();
    } catch (...) {
        // The body may have thrown with Out half filled: get_accRole, for one, sets vt before it
        // asks the tree. Clearing it again keeps a failed call from looking like an answer. Empty
        // releases nothing, so a body must not throw once it has stored a reference or a BSTR.
        Empty(Out);
        return E_FAIL;
    }
}

// Reads a child id from the integer forms accepted here, and takes an empty VARIANT as the object
// itself. For any other type, VT_DISPATCH included, Id is left unset, so callers must test the
// result before they read it.
bool ChildId(const VARIANT& Child, long& Id) {
    switch (Child.vt) {
    case VT_EMPTY:
        Id = CHILDID_SELF;
        return true;
    case VT_I4:
        Id = Child.lVal;
        return true;
    case VT_I2:
        Id = Child.iVal;
        return true;
    default:
        return false;
    }
}

// Out must already be null, as Guarded leaves it, because an empty value returns S_FALSE without
// writing. The length passed on counts UTF-16 units, not the UTF-8 bytes of Value. The BSTR
// belongs to the caller, who frees it.
HRESULT Text(const std::string& Value, BSTR* Out) {
    if (Value.empty()) return S_FALSE;
    const std::wstring Wide = Widen(Value);
    *Out = ComFunctions().SysAllocStringLen(Wide.data(), static_cast<UINT>(Wide.size()));
    return *Out ? S_OK : E_OUTOFMEMORY;
}

// One object speaks for a whole container, the client area or the table as FKind says, and its
// simple elements are reached by child id through it. The same id therefore means different things
// to the two objects. State lives in the tree; the object adds only its kind and its reference
// count.
class TAccessibleObject final : public IAccessible {
public:
    TAccessibleObject(std::shared_ptr<TAccessibleTree> Tree, TAccessibleKind Kind)
        : FTree(std::move(Tree)), FKind(Kind) {
        ++LiveObjects;
    }
    ~TAccessibleObject() { --LiveObjects; }
    TAccessibleObject(const TAccessibleObject&) = delete;
    TAccessibleObject& operator=(const TAccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Out) override {
        if (!Out) return E_POINTER;
        *Out = nullptr;
        // The three interfaces form a single inheritance chain, so one pointer serves for each of
        // them. The reference added below is the caller's to release.
        if (Iid != __uuidof(IUnknown) && Iid != __uuidof(IDispatch) && Iid != __uuidof(IAccessible))
            return E_NOINTERFACE;
        *Out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because FReferences is gone once the object has deleted
        // itself.
        const ULONG Left = --FReferences;
        if (Left == 0) delete this;
        return Left;
    }

    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
        if (!Count) return E_POINTER;
        *Count = 0;
        return FTree->Connected() ? S_OK : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** Info) override {
        if (Info) *Info = nullptr;
        return FTree->Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return FTree->Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return FTree->Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
        return Guarded(*FTree, Parent, [&]() -> HRESULT {
            if (FKind == akTable) return Dispatch(akClient, Parent);
            // The form's client area belongs to its window, which the system describes.
            const auto FromWindow = ComFunctions().AccessibleObjectFromWindow;
            const HRESULT Result =
                FromWindow(FTree->WindowOf(akClient), static_cast<DWORD>(OBJID_WINDOW),
                           __uuidof(IDispatch), reinterpret_cast<void**>(Parent));
            // A failed lookup is reported as having no parent, not as an error.
            return SUCCEEDED(Result) && *Parent ? S_OK : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override {
        return Guarded(*FTree, Count, [&] {
            *Count = FTree->ChildCount(FKind);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Out) override {
        return Guarded(*FTree, Out, [&]() -> HRESULT {
            long Id;
            // CHILDID_SELF is refused too, since an object is not its own child.
            if (!ChildId(Child, Id) || Id == CHILDID_SELF) return E_INVALIDARG;
            const TElement E = FTree->Element(FKind, Id);
            if (E.Kind == ekNone) return E_INVALIDARG;
            // The grid is an object of its own; every other child is a simple element.
            return FKind == akClient && E.Kind == ekTable ? Dispatch(akTable, Out) : S_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Out) override {
        return Query(Child, Out, [&](const TElement& E) { return Text(FTree->Name(E), Out); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Out) override {
        return Query(Child, Out, [](const TElement&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Out) override {
        return Query(Child, Out, [](const TElement&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Out) override {
        return Query(Child, Out, [&](const TElement& E) {
            Out->vt = VT_I4;
            Out->lVal = FTree->Role(E);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* Out) override {
        return Query(Child, Out, [&](const TElement& E) {
            Out->vt = VT_I4;
            Out->lVal = FTree->State(E);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Out) override {
        return Query(Child, Out, [](const TElement&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, LONG* Topic) override {
        // Guarded clears only File, so Topic is set here, before any check, and holds -1 even when
        // the call fails. A null Topic is tolerated.
        if (Topic) *Topic = -1;
        return Query(Child, File, [](const TElement&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Out) override {
        return Query(Child, Out, [](const TElement&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Out) override {
        return Guarded(*FTree, Out, [&]() -> HRESULT {
            // The client area passes the question on to the grid object, even when the form's own
            // window holds the focus. The grid answers with its current cell, or with itself when
            // that cell has no name and so no id.
            if (!FTree->FocusWithin()) return S_FALSE;
            if (FKind == akClient) return DispatchIn(akTable, Out);
            const long Cell = FTree->CurrentCell();
            return ChildIn(Cell == NoChild ? CHILDID_SELF : Cell, Out);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Out) override {
        return Guarded(*FTree, Out, [&]() -> HRESULT {
            // Only the table has a selection; the client area answers S_FALSE.
            const long Cell = FKind == akTable ? FTree->CurrentCell() : NoChild;
            return Cell == NoChild ? S_FALSE : ChildIn(Cell, Out);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Out) override {
        return Query(Child, Out,
                     [&](const TElement& E) { return Text(FTree->DefaultAction(E), Out); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT Child) override {
        // The method has no out parameter, so this gives Guarded something to clear. A bad id
        // still yields E_INVALIDARG, while a valid one learns that selecting is not offered.
        VARIANT Unused;
        return Query(Child, &Unused, [](const TElement&) { return DISP_E_MEMBERNOTFOUND; });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height,
                                          VARIANT Child) override {
        // Query checks and clears just the one pointer it is given, so all four are handled here
        // first.
        if (!Left || !Top || !Width || !Height) return E_POINTER;
        *Left = *Top = *Width = *Height = 0;
        return Query(Child, Left, [&](const TElement& E) -> HRESULT {
            RECT R;
            // The tree gives edges, while IAccessible wants an origin and a size: left 100 and
            // right 130 become Left 100 and Width 30.
            if (!FTree->Location(E, R)) return S_FALSE;
            *Left = R.left, *Top = R.top, *Width = R.right - R.left, *Height = R.bottom - R.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG NavDir, VARIANT Start, VARIANT* Out) override {
        return Guarded(*FTree, Out, [&]() -> HRESULT {
            long From;
            // The id is tested first because From is unset when ChildId fails. The range check
            // relies on the NAVDIR constants running without gaps from NAVDIR_UP to
            // NAVDIR_LASTCHILD.
            if (!ChildId(Start, From) || NavDir < NAVDIR_UP || NavDir > NAVDIR_LASTCHILD)
                return E_INVALIDARG;
            // CHILDID_SELF skips this test, so a table without a grid is not refused here;
            // Navigate then counts no children and the answer is S_FALSE.
            if (From != CHILDID_SELF && FTree->Element(FKind, From).Kind == ekNone)
                return E_INVALIDARG;
            return Found(FTree->Navigate(FKind, From, NavDir), Out);
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG X, LONG Y, VARIANT* Out) override {
        // X and Y are screen pixels. A point outside the window's client area gives S_FALSE; one
        // inside that meets no child gives CHILDID_SELF.
        return Guarded(*FTree, Out, [&] { return Found(FTree->HitTest(FKind, {X, Y}), Out); });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
        // On the stack, so that Guarded can still clear it if the action throws after the form has
        // gone.
        VARIANT Unused;
        // The action may close the window: nothing of the tree is touched after it.
        return Query(Child, &Unused, [&](const TElement& E) -> HRESULT {
            if (E.Kind != ekButton) return DISP_E_MEMBERNOTFOUND;
            // E_FAIL means that the button is disabled or has no action to run.
            return FTree->DoDefaultAction(E) ? S_OK : E_FAIL;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override {
        return FTree->Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override {
        return FTree->Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
    }

private:
    // A question about one element: an id that names nothing is an invalid argument.
    template <typename TOut, typename TBody>
    HRESULT Query(const VARIANT& Child, TOut* Out, TBody&& Body) {
        // The element is looked up afresh for each call, since its control pointer is good only
        // while the controls stay as they are. Body runs with an element that exists and need not
        // test for ekNone.
        return Guarded(*FTree, Out, [&]() -> HRESULT {
            long Id;
            if (!ChildId(Child, Id)) return E_INVALIDARG;
            const TElement E = FTree->Element(FKind, Id);
            return E.Kind == ekNone ? E_INVALIDARG : Body(E);
        });
    }
    // Hands out one of the tree's two objects with a reference added for the receiver. The
    // pointers in the tree are plain and add none of their own.
    HRESULT Dispatch(TAccessibleKind Kind, IDispatch** Out) const {
        IAccessible* Object = FTree->Objects[Kind];
        if (!Object) return S_FALSE;
        Object->AddRef();
        *Out = Object;
        return S_OK;
    }
    HRESULT DispatchIn(TAccessibleKind Kind, VARIANT* Out) const {
        IDispatch* Object = nullptr;
        const HRESULT Result = Dispatch(Kind, &Object);
        if (Result != S_OK) return Result;
        // The tag is set only once there is an object, so a refusal leaves the VARIANT empty. The
        // reference that Dispatch added moves into the VARIANT, and the client gives it back by
        // clearing it.
        Out->vt = VT_DISPATCH;
        Out->pdispVal = Object;
        return S_OK;
    }
    static HRESULT ChildIn(long Id, VARIANT* Out) {
        Out->vt = VT_I4;
        Out->lVal = Id;
        return S_OK;
    }
    // A child found by navigation or at a point: the grid from the client area as its own
    // object, any other as its id.
    HRESULT Found(long Id, VARIANT* Out) const {
        // NoChild has to be sorted out first: it means nothing was found, whereas CHILDID_SELF is
        // a real answer and goes out as an id.
        if (Id == NoChild) return S_FALSE;
        if (FKind == akClient && Id != CHILDID_SELF && FTree->Element(FKind, Id).Kind == ekTable)
            return DispatchIn(akTable, Out);
        return ChildIn(Id, Out);
    }

    // Shared, so that an object a client still holds after the window has gone can ask the tree
    // whether it is connected.
    std::shared_ptr<TAccessibleTree> FTree;
    const TAccessibleKind FKind;
    // Starts at one: that reference belongs to whoever called NewAccessibleObject, and
    // TAccessibility's destructor gives it back.
    std::atomic<ULONG> FReferences{1};
};

} // namespace

IAccessible* NewAccessibleObject(std::shared_ptr<TAccessibleTree> Tree, TAccessibleKind Kind) {
    return new TAccessibleObject(std::move(Tree), Kind);
}

int LiveAccessibleObjects() {
    return LiveObjects.load();
}

const TComFunctions& ComFunctions() {
    // Runs once, on the first call, and that call is what loads the libraries. The thread that
    // makes it is the one whose apartment is set up, so the first call must come from the window's
    // thread.
    static const TComFunctions Functions = [] {
        TComFunctions F;
        using TCoInitializeEx = HRESULT(WINAPI*)(LPVOID, DWORD);
        const auto CoInitializeEx = SystemFunction<TCoInitializeEx>(L"ole32.dll", "CoInitializeEx");
        F.SysAllocStringLen =
            SystemFunction<decltype(F.SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
        F.LresultFromObject =
            SystemFunction<decltype(F.LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        F.AccessibleObjectFromWindow = SystemFunction<decltype(F.AccessibleObjectFromWindow)>(
            L"oleacc.dll", "AccessibleObjectFromWindow");
        // The window's thread joins a single-threaded apartment once, for the life of the
        // process; an apartment it already has is kept.
        F.Ready = CoInitializeEx && F.SysAllocStringLen && F.LresultFromObject &&
                  F.AccessibleObjectFromWindow;
        // Skipped when a function is missing, as no objects are made then. The result is ignored
        // because a thread already in another kind of apartment gets an error and keeps what it
        // has.
        if (F.Ready) CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return F;
    }();
    return Functions;
}
