#pragma once

// The Rechenweg's cells that show more than their text: the digits of Wert from the first one
// that departs from Dezimal, a comparison's Dezimal that decides otherwise than the machine, and
// the three fields of the bit pattern apart.

#include <quibel/rechenweg.hpp>

#include <vector>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32 {

// The page's colours, each at least 5:1 against white; as float visualisers colour the bits:
// (sign and) exponent green, significand red.
inline constexpr COLORREF departing_colour = RGB(0xc0, 0x00, 0x00);
inline constexpr COLORREF exponent_colour = RGB(0x2e, 0x7d, 0x32);
inline constexpr COLORREF significand_colour = RGB(0xb2, 0x3c, 0x17);

struct CellFonts {
    HFONT plain;
    HFONT marked; // the departing digits, a Dezimal that decides otherwise
};

// The answer to the list view's custom draw notice: the cells above painted here, the others
// left to the list view.
LRESULT custom_draw(const NMLVCUSTOMDRAW&, const rechenweg::Trail&, CellFonts, UINT dpi);

} // namespace quibel::win32
