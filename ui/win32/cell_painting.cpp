#include "cell_painting.hpp"

#include "looks.hpp"
#include "text.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quibel::win32 {
namespace {

std::size_t cut_of(const rechenweg::Look& look) {
    return (look.bold ? 1U : 0U) + (look.underline ? 2U : 0U);
}

// Neighbouring parts of one style in a monospaced face, set as one text: each character's
// advance, a part's group gap added to the advance before it, and where each part lies, for its
// own underline (a gap stays clear of it). One call paints a run, where a call for each group of
// three digits would cost most of a cell's painting. A proportional face places its characters
// finer than whole pixels, so there each part is a run of its own that the face sets itself.
struct StyledRun {
    rechenweg::Look look;
    int left = 0; // from where the parts start
    std::wstring text;
    std::vector<INT> advances;
    std::vector<std::pair<int, int>> spans; // each part's left and right
};

struct SetParts {
    std::vector<StyledRun> runs;
    int width = 0;
};

SetParts set_parts(HDC dc, const rechenweg::Parts& parts, const PartFonts& fonts) {
    const int gap = fonts.gap_width(dc);
    SetParts set;
    int x = 0;
    for (auto first = parts.begin(); first != parts.end();) {
        const rechenweg::Style style = first->style;
        StyledRun run{rechenweg::look_of(style), x, {}, {}, {}};
        const bool joined = fonts.metrics(dc, run.look).monospaced;
        for (; first != parts.end() && first->style == style && (joined || run.spans.empty());
             ++first) {
            if (first->gap_before) {
                if (run.advances.empty()) {
                    run.left += gap;
                } else {
                    run.advances.back() += gap;
                }
                x += gap;
            }
            const int part_left = x;
            const std::wstring text = widen(first->text);
            const std::vector<INT>& ends = fonts.extents(dc, run.look, text);
            for (std::size_t i = 0; i < text.size(); ++i) {
                run.text.push_back(text[i]);
                run.advances.push_back(ends[i] - (i == 0 ? 0 : ends[i - 1]));
                x += run.advances.back();
            }
            run.spans.emplace_back(part_left, x);
        }
        set.runs.push_back(std::move(run));
    }
    set.width = x;
    return set;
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

// Paints parts into one device context, which it keeps ready for text between them: a font or a
// colour is chosen only when it changes, and the context is restored once at the end, as under
// Wine each of these calls costs about what painting a short run of text does.
class PartsPainter {
public:
    PartsPainter(HDC dc, const PartFonts& fonts)
        : dc_(dc)
        , fonts_(fonts)
        , saved_(SaveDC(dc)) {
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SelectObject(dc, GetStockObject(DC_BRUSH));
    }
    ~PartsPainter() { RestoreDC(dc_, saved_); }
    PartsPainter(const PartsPainter&) = delete;
    PartsPainter& operator=(const PartsPainter&) = delete;

    void fill(const RECT& rect, COLORREF colour) {
        SetDCBrushColor(dc_, colour);
        FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

    // Each run's text in its face without the underline, which is drawn under each part alone,
    // so that a group gap stays clear of it; nothing outside the room.
    void paint(RECT room, const rechenweg::Parts& parts, PartsPaint paint) {
        const SetParts set = set_parts(dc_, parts, fonts_);
        for (const StyledRun& run : set.runs) {
            const int left = room.left + run.left;
            if (left >= room.right) {
                break;
            }
            rechenweg::Look face = run.look;
            face.underline = false;
            use_font(fonts_.font(face));
            const PartFonts::Metrics& metrics = fonts_.metrics(dc_, face);
            const int top = room.top + (room.bottom - room.top - metrics.height) / 2;
            const COLORREF colour =
                run.look.colour && !paint.selected ? colour_of(*run.look.colour) : paint.text;
            use_colour(colour);
            ExtTextOutW(dc_, left, top, ETO_CLIPPED, &room, run.text.data(),
                        static_cast<UINT>(run.text.size()),
                        run.spans.size() > 1 ? run.advances.data() : nullptr);
            if (run.look.underline) {
                const int line = top + metrics.ascent + metrics.underline_below;
                for (const auto& [from, to] : run.spans) {
                    RECT under{room.left + from, line, room.left + to,
                               line + metrics.underline_size};
                    IntersectRect(&under, &under, &room);
                    fill(under, colour);
                }
            }
        }
    }

private:
    void use_font(HFONT font) {
        if (font != font_) {
            SelectObject(dc_, font);
            font_ = font;
        }
    }
    void use_colour(COLORREF colour) {
        if (!colour_ || *colour_ != colour) {
            SetTextColor(dc_, colour);
            colour_ = colour;
        }
    }

    HDC dc_;
    const PartFonts& fonts_;
    int saved_;
    HFONT font_ = nullptr;
    std::optional<COLORREF> colour_;
};

RECT cell_rect(HWND list, int item, int column) {
    RECT cell{};
    ListView_GetSubItemRect(list, item, column, LVIR_BOUNDS, &cell);
    if (column == 0) { // the first's bounds are the whole row's
        cell.right = cell.left + ListView_GetColumnWidth(list, 0);
    }
    return cell;
}

// Where a cell's parts go: where the list view starts its own texts, clear of the next cell.
RECT room_of(RECT cell, UINT dpi) {
    cell.left += scaled(4, dpi);
    cell.right -= scaled(2, dpi);
    return cell;
}

// A row whose cells in view all have parts is painted at once: the list view then asks for none
// of its cells, each of which costs it more than painting the cell's text does.
bool painted_row(const NMLVCUSTOMDRAW& draw, const PartsOf& parts_of, const PartFonts& fonts,
                 UINT dpi, const HighlightOf& highlighted) {
    HWND list = draw.nmcd.hdr.hwndFrom;
    HDC dc = draw.nmcd.hdc;
    const std::size_t row = draw.nmcd.dwItemSpec;
    const int item = static_cast<int>(row);
    RECT clip{};
    GetClipBox(dc, &clip);
    std::vector<std::pair<RECT, rechenweg::Parts>> cells;
    for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(list)); ++column) {
        const RECT cell = cell_rect(list, item, column);
        if (cell.right <= clip.left || cell.left >= clip.right) {
            continue;
        }
        auto parts = parts_of(row, static_cast<std::size_t>(column));
        if (!parts) {
            return false;
        }
        cells.emplace_back(cell, std::move(*parts));
    }
    if (cells.empty()) {
        return true;
    }
    const RowPaint colours = row_paint(list, item, highlighted && highlighted(row));
    PartsPainter painter(dc, fonts);
    painter.fill({cells.front().first.left, cells.front().first.top, cells.back().first.right,
                  cells.front().first.bottom},
                 colours.background);
    for (const auto& [cell, parts] : cells) {
        painter.paint(room_of(cell, dpi), parts, {colours.text, colours.selected});
    }
    return true;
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
    return std::max(extents(dc, {}, L"0").front() / 2, 1);
}

const std::vector<INT>& PartFonts::extents(HDC dc, const rechenweg::Look& look,
                                           const std::wstring& text) const {
    auto& texts = measured_[cut_of(look)].texts;
    if (const auto known = texts.find(text); known != texts.end()) {
        return known->second;
    }
    if (texts.size() >= most_texts) {
        texts.clear();
    }
    std::vector<INT> ends(text.size());
    if (!text.empty()) {
        const Selected selected(dc, font(look));
        SIZE size{};
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr,
                              ends.data(), &size);
    }
    return texts.emplace(text, std::move(ends)).first->second;
}

const PartFonts::Metrics& PartFonts::metrics(HDC dc, const rechenweg::Look& look) const {
    auto& metrics = measured_[cut_of(look)].metrics;
    if (!metrics) {
        const Selected selected(dc, font(look));
        OUTLINETEXTMETRICW outline{};
        outline.otmSize = sizeof(outline);
        if (GetOutlineTextMetricsW(dc, sizeof(outline), &outline) != 0) {
            const TEXTMETRICW& text = outline.otmTextMetrics;
            const int size = std::max(static_cast<int>(outline.otmsUnderscoreSize), 1);
            // TMPF_FIXED_PITCH set means a face of varying widths.
            metrics = Metrics{static_cast<int>(text.tmHeight), static_cast<int>(text.tmAscent),
                              -outline.otmsUnderscorePosition - size / 2, size,
                              (text.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0};
        } else {
            TEXTMETRICW text{};
            GetTextMetricsW(dc, &text);
            metrics = Metrics{static_cast<int>(text.tmHeight), static_cast<int>(text.tmAscent),
                              static_cast<int>(text.tmDescent) / 2, 1,
                              (text.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0};
        }
    }
    return *metrics;
}

int parts_width(HDC dc, const rechenweg::Parts& parts, const PartFonts& fonts) {
    return set_parts(dc, parts, fonts).width;
}

void paint_parts(HDC dc, RECT room, const rechenweg::Parts& parts, const PartFonts& fonts,
                 PartsPaint paint) {
    PartsPainter(dc, fonts).paint(room, parts, paint);
}

LRESULT custom_draw(const NMLVCUSTOMDRAW& draw, const PartsOf& parts_of, const PartFonts& fonts,
                    UINT dpi, const HighlightOf& highlighted) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return painted_row(draw, parts_of, fonts, dpi, highlighted) ? CDRF_SKIPDEFAULT
                                                                    : CDRF_NOTIFYSUBITEMDRAW;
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
    const RECT cell = cell_rect(list, item, draw.iSubItem);
    const RowPaint colours = row_paint(list, item, highlighted && highlighted(row));
    PartsPainter painter(draw.nmcd.hdc, fonts);
    painter.fill(cell, colours.background);
    painter.paint(room_of(cell, dpi), *parts, {colours.text, colours.selected});
    return CDRF_SKIPDEFAULT;
}

} // namespace quibel::win32
