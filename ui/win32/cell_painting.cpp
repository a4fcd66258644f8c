#include "cell_painting.hpp"

#include "looks.hpp"
#include "text.hpp"

#include <string>
#include <string_view>

namespace quibel::win32 {
namespace {

constexpr wchar_t group_gap = L'\u202F';

std::size_t cut_of(const rechenweg::Look& look) {
    return (look.bold ? 1U : 0U) + (look.underline ? 2U : 0U);
}

// Each run of the text between group gaps, with the gaps that follow it.
template <typename Run>
void for_each_run(const std::wstring& text, Run run) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t gap = text.find(group_gap, start);
        const std::size_t end = gap == std::wstring::npos ? text.size() : gap;
        run(std::wstring_view(text).substr(start, end - start), gap != std::wstring::npos);
        if (gap == std::wstring::npos) {
            return;
        }
        start = gap + 1;
    }
}

int run_width(HDC dc, std::wstring_view run) {
    SIZE size{};
    GetTextExtentPoint32W(dc, run.data(), static_cast<int>(run.size()), &size);
    return static_cast<int>(size.cx);
}

// The list view's own scheme: the selection in the highlight colours while the list has the
// focus, in the button face's while it has not.
struct RowPaint {
    COLORREF background;
    COLORREF text;
    bool selected;
};
RowPaint row_paint(HWND list, int item, bool highlighted) {
    if (ListView_GetItemState(list, item, LVIS_SELECTED) == 0) {
        return {highlighted ? colour_of(rechenweg::highlight_background)
                            : GetSysColor(COLOR_WINDOW),
                GetSysColor(COLOR_WINDOWTEXT), false};
    }
    return GetFocus() == list
               ? RowPaint{GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT), true}
               : RowPaint{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT), true};
}

} // namespace

COLORREF colour_of(rechenweg::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

PartFonts::PartFonts(const LOGFONTW& plain) {
    for (std::size_t cut = 0; cut < fonts_.size(); ++cut) {
        LOGFONTW font = plain;
        font.lfWeight = (cut & 1U) != 0 ? FW_BOLD : plain.lfWeight;
        font.lfUnderline = (cut & 2U) != 0 ? TRUE : FALSE;
        fonts_[cut] = unique_font(CreateFontIndirectW(&font));
    }
}

HFONT PartFonts::font(const rechenweg::Look& look) const {
    return fonts_[cut_of(look)].get();
}

int PartFonts::gap_width(HDC dc) const {
    const Selected selected(dc, plain());
    return std::max(run_width(dc, L"0") / 2, 1);
}

int parts_width(HDC dc, const rechenweg::Parts& parts, const PartFonts& fonts) {
    const int gap = fonts.gap_width(dc);
    int width = 0;
    for (const rechenweg::Part& part : parts) {
        const Selected font(dc, fonts.font(rechenweg::look_of(part.style)));
        width += part.gap_before ? gap : 0;
        for_each_run(widen(part.text), [&](std::wstring_view run, bool gap_follows) {
            width += run_width(dc, run) + (gap_follows ? gap : 0);
        });
    }
    return width;
}

void paint_parts(HDC dc, RECT room, const rechenweg::Parts& parts, const PartFonts& fonts,
                 PartsPaint paint) {
    const int gap = fonts.gap_width(dc);
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    int left = room.left;
    for (const rechenweg::Part& part : parts) {
        const rechenweg::Look look = rechenweg::look_of(part.style);
        const Selected font(dc, fonts.font(look));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        const int top = room.top + (room.bottom - room.top - metrics.tmHeight) / 2;
        SetTextColor(dc, look.colour && !paint.selected ? colour_of(*look.colour) : paint.text);
        left += part.gap_before ? gap : 0; // a new group of three digits
        for_each_run(widen(part.text), [&](std::wstring_view run, bool gap_follows) {
            if (left < room.right) {
                ExtTextOutW(dc, left, top, ETO_CLIPPED, &room, run.data(),
                            static_cast<UINT>(run.size()), nullptr);
            }
            left += run_width(dc, run) + (gap_follows ? gap : 0);
        });
    }
    RestoreDC(dc, saved);
}

LRESULT custom_draw(const NMLVCUSTOMDRAW& draw, const PartsOf& parts_of, const PartFonts& fonts,
                    UINT dpi, const HighlightOf& highlighted) {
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
    const std::size_t row = draw.nmcd.dwItemSpec;
    const auto parts = parts_of(row, static_cast<std::size_t>(draw.iSubItem));
    if (!parts) {
        return CDRF_DODEFAULT;
    }
    HWND list = draw.nmcd.hdr.hwndFrom;
    const int item = static_cast<int>(row);
    RECT cell{};
    ListView_GetSubItemRect(list, item, draw.iSubItem, LVIR_BOUNDS, &cell);
    if (draw.iSubItem == 0) { // the first's bounds are the whole row's
        cell.right = cell.left + ListView_GetColumnWidth(list, 0);
    }
    const RowPaint colours = row_paint(list, item, highlighted && highlighted(row));
    HDC dc = draw.nmcd.hdc;
    const unique_brush background(CreateSolidBrush(colours.background));
    FillRect(dc, &cell, background.get());
    RECT room = cell;
    room.left += scaled(4, dpi); // where the list view starts its own texts
    room.right -= scaled(2, dpi);
    paint_parts(dc, room, *parts, fonts, {colours.text, colours.selected});
    return CDRF_SKIPDEFAULT;
}

} // namespace quibel::win32
