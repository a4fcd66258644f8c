#pragma once

// The presentation model's styled parts in GDI: each style's look (colour, bold, underline) as a
// face and a text colour, a group gap of the digits as a narrow gap of its own, and list view
// cells painted from their parts.

#include "gdi.hpp"

#include <quibel/rechenweg/presentation.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32 {

COLORREF colour_of(rechenweg::Rgb);

// One face at one height in the four cuts a look may ask for, and what each cut's texts
// measure: a list paints hundreds of cells at a time, and under Wine each measuring call costs
// more than painting the text. Measured on the first device context asked, so one PartFonts
// serves one device (the screen, or a printer).
class PartFonts {
public:
    PartFonts() = default;
    explicit PartFonts(const LOGFONTW& plain);
    HFONT plain() const { return fonts_[0].get(); }
    HFONT font(const rechenweg::Look&) const;
    // What a group gap takes: half a digit, so that a value's groups show and it stays narrow.
    int gap_width(HDC) const;
    // Where each character of the text ends, from its start, as the face sets it.
    const std::vector<INT>& extents(HDC, const rechenweg::Look&, const std::wstring&) const;
    struct Metrics {
        int height = 0;
        int ascent = 0;
        int underline_below = 0; // the underline's top, from the baseline down
        int underline_size = 1;
        bool monospaced = false;
    };
    const Metrics& metrics(HDC, const rechenweg::Look&) const;

private:
    // A value's groups of three digits, the handlers' and quantities' names come again and
    // again; a long run's many other values are forgotten now and then.
    static constexpr std::size_t most_texts = 4096;
    struct Measured {
        std::optional<Metrics> metrics;
        std::unordered_map<std::wstring, std::vector<INT>> texts;
    };
    std::array<unique_font, 4> fonts_;
    mutable std::array<Measured, 4> measured_;
};

// The width the parts take in their faces.
int parts_width(HDC, const rechenweg::Parts&, const PartFonts&);

// The parts from the room's left on, centred in its height and clipped to it. On a selected row
// the text takes the selection's colour and keeps its bold and underline, the marks beyond
// colour.
struct PartsPaint {
    COLORREF text;
    bool selected = false;
};
void paint_parts(HDC, RECT room, const rechenweg::Parts&, const PartFonts&, PartsPaint);

// A cell's parts by row and column; none: the list view paints the cell itself.
using PartsOf = std::function<std::optional<rechenweg::Parts>(std::size_t row, std::size_t column)>;
// Whether a row is highlighted whole.
using HighlightOf = std::function<bool(std::size_t row)>;

// The answer to a list view's custom draw notice: the cells with parts painted here, the others
// left to the list view.
LRESULT custom_draw(const NMLVCUSTOMDRAW&, const PartsOf&, const PartFonts&, UINT dpi,
                    const HighlightOf& highlighted = {});

} // namespace quibel::win32
