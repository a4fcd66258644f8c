#include "cell_painting.hpp"

#include "gdi.hpp"
#include "looks.hpp"
#include "text.hpp"

#include <string_view>

namespace quibel::win32 {
namespace {

// The list view's own scheme: the selection in the highlight colours while the list has the
// focus, in the button face's while it has not.
struct RowPaint {
    int background;
    int text;
};
RowPaint row_paint(HWND list, int item) {
    if (ListView_GetItemState(list, item, LVIS_SELECTED) == 0) {
        return {COLOR_WINDOW, COLOR_WINDOWTEXT};
    }
    return GetFocus() == list ? RowPaint{COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT}
                              : RowPaint{COLOR_BTNFACE, COLOR_BTNTEXT};
}

void paint(const NMLVCUSTOMDRAW& draw, const std::vector<Piece>& pieces, CellFonts fonts,
           UINT dpi) {
    HWND list = draw.nmcd.hdr.hwndFrom;
    const int item = static_cast<int>(draw.nmcd.dwItemSpec);
    RECT cell{};
    ListView_GetSubItemRect(list, item, draw.iSubItem, LVIR_LABEL, &cell);
    const RowPaint colours = row_paint(list, item);
    const bool selected = colours.background != COLOR_WINDOW;
    HDC dc = draw.nmcd.hdc;
    const int saved = SaveDC(dc);
    FillRect(dc, &cell, GetSysColorBrush(colours.background));
    SetBkMode(dc, TRANSPARENT);
    RECT room = cell;
    room.left += scaled(6, dpi); // where the list view starts its own texts
    for (const Piece& piece : pieces) {
        const Selected font(dc, piece.marked ? fonts.marked : fonts.plain);
        // Colours on the selection's background would be unreadable: it keeps only the bold.
        SetTextColor(dc, piece.colour && !selected ? *piece.colour : GetSysColor(colours.text));
        const int length = static_cast<int>(piece.text.size());
        DrawTextW(dc, piece.text.c_str(), length, &room, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SIZE size{};
        GetTextExtentPoint32W(dc, piece.text.c_str(), length, &size);
        room.left += size.cx;
        if (room.left >= room.right) {
            break;
        }
    }
    RestoreDC(dc, saved);
}

} // namespace

std::vector<Piece> marked_pieces(const std::string& utf8, std::size_t marked_from) {
    if (marked_from >= utf8.size()) {
        return {};
    }
    const std::string_view text = utf8;
    return {{widen(text.substr(0, marked_from)), std::nullopt},
            {widen(text.substr(marked_from)), departing_colour, true}};
}

LRESULT custom_draw(const NMLVCUSTOMDRAW& draw, const PiecesOf& pieces_of, CellFonts fonts,
                    UINT dpi) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        break;
    default:
        return CDRF_DODEFAULT;
    }
    if (draw.iSubItem < 0) {
        return CDRF_DODEFAULT;
    }
    const auto pieces = pieces_of(draw.nmcd.dwItemSpec, static_cast<std::size_t>(draw.iSubItem));
    if (pieces.empty()) {
        return CDRF_DODEFAULT;
    }
    paint(draw, pieces, fonts, dpi);
    return CDRF_SKIPDEFAULT;
}

} // namespace quibel::win32
