#pragma once

// "Drucken": the trail, every row and every column, and then the Vergleich, on pages of one
// size. Each row takes two lines in the digits' face (Klick to Dezimal, then Abweichung, Bits
// and Rundung), at the largest size from 9 pt down at which both lines fit the page's width.

#include "cell_painting.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <array>
#include <cstddef>
#include <vector>
#include <windows.h>

namespace quibel::win32 {

using VergleichRows = std::array<rechenweg::VergleichRow, rechenweg::number_type_count>;

class PrintedRun {
public:
    // Laid out on `dc`'s device for pages of `page` pixels (the printable area) at `dpi`.
    PrintedRun(HDC dc, SIZE page, int dpi, const rechenweg::Trail&, VergleichRows);

    std::size_t page_count() const { return pages_.size(); }
    // The trail's rows a page holds, from first to before end.
    struct Rows {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    Rows rows_on(std::size_t page) const { return pages_[page].rows; }
    bool vergleich_on(std::size_t page) const { return pages_[page].vergleich; }
    // Below a page's last line; the widest line's right end.
    int bottom_of(std::size_t page) const { return pages_[page].bottom; }
    int right_end() const;
    SIZE page() const { return page_; }

    void paint(HDC, std::size_t page) const; // from the device's origin

private:
    struct Cell {
        std::size_t column;
        int left;
        int width;
    };
    using Band = std::vector<Cell>;
    struct Page {
        Rows rows;
        bool vergleich = false;
        int bottom = 0;
    };
    void paint_band(HDC, int top, const Band&, const std::vector<rechenweg::Parts>&,
                    bool bold) const;

    const rechenweg::Trail* trail_;
    VergleichRows vergleich_;
    SIZE page_;
    PartFonts fonts_;
    int line_ = 0;
    std::array<Band, 2> trail_bands_;
    std::array<Band, 2> vergleich_bands_;
    std::vector<Page> pages_;
};

// The print dialog for A4 landscape, then the pages; false where nothing was printed (cancelled,
// no printer, or the printer failed).
bool print_run(HWND owner, const rechenweg::Trail&, const VergleichRows&);

} // namespace quibel::win32
