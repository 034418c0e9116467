#pragma once
// A window for a grid in tests: it counts repaint requests and holds the focus and the
// keyboard-cue flags.

#include "ui/Grid.h"

#include <vector>

class TFakeHost : public TGridHost {
public:
    void InvalidateRect(const TRect& Rect) override { Invalidated.push_back(Rect); }
    void SetFocus() override { HasFocus = true; }
    bool Focused() const override { return HasFocus; }
    bool ShowsFocus() const override { return Cues; }

    std::vector<TRect> Invalidated;
    bool HasFocus = false;
    bool Cues = false; // the keyboard was used
};
