#pragma once

// List view cells that show more than their text: parts of a cell in colours of their own, the
// marked parts also in bold, so that the marking does not rest on colour alone.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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
    HFONT marked; // bold: departing digits, a decision that differs
};

struct Piece {
    std::wstring text;
    std::optional<COLORREF> colour; // none: the row's own text colour
    bool marked = false;
};

// The cell's text up to `marked_from` plain, from there in the departing colour and bold; the
// whole text plain where marked_from lies beyond it.
std::vector<Piece> marked_pieces(const std::string& utf8, std::size_t marked_from);

// A cell's pieces by row and column; none: the list view paints it itself.
using PiecesOf = std::function<std::vector<Piece>(std::size_t row, std::size_t column)>;

// The answer to a list view's custom draw notice: the cells with pieces painted here, the others
// left to the list view.
LRESULT custom_draw(const NMLVCUSTOMDRAW&, const PiecesOf&, CellFonts, UINT dpi);

} // namespace quibel::win32
