// What a full paint of the 7 x 7 calendar costs through GDI, painted as the grid's window
// paints it (a fresh canvas on the DC, the window's font cache, a bitmap per cell) into a
// 32-bit DIB section. Prints microseconds per paint, the median of five batches, and the
// live GDI objects before and after; it passes or fails nothing.
// Usage: gdi_paint_bench [paints per batch, 2000 by default]

#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Handles.h"

#include "calendar/CalendarLook.h"
#include "calendar/GridCalendar.h"
#include "holiday/JpnHoliday.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The off-screen target: a top-down 32-bit DIB section selected into a memory DC.
class TDibTarget {
public:
    TDibTarget(int Width, int Height) {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        void* Bits = nullptr;
        FBitmap = TOwnedBitmap(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
        FSelection = TSelection(FDC.Get(), FBitmap.Get());
    }
    HDC DC() const { return FDC.Get(); }

private:
    TMemoryDC FDC{CreateCompatibleDC(nullptr)};
    TOwnedBitmap FBitmap;
    TSelection FSelection;
};

// The settings that the main window gives its calendar, at 96 dpi.
void UseMainWindowSettings(TGridCalendar& Cal, TJpnHoliday& Holidays) {
    UseCalendarLook(Cal);
    Cal.SetBounds(211, 177);
    Holidays.SetMonth(Cal.Year(), Cal.Month());
    Cal.OnCheckHoliday = [&Holidays](bool& IsHoliday, int, int, int ADay) {
        IsHoliday = Holidays.IsHoliday(ADay);
    };
}

DWORD GuiObjects() {
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}

} // namespace

int main(int argc, char** argv) {
    const int PerBatch = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    constexpr int WarmUp = 200;

    const int LiveBefore = GdiLiveObjects();
    const DWORD GuiBefore = GuiObjects();
    {
        TGridCalendar Cal(nullptr);
        TJpnHoliday Holidays;
        UseMainWindowSettings(Cal, Holidays);
        TDibTarget Target(Cal.ClientWidth(), Cal.ClientHeight());
        const auto Fonts = std::make_shared<TGdiFontCache>();
        const TRect All{0, 0, Cal.ClientWidth(), Cal.ClientHeight()};
        const auto PaintOnce = [&] {
            TGdiCanvas Canvas(Target.DC(), Fonts);
            Cal.Paint(Canvas, All);
        };

        for (int I = 0; I < WarmUp; ++I)
            PaintOnce();
        GdiFlush();
        std::printf("live GDI objects: %d before, %d after the warm-up (the target's DC and "
                    "bitmap, one font)\n",
                    LiveBefore, GdiLiveObjects());

        std::array<double, 5> Micros{};
        for (double& Batch : Micros) {
            const auto Start = std::chrono::steady_clock::now();
            for (int I = 0; I < PerBatch; ++I)
                PaintOnce();
            GdiFlush(); // the batch is done only when GDI has drawn it
            const std::chrono::duration<double, std::micro> Took =
                std::chrono::steady_clock::now() - Start;
            Batch = Took.count() / PerBatch;
        }
        std::sort(Micros.begin(), Micros.end());
        std::printf("full paint, 49 cells, %d x %d: %.1f us median (batches of %d: %.1f .. %.1f "
                    "us), %.2f us per cell\n",
                    Cal.ClientWidth(), Cal.ClientHeight(), Micros[2], PerBatch, Micros.front(),
                    Micros.back(), Micros[2] / 49);
        std::printf("live GDI objects after %d paints: %d\n", WarmUp + 5 * PerBatch,
                    GdiLiveObjects());
    }
    std::printf("live GDI objects at the end: %d (before: %d)\n", GdiLiveObjects(), LiveBefore);
    std::printf("GetGuiResources GDI objects: %lu before, %lu at the end (0 means not reported)\n",
                static_cast<unsigned long>(GuiBefore), static_cast<unsigned long>(GuiObjects()));
    return 0;
}
