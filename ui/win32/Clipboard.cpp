#include "ui/win32/Clipboard.h"

#include "common/Exception.h"

#include <cstring>

namespace {

// The text in movable memory, freed unless the clipboard took it.
class TGlobalText {
public:
    explicit TGlobalText(const std::wstring& Text) {
        const size_t Bytes = (Text.size() + 1) * sizeof(wchar_t);
        FMemory = GlobalAlloc(GMEM_MOVEABLE, Bytes);
        void* Target = FMemory ? GlobalLock(FMemory) : nullptr;
        if (!Target) throw Exception("クリップボードに渡すメモリが足りません。");
        std::memcpy(Target, Text.c_str(), Bytes);
        GlobalUnlock(FMemory);
    }
    ~TGlobalText() {
        if (FMemory) GlobalFree(FMemory);
    }
    TGlobalText(const TGlobalText&) = delete;
    TGlobalText& operator=(const TGlobalText&) = delete;
    HGLOBAL Get() const { return FMemory; }
    void HandedOver() { FMemory = nullptr; }

private:
    HGLOBAL FMemory = nullptr;
};

// Holds the clipboard open for one write and closes it whatever happens.
class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND Owner) {
        constexpr int Tries = 6;
        constexpr DWORD Pause = 50; // ms between tries: at most 250 ms in all
        for (int I = 0; I < Tries && !FOpen; ++I) {
            if (I > 0) Sleep(Pause);
            FOpen = OpenClipboard(Owner) != FALSE;
        }
    }
    ~TOpenClipboard() {
        if (FOpen) CloseClipboard();
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
    bool IsOpen() const { return FOpen; }

private:
    bool FOpen = false;
};

} // namespace

void SetClipboardText(HWND Owner, const std::wstring& Text) {
    TGlobalText Memory(Text);
    const TOpenClipboard Clipboard(Owner);
    if (!Clipboard.IsOpen())
        throw Exception("クリップボードは他のプログラムが使用中のため、コピーできませんでした。");
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, Memory.Get()))
        throw Exception("クリップボードに書き込めませんでした。");
    Memory.HandedOver(); // the clipboard owns it now
}
