#pragma once
// The GDI objects, memory DCs and the screen's DC in the one owning wrapper (TOwnedHandle),
// the GDI ones counted while they live; and the scopes of a DC: TSelection puts back what it
// displaced, so that nothing is deleted while it is still selected into a DC.

#include "common/Handle_win.h"
#include "ui/win32/Win32.h"

#include <atomic>
#include <utility>

namespace Detail {
// Wine's GetGuiResources reports no GDI objects, so leak checks count ours here.
inline std::atomic<int> GdiLiveCount{0};
} // namespace Detail

// GDI objects and memory DCs held by the wrappers below and not yet released.
inline int GdiLiveObjects() {
    return Detail::GdiLiveCount.load();
}

struct TGdiObjectTraits {
    static bool IsValid(HGDIOBJ Handle) { return Handle != nullptr; }
    static void Adopted() { ++Detail::GdiLiveCount; }
    static bool Release(HGDIOBJ Handle) {
        --Detail::GdiLiveCount;
        return DeleteObject(Handle);
    }
};

struct TMemoryDCTraits {
    static bool IsValid(HDC Handle) { return Handle != nullptr; }
    static void Adopted() { ++Detail::GdiLiveCount; }
    static bool Release(HDC Handle) {
        --Detail::GdiLiveCount;
        return DeleteDC(Handle);
    }
};

// The screen's DC, from GetDC(nullptr): given back, not deleted.
struct TScreenDCTraits {
    static bool IsValid(HDC Handle) { return Handle != nullptr; }
    static void Adopted() {}
    static bool Release(HDC Handle) { return ReleaseDC(nullptr, Handle); }
};

template <typename THandle> using TGdiObject = TOwnedHandle<THandle, TGdiObjectTraits>;
using TOwnedFont = TGdiObject<HFONT>;
using TOwnedBrush = TGdiObject<HBRUSH>;
using TOwnedBitmap = TGdiObject<HBITMAP>;
using TMemoryDC = TOwnedHandle<HDC, TMemoryDCTraits>; // from CreateCompatibleDC
using TScreenDC = TOwnedHandle<HDC, TScreenDCTraits>; // from GetDC(nullptr)

// Selects an object into a DC for the life of the scope. Later Selects may swap in other
// objects; the end always brings back the one that was there before the first.
class TSelection {
public:
    TSelection() = default;
    TSelection(HDC DC, HGDIOBJ Object) : FDC(DC), FOriginal(SelectObject(DC, Object)) {}
    TSelection(TSelection&& Other) noexcept
        : FDC(std::exchange(Other.FDC, nullptr)),
          FOriginal(std::exchange(Other.FOriginal, nullptr)) {}
    TSelection& operator=(TSelection&& Other) noexcept {
        if (this != &Other) {
            Restore();
            FDC = std::exchange(Other.FDC, nullptr);
            FOriginal = std::exchange(Other.FOriginal, nullptr);
        }
        return *this;
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;
    ~TSelection() { Restore(); }

    explicit operator bool() const { return FDC != nullptr; }
    void Select(HGDIOBJ Object) { SelectObject(FDC, Object); }
    void Restore() {
        if (FDC && FOriginal) SelectObject(FDC, FOriginal);
        FDC = nullptr;
        FOriginal = nullptr;
    }

private:
    HDC FDC = nullptr;
    HGDIOBJ FOriginal = nullptr;
};

// BeginPaint and its EndPaint: the paint DC goes back even when drawing throws, and the
// update region is validated, so a failed paint is not asked for again at once.
class TPaintScope {
public:
    explicit TPaintScope(HWND Window) : FWindow(Window), FDC(BeginPaint(Window, &FPaint)) {}
    ~TPaintScope() { EndPaint(FWindow, &FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    HDC DC() const { return FDC; }
    const RECT& Area() const { return FPaint.rcPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDC;
};

// Saves a borrowed DC's attributes (colours, modes, selections) and restores them at the
// end, so that drawing on someone else's DC leaves it as it was found.
class TSavedDC {
public:
    TSavedDC() = default;
    explicit TSavedDC(HDC DC) : FDC(DC), FLevel(SaveDC(DC)) {}
    TSavedDC(TSavedDC&& Other) noexcept
        : FDC(std::exchange(Other.FDC, nullptr)), FLevel(std::exchange(Other.FLevel, 0)) {}
    TSavedDC& operator=(TSavedDC&& Other) noexcept {
        if (this != &Other) {
            Restore();
            FDC = std::exchange(Other.FDC, nullptr);
            FLevel = std::exchange(Other.FLevel, 0);
        }
        return *this;
    }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;
    ~TSavedDC() { Restore(); }

    void Restore() {
        if (FDC && FLevel > 0) RestoreDC(FDC, FLevel);
        FDC = nullptr;
        FLevel = 0;
    }

private:
    HDC FDC = nullptr;
    int FLevel = 0;
};
