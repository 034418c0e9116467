#pragma once
// Colours as the controls hold them: 0x00BBGGRR for a plain colour, or 0x80000000 plus a
// system colour index, which stays unresolved until a canvas draws it.

#include <cstdint>

using TColor = int32_t;

constexpr TColor SystemColor(int Index) {
    return static_cast<TColor>(0x80000000u | Index);
}
constexpr bool IsSystemColor(TColor Color) {
    return Color < 0;
}
constexpr int SystemColorIndex(TColor Color) {
    return static_cast<int>(Color & 0xFF);
}
constexpr TColor RGBColor(int R, int G, int B) {
    return R | G << 8 | B << 16;
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
