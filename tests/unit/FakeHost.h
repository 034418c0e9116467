#pragma once
// A window for a grid in tests: it counts repaint requests and holds the focus flag.

#include "ui/Grid.h"

#include <vector>

class TFakeHost : public TGridHost {
public:
    void InvalidateRect(const TRect& Rect) override { Invalidated.push_back(Rect); }
    void SetFocus() override { HasFocus = true; }
    bool Focused() const override { return HasFocus; }

    std::vector<TRect> Invalidated;
    bool HasFocus = false;
};
