#pragma once
// A screen reader's side of the accessible objects, for tests: oleacc and oleaut32 are loaded
// only when a test first asks, so that a test can see that the program itself loads neither
// before a client comes. Texts come back as UTF-8, child ids as plain numbers.

#include "ui/win32/Utf.h"
#include "ui/win32/Win32.h"

#include <oleacc.h>

#include <string>

class TAccessibleClient {
public:
    // The client area's object of a window; null when there is none.
    IAccessible* Window(HWND Window) const {
        Load();
        IAccessible* Object = nullptr;
        FromWindow(Window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                   reinterpret_cast<void**>(&Object));
        return Object;
    }
    // The object that an event names, and the child within it.
    IAccessible* Event(HWND Window, LONG Object, LONG Child, long& ChildId) const {
        Load();
        IAccessible* Found = nullptr;
        VARIANT Id{};
        if (FromEvent(Window, Object, Child, &Found, &Id) != S_OK) return nullptr;
        ChildId = Id.vt == VT_I4 ? Id.lVal : CHILDID_SELF;
        return Found;
    }
    // The object in an answer to WM_GETOBJECT, which holds a reference until taken.
    IAccessible* FromAnswer(LRESULT Answer, WPARAM WParam) const {
        Load();
        IAccessible* Object = nullptr;
        FromLresult(Answer, __uuidof(IAccessible), WParam, reinterpret_cast<void**>(&Object));
        return Object;
    }

    static VARIANT Child(long Id) {
        VARIANT V{};
        V.vt = VT_I4;
        V.lVal = Id;
        return V;
    }
    // A text of an element, "" when it has none; "<error>" when the call failed.
    std::string Text(IAccessible* Object, long Id,
                     HRESULT (STDMETHODCALLTYPE IAccessible::*Get)(VARIANT, BSTR*)) const {
        Load();
        BSTR Value = nullptr;
        const HRESULT Result = (Object->*Get)(Child(Id), &Value);
        if (FAILED(Result)) return "<error>";
        const std::string Utf8 = Value ? Narrow(Value) : "";
        if (Value) FreeString(Value);
        return Utf8;
    }
    std::string Name(IAccessible* Object, long Id) const {
        return Text(Object, Id, &IAccessible::get_accName);
    }
    std::string DefaultAction(IAccessible* Object, long Id) const {
        return Text(Object, Id, &IAccessible::get_accDefaultAction);
    }
    long Role(IAccessible* Object, long Id) const {
        return Number(Object, Id, &IAccessible::get_accRole);
    }
    long State(IAccessible* Object, long Id) const {
        return Number(Object, Id, &IAccessible::get_accState);
    }
    RECT Location(IAccessible* Object, long Id) const {
        LONG X = 0, Y = 0, W = 0, H = 0;
        Object->accLocation(&X, &Y, &W, &H, Child(Id));
        return {X, Y, X + W, Y + H};
    }

private:
    void Load() const {
        if (FromWindow) return;
        const HMODULE Oleacc = LoadLibraryW(L"oleacc.dll");
        const HMODULE Oleaut = LoadLibraryW(L"oleaut32.dll");
        FromWindow = Function<decltype(FromWindow)>(Oleacc, "AccessibleObjectFromWindow");
        FromEvent = Function<decltype(FromEvent)>(Oleacc, "AccessibleObjectFromEvent");
        FromLresult = Function<decltype(FromLresult)>(Oleacc, "ObjectFromLresult");
        FreeString = Function<decltype(FreeString)>(Oleaut, "SysFreeString");
    }
    template <typename T> static T Function(HMODULE Module, const char* Name) {
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(Module, Name)));
    }
    static long Number(IAccessible* Object, long Id,
                       HRESULT (STDMETHODCALLTYPE IAccessible::*Get)(VARIANT, VARIANT*)) {
        VARIANT Value{};
        if ((Object->*Get)(Child(Id), &Value) != S_OK || Value.vt != VT_I4) return -1;
        return Value.lVal;
    }

    // Loaded when first used.
    mutable HRESULT(WINAPI* FromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
    mutable HRESULT(WINAPI* FromEvent)(HWND, DWORD, DWORD, IAccessible**, VARIANT*) = nullptr;
    mutable HRESULT(WINAPI* FromLresult)(LRESULT, REFIID, WPARAM, void**) = nullptr;
    mutable void(WINAPI* FreeString)(BSTR) = nullptr;
};

// Releases a COM reference at the end of a scope.
template <typename T> class TReference {
public:
    explicit TReference(T* Object = nullptr) : FObject(Object) {}
    ~TReference() { Reset(); }
    TReference(const TReference&) = delete;
    TReference& operator=(const TReference&) = delete;
    T* operator->() const { return FObject; }
    T* Get() const { return FObject; }
    explicit operator bool() const { return FObject != nullptr; }
    void Reset() {
        if (FObject) FObject->Release();
        FObject = nullptr;
    }

private:
    T* FObject;
};
