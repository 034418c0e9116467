// The window follows the system's look: high contrast, the dark app mode or the light look,
// read at creation and again whenever the system says that one of them changed.

#include "app/velmo_form.h"

namespace {

// The face's colours for a windowless control and all under it; the grid's window paints
// itself from the calendar.
void UseFaceColors(TControl& Control, const TLookColors& Colors) {
    if (Control.IsWindowed()) return;
    Control.Color = Colors.Face;
    Control.Font.Color = Colors.FaceText;
    Control.EdgeLight = Colors.EdgeLight;
    Control.EdgeShadow = Colors.EdgeShadow;
    for (TControl* Child : Control.Children())
        UseFaceColors(*Child, Colors);
}

} // namespace

void TVelmoForm::FollowSystemLook() {
    const bool HighContrast = SystemLook.HighContrast && SystemLook.HighContrast();
    const bool Dark = SystemLook.AppMode && SystemLook.AppMode() == TAppMode::Dark;
    FLook = ChooseLook(HighContrast, Dark);
    UseFaceColors(*this, LookColors(FLook));
    UseCalendarColors(Calendar, FLook);
    PreferDarkMenus(Handle(), FLook == lkDark);
    // System colours may have changed under unchanged settings: everything is drawn again.
    Invalidate();
    CalendarWindow.InvalidateRect({0, 0, 1 << 15, 1 << 15});
}
