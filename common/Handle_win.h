#pragma once
// The owning wrapper for every handle this program creates: it releases its handle in its
// destructor and can be moved but not copied. A borrowed handle travels as the plain handle
// type, which releases nothing. Each kind of handle says in its traits what is valid, how it
// is released and whether it is counted (ui/win32/Handles.h counts the GDI objects).

#include "common/Windows_win.h"

#include <utility>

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
    // Releases the handle now; false when the system refused, as a file's close may when
    // its last writes fail.
    bool Reset() {
        const bool Released = !*this || TTraits::Release(FHandle);
        FHandle = nullptr;
        return Released;
    }

private:
    THandle FHandle = nullptr;
};

struct TKernelHandleTraits {
    // Some kernel functions fail with INVALID_HANDLE_VALUE rather than null.
    static bool IsValid(HANDLE Handle) {
        return Handle != nullptr && Handle != INVALID_HANDLE_VALUE;
    }
    static void Adopted() {}
    static bool Release(HANDLE Handle) { return CloseHandle(Handle); }
};

using TKernelHandle = TOwnedHandle<HANDLE, TKernelHandleTraits>;
