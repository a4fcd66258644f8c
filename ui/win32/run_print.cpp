/*
 * Prints a run's trail and its Vergleich through the system's print dialog. Both tables are too
 * wide for one line, so their columns are split into two bands, printed one below the other. The
 * constructor does all measuring against the printer's device context: the face, the place of each
 * column, and which rows go on which page. Painting then only follows that plan, so its vertical
 * steps must add up to the heights the constructor reckoned with. The trail is held by pointer and
 * read again while painting, so it must outlive the printed run and stay unchanged.
 */
#include "run_print.hpp"

#include "text.hpp"
#include "trail_layout.hpp"

#include <quibel/rechenweg/presentation.hpp>

#include <algorithm>
#include <memory>
#include <objbase.h>
#include <span>
#include <string>
// commdlg.h declares PrintDlgEx only after objbase.h's COM macros
#include <commdlg.h>

namespace quibel::win32 {
namespace {

using rechenweg::Column;
using rechenweg::VergleichColumn;

// Each row's two lines, and the Vergleich's.
constexpr std::array trail_first{Column::klick,    Column::handler, Column::groesse,
                                 Column::rechnung, Column::wert,    Column::dezimal};
constexpr std::array trail_second{Column::abweichung, Column::bits, Column::rundung};
constexpr std::array vergleich_first{VergleichColumn::zahlentyp, VergleichColumn::anz_1,
                                     VergleichColumn::anz_50,    VergleichColumn::anz_20,
                                     VergleichColumn::anz_10,    VergleichColumn::wie_cent};
constexpr std::array vergleich_second{VergleichColumn::rest, VergleichColumn::rueckgabe};

// The bands differ in length; as spans they have one type, so the same loops can lay out and paint
// both.
std::span<const Column> trail_band(std::size_t band) {
    return band == 0 ? std::span<const Column>(trail_first) : trail_second;
}
std::span<const VergleichColumn> vergleich_band(std::size_t band) {
    return band == 0 ? std::span<const VergleichColumn>(vergleich_first) : vergleich_second;
}

// The negative height asks for the character height without internal leading, which is how point
// sizes are meant. Copying at most LF_FACESIZE - 1 characters leaves the zeroed terminator in
// place.
LOGFONTW digits_face(int height) {
    LOGFONTW font{};
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::wstring(L"Lucida Console").copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// The face is asked for with a fixed pitch, so the width of one zero stands for that of any digit.
DigitsFace face_of(HDC dc, const PartFonts& fonts) {
    const Selected selected(dc, fonts.plain());
    SIZE digit{};
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    return {static_cast<int>(digit.cx), fonts.gap_width(dc)};
}

rechenweg::Parts plain(std::string_view text) {
    return {{std::string(text), rechenweg::Style::plain}};
}

} // namespace

PrintedRun::PrintedRun(HDC dc, SIZE page, int dpi, const rechenweg::Trail& trail,
                       VergleichRows vergleich)
    : trail_(&trail)
    , vergleich_(std::move(vergleich))
    , page_(page) {
    // The largest face from 9 pt down to 5 pt at which the trail's lines fit the page.
    const int padding = MulDiv(dpi, 6, 72);
    const auto trail_width = [&](DigitsFace face) {
        int widest = 0;
        for (std::size_t band = 0; band < 2; ++band) {
            int width = 0;
            for (const Column column : trail_band(band)) {
                width += column_pixels(column, face, padding);
            }
            widest = std::max(widest, width);
        }
        return widest;
    };
    // At 600 dpi this tries 75 pixels down to 43, one at a time; 42, the 5 pt floor, is taken
    // without a test when none of them fits.
    int height = MulDiv(dpi, 9, 72);
    for (; height > MulDiv(dpi, 5, 72); --height) {
        fonts_ = PartFonts(digits_face(height));
        if (trail_width(face_of(dc, fonts_)) <= page.cx) {
            break;
        }
    }
    // When the loop runs out, the fonts are still those of the last height tried, one pixel above
    // the floor, so they are made again for the final height.
    fonts_ = PartFonts(digits_face(height));
    const DigitsFace face = face_of(dc, fonts_);
    {
        const Selected selected(dc, fonts_.plain());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        line_ = metrics.tmHeight + metrics.tmExternalLeading;
    }
    for (std::size_t band = 0; band < 2; ++band) {
        int left = band == 0 ? 0 : padding * 2;
        for (const Column column : trail_band(band)) {
            const int width = column_pixels(column, face, padding);
            // The column is kept as a plain number so that one cell type serves both tables;
            // painting casts it back to the enum of the table it came from.
            trail_bands_[band].push_back({static_cast<std::size_t>(column), left, width});
            left += width;
        }
    }
    // The Vergleich's columns as wide as their widest text.
    for (std::size_t band = 0; band < 2; ++band) {
        int left = band == 0 ? 0 : padding * 2;
        for (const VergleichColumn column : vergleich_band(band)) {
            // Starting from the header's width gives a column its place even when the Vergleich
            // has no rows.
            int width = parts_width(dc, plain(rechenweg::header(column)), fonts_);
            for (const rechenweg::VergleichRow& row : vergleich_) {
                width =
                    std::max(width, parts_width(dc, rechenweg::cell_parts(row, column), fonts_));
            }
            width += padding;
            vergleich_bands_[band].push_back({static_cast<std::size_t>(column), left, width});
            left += width;
        }
    }
    // A page: its title line, the header's two lines, then two lines a row; the Vergleich after
    // the last row, on a page of its own where that has no room left.
    const int row_height = 2 * line_ + line_ / 3;
    // This must equal the steps in paint: one and a half lines down to the header, then the
    // header's two lines. With a line of 90 pixels the first row starts at 315 and each row takes
    // 210, so a page 4800 high holds 21 rows.
    const int first_row = 3 * line_ + line_ / 2;
    // At least one row goes on a page however low it is; with zero the loop below would never
    // advance.
    const auto rows_per_page =
        static_cast<std::size_t>(std::max<LONG>((page.cy - first_row) / row_height, 1));
    // An empty trail still gets one page, with an empty range of rows. With 21 rows a page, 50
    // rows become 0 to 21, 21 to 42 and 42 to 50, the end being exclusive.
    for (std::size_t first = 0; first < trail.size() || pages_.empty(); first += rows_per_page) {
        const std::size_t end = std::min(first + rows_per_page, trail.size());
        pages_.push_back(
            {{first, end}, false, first_row + static_cast<int>(end - first) * row_height});
        if (end == trail.size()) {
            break;
        }
    }
    // The heading's line, the header's two lines and the rows. The Vergleich is kept whole: it is
    // never split between pages.
    const int vergleich_height =
        line_ + 2 * line_ + static_cast<int>(vergleich_.size()) * row_height;
    // The extra line is the blank one above the heading. In the example above, 8 rows end at 1995;
    // a Vergleich of four rows needs 90 + 1110 more and ends at 3195, so it stays on that page.
    if (pages_.back().bottom + line_ + vergleich_height > page.cy) {
        // The empty range of rows makes paint leave out the trail and its header on this page.
        pages_.push_back({{trail.size(), trail.size()}, true, first_row + vergleich_height});
    } else {
        pages_.back().vergleich = true;
        pages_.back().bottom += line_ + vergleich_height;
    }
}

// Columns are placed from left to right, so the last one in each band marks how far that band
// reaches.
int PrintedRun::right_end() const {
    int right = 0;
    for (const auto& bands : {trail_bands_, vergleich_bands_}) {
        for (const Band& band : bands) {
            right = std::max(right, band.empty() ? 0 : band.back().left + band.back().width);
        }
    }
    return right;
}

// Cells are matched to columns by position, so there must be at least one for each column of the
// band, in the band's order.
void PrintedRun::paint_band(HDC dc, int top, const Band& band,
                            const std::vector<rechenweg::Parts>& cells, bool bold) const {
    for (std::size_t c = 0; c < band.size(); ++c) {
        rechenweg::Parts parts = cells[c];
        if (bold) {
            for (rechenweg::Part& part : parts) {
                part.style = rechenweg::Style::decides_otherwise; // bold; printed in black
            }
        }
        const RECT room{band[c].left, top, band[c].left + band[c].width, top + line_};
        paint_parts(dc, room, parts, fonts_, {RGB(0, 0, 0), bold});
    }
}

// The page counts from zero and must be below the page count; only the title shows it from one.
// The device context needs the resolution of the one measured with, since all positions are in its
// pixels.
void PrintedRun::paint(HDC dc, std::size_t page) const {
    const Page& shown = pages_[page];
    const std::string title =
        "Rechenweg, Seite " + std::to_string(page + 1) + " von " + std::to_string(pages_.size());
    paint_parts(dc, {0, 0, page_.cx, line_}, plain(title), fonts_, {RGB(0, 0, 0)});
    const int row_height = 2 * line_ + line_ / 3;
    // Collects the cells in the band's own order, from a callback, so that header and rows take
    // the same path.
    const auto trail_cells = [&](std::size_t band, const auto& cell_of) {
        std::vector<rechenweg::Parts> cells;
        for (const Cell& cell : trail_bands_[band]) {
            cells.push_back(cell_of(static_cast<Column>(cell.column)));
        }
        return cells;
    };
    int top = line_ + line_ / 2;
    if (shown.rows.end > shown.rows.first) {
        for (std::size_t band = 0; band < 2; ++band) {
            paint_band(dc, top + static_cast<int>(band) * line_, trail_bands_[band],
                       trail_cells(band, [](Column c) { return plain(rechenweg::header(c)); }),
                       true);
        }
        top += 2 * line_;
        for (std::size_t index = shown.rows.first; index < shown.rows.end; ++index) {
            const rechenweg::Row row = trail_->row(index);
            for (std::size_t band = 0; band < 2; ++band) {
                paint_band(
                    dc, top + static_cast<int>(band) * line_, trail_bands_[band],
                    trail_cells(band, [&row](Column c) { return rechenweg::cell_parts(row, c); }),
                    false);
            }
            top += row_height;
        }
    }
    if (!shown.vergleich) {
        return;
    }
    // The blank line that the constructor counted in when it checked the room left.
    top += line_;
    paint_parts(dc, {0, top, page_.cx, top + line_}, plain("Vergleich"), fonts_, {RGB(0, 0, 0)});
    top += line_;
    const auto vergleich_cells = [&](std::size_t band, const auto& cell_of) {
        std::vector<rechenweg::Parts> cells;
        for (const Cell& cell : vergleich_bands_[band]) {
            cells.push_back(cell_of(static_cast<VergleichColumn>(cell.column)));
        }
        return cells;
    };
    for (std::size_t band = 0; band < 2; ++band) {
        paint_band(
            dc, top + static_cast<int>(band) * line_, vergleich_bands_[band],
            vergleich_cells(band, [](VergleichColumn c) { return plain(rechenweg::header(c)); }),
            true);
    }
    top += 2 * line_;
    for (const rechenweg::VergleichRow& row : vergleich_) {
        for (std::size_t band = 0; band < 2; ++band) {
            paint_band(
                dc, top + static_cast<int>(band) * line_, vergleich_bands_[band],
                vergleich_cells(
                    band, [&row](VergleichColumn c) { return rechenweg::cell_parts(row, c); }),
                false);
        }
        top += row_height;
    }
}

namespace {

struct FreeGlobal {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using unique_global = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, FreeGlobal>;

// The dialog creates this context for the caller, so it is deleted rather than released.
struct DeleteDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using unique_dc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc>;

// A4 landscape as the dialog's starting choice.
unique_global a4_landscape() {
    unique_global memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW)));
    // If the allocation failed, the lock gives null and an empty handle is returned; the dialog
    // then starts from the printer's defaults.
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(memory.get()))) {
        mode->dmSize = sizeof(DEVMODEW);
        // Only the members flagged here count as set; the other zeros are not taken as choices.
        mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
        mode->dmOrientation = DMORIENT_LANDSCAPE;
        mode->dmPaperSize = DMPAPER_A4;
        GlobalUnlock(memory.get());
    }
    return memory;
}

} // namespace

// True only once the whole document has been handed over; a cancelled dialog gives false just as a
// failed print does.
bool print_run(HWND owner, const rechenweg::Trail& trail, const VergleichRows& vergleich) {
    unique_global mode = a4_landscape();
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.hDevMode = mode.get();
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT shown = PrintDlgExW(&dialog);
    mode.release(); // the dialog may have replaced it: it is freed as the dialog's below
    // The handles are taken over before the result is looked at, so each return below frees them,
    // a cancelled dialog's included.
    const unique_global chosen_mode(dialog.hDevMode);
    const unique_global names(dialog.hDevNames);
    const unique_dc printer(dialog.hDC);
    if (FAILED(shown) || dialog.dwResultAction != PD_RESULT_PRINT || !printer) {
        return false;
    }
    HDC dc = printer.get();
    // The page is the printable area, not the sheet, so the layout's origin is the first spot the
    // printer can reach. Laying out before StartDocW works because it only measures.
    const PrintedRun run(dc, {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)},
                         GetDeviceCaps(dc, LOGPIXELSY), trail, vergleich);
    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = L"Rechenweg";
    if (StartDocW(dc, &document) <= 0) {
        return false;
    }
    for (std::size_t page = 0; page < run.page_count(); ++page) {
        if (StartPage(dc) <= 0) {
            // Drops the whole job, so that no part of a run is left as if it were complete.
            AbortDoc(dc);
            return false;
        }
        run.paint(dc, page);
        if (EndPage(dc) <= 0) {
            AbortDoc(dc);
            return false;
        }
    }
    return EndDoc(dc) > 0;
}

} // namespace quibel::win32
