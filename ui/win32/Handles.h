#pragma once
// Owning wrappers for the GDI and kernel handles this program creates: each releases its
// handle in its destructor and can be moved but not copied. A borrowed handle travels as the
// plain handle type, which releases nothing. TSelection puts back what it displaced, so that
// nothing is deleted while it is still selected into a DC.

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

template <typename THandle, typename TTraits> class TOwnedHandle {
public:
    TOwnedHandle() = default;
    explicit TOwnedHandle(THandle Handle) : FHandle(Handle) {
        if (*this) TTraits::Adopted();
    }
    TOwnedHandle(TOwnedHandle&& Other) noexcept : FHandle(std::exchange(Other.FHandle, nullptr)) {}
    TOwnedHandle& operator=(TOwnedHandle&& Other) noexcept {
        if (this != &Other) {
            Reset();
            FHandle = std::exchange(Other.FHandle, nullptr);
        }
        return *this;
    }
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;
    ~TOwnedHandle() { Reset(); }

    THandle Get() const { return FHandle; }
    explicit operator bool() const { return TTraits::IsValid(FHandle); }
    void Reset() {
        if (*this) TTraits::Release(FHandle);
        FHandle = nullptr;
    }

private:
    THandle FHandle = nullptr;
};

struct TGdiObjectTraits {
    static bool IsValid(HGDIOBJ Handle) { return Handle != nullptr; }
    static void Adopted() { ++Detail::GdiLiveCount; }
    static void Release(HGDIOBJ Handle) {
        DeleteObject(Handle);
        --Detail::GdiLiveCount;
    }
};

struct TMemoryDCTraits {
    static bool IsValid(HDC Handle) { return Handle != nullptr; }
    static void Adopted() { ++Detail::GdiLiveCount; }
    static void Release(HDC Handle) {
        DeleteDC(Handle);
        --Detail::GdiLiveCount;
    }
};

struct TKernelHandleTraits {
    // Some kernel functions fail with INVALID_HANDLE_VALUE rather than null.
    static bool IsValid(HANDLE Handle) {
        return Handle != nullptr && Handle != INVALID_HANDLE_VALUE;
    }
    static void Adopted() {}
    static void Release(HANDLE Handle) { CloseHandle(Handle); }
};

template <typename THandle> using TGdiObject = TOwnedHandle<THandle, TGdiObjectTraits>;
using TOwnedFont = TGdiObject<HFONT>;
using TOwnedBrush = TGdiObject<HBRUSH>;
using TOwnedBitmap = TGdiObject<HBITMAP>;
using TMemoryDC = TOwnedHandle<HDC, TMemoryDCTraits>; // from CreateCompatibleDC
using TKernelHandle = TOwnedHandle<HANDLE, TKernelHandleTraits>;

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
