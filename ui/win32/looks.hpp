#pragma once

// The layout table's fonts and colours as GDI objects at one pixel density.

#include "gdi.hpp"

#include <quibel/layout.hpp>

#include <utility>
#include <vector>
#include <windows.h>

namespace quibel::win32 {

// A value at 96 dpi scaled to `dpi`.
int scaled(int value, UINT dpi);
RECT scaled(const layout::Rect&, UINT dpi);

// Every face the table names, at the table's character heights scaled to one dpi.
class Fonts {
public:
    explicit Fonts(UINT dpi);
    HFONT font(const layout::FontLook&) const; // one of the table's looks

private:
    std::vector<std::pair<layout::FontLook, unique_font>> fonts_;
};

COLORREF colour_of(const layout::Paint&);

// Brushes for every paint of the table: the system's own for its colours, made once for RGB.
class Brushes {
public:
    HBRUSH brush(const layout::Paint&) const;

private:
    mutable std::vector<std::pair<layout::Rgb, unique_brush>> made_;
};

} // namespace quibel::win32
