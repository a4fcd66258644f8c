/*
 * Runs a page of two tables, each with a button that copies its contents as text. The Konstanten
 * are filled once; the Vergleich is computed from the clicks of the run, which the page takes in
 * by comparing their number with the number it has already followed. While the page is out of view
 * the calculation goes on but the table is only marked stale, and it is filled again when the page
 * comes into view. Fonts have to be set before the page is placed, because the heights are taken
 * from them.
 */
#include "vergleich_page.hpp"

#include "child_controls.hpp"
#include "clipboard.hpp"
#include "looks.hpp"

#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <algorithm>
#include <string_view>
#include <windowsx.h>

namespace quibel::win32 {
namespace {

using rechenweg::KonstantenColumn;
using rechenweg::VergleichColumn;

// Column numbers 0 to count - 1 are cast to the enum, so its values must run from zero without
// holes for each header to stand over its own column.
template <typename Column, std::size_t count>
std::vector<std::string_view> headers_of() {
    std::vector<std::string_view> headers;
    for (std::size_t column = 0; column < count; ++column) {
        headers.push_back(rechenweg::header(static_cast<Column>(column)));
    }
    return headers;
}

TableRows konstanten_rows() {
    TableRows rows;
    for (const rechenweg::KonstantenRow& row : rechenweg::konstanten()) {
        auto& cells = rows.emplace_back();
        for (const rechenweg::KonstanteCell& cell : row) {
            cells.push_back({cell.text, rechenweg::cell_parts(cell)});
        }
    }
    return rows;
}

constexpr int margin = 8;
// So that the counts and "wie Cent" are in view beside the machine: the type's long name and the
// exact values are cut, and show whole in their tips.
constexpr int vergleich_widest = 190;
constexpr SIZE button_size{96, 26};

} // namespace

VergleichPage::VergleichPage(HWND parent)
    : parent_(parent)
    , vergleich_table_(parent, vergleich_id, L"Vergleich",
                       headers_of<VergleichColumn, rechenweg::vergleich_column_count>(),
                       vergleich_widest)
    , copy_vergleich_(make_button(parent, L"Vergleich kopieren", copy_vergleich_id))
    , konstanten_table_(parent, konstanten_id, L"Konstanten",
                        headers_of<KonstantenColumn, rechenweg::konstanten_column_count>())
    , copy_konstanten_(make_button(parent, L"Konstanten kopieren", copy_konstanten_id)) {
    // Both tables are filled directly here, not through show_vergleich, which leaves the table
    // alone while the page is out of view.
    konstanten_table_.show(konstanten_rows());
    vergleich_table_.show(vergleich_rows()); // its rows there from the start, for the layout
}

// Only the number of clicks is compared, not the clicks themselves: the list must continue the one
// followed so far or be a shortened form of it. For a different run, start_over has to come first,
// or a list of equal length would be taken as nothing new.
void VergleichPage::follow(const std::vector<Control>& clicks) {
    if (clicks.size() == clicks_followed_) {
        return;
    }
    // With 5 clicks followed and 3 given, the calculation goes back to 3, the loop below finds
    // nothing to add, and the table is shown once.
    if (clicks.size() < clicks_followed_) { // a step back
        vergleich_.back_to(clicks.size());
        clicks_followed_ = clicks.size();
    }
    for (std::size_t click = clicks_followed_; click < clicks.size(); ++click) {
        vergleich_.click(clicks[click]);
    }
    clicks_followed_ = clicks.size();
    show_vergleich();
}

void VergleichPage::start_over() {
    vergleich_ = rechenweg::Vergleich{};
    clicks_followed_ = 0;
    show_vergleich();
}

void VergleichPage::set_in_view(bool in_view) {
    in_view_ = in_view;
    if (in_view_ && table_stale_) {
        show_vergleich();
    }
}

// Out of view this only notes that the table is behind, so that many clicks cost a single refill
// when set_in_view(true) comes.
void VergleichPage::show_vergleich() {
    table_stale_ = !in_view_;
    if (!table_stale_) {
        vergleich_table_.show(vergleich_rows());
    }
}

TableRows VergleichPage::vergleich_rows() const {
    TableRows rows;
    for (const rechenweg::VergleichRow& row : vergleich_.rows()) {
        auto& cells = rows.emplace_back();
        // A field's position is its column's enum value, so the fields must stand in the order of
        // VergleichColumn.
        for (std::size_t column = 0; column < row.fields.size(); ++column) {
            cells.push_back({row.fields[column],
                             rechenweg::cell_parts(row, static_cast<VergleichColumn>(column))});
        }
    }
    return rows;
}

std::vector<HWND> VergleichPage::controls() const {
    return {vergleich_table_.label(),  vergleich_table_.list(),  copy_vergleich_,
            konstanten_table_.label(), konstanten_table_.list(), copy_konstanten_};
}

void VergleichPage::use_fonts(HFONT font, const PartFonts& fonts, UINT dpi) {
    vergleich_table_.use_fonts(font, fonts, dpi);
    konstanten_table_.use_fonts(font, fonts, dpi);
    SetWindowFont(copy_vergleich_, font, TRUE);
    SetWindowFont(copy_konstanten_, font, TRUE);
}

// The Vergleich as high as its four rows, the Konstanten below it in the room that is left, each
// table's button at its bottom right.
void VergleichPage::place(RECT area, UINT dpi) {
    const int gap = scaled(margin, dpi);
    // The labels' height is measured with the button's font, as use_fonts gives it to both; a
    // later change of font needs another place.
    const int label_height = line_height(parent_, GetWindowFont(copy_vergleich_));
    const int button_height = scaled(button_size.cy, dpi);
    int top = area.top;
    // Each call moves `top` below the table it has placed, so the order of the two calls is the
    // order on the page.
    const auto table = [&](const TableView& view, HWND button, int list_height) {
        move_control(view.label(), {area.left, top, area.right, top + label_height});
        top += label_height + gap / 2;
        move_control(view.list(), {area.left, top, area.right, top + list_height});
        top += list_height + gap / 2;
        const int width = button_width(button, button_size.cx, dpi);
        move_control(button, {area.right - width, top, area.right, top + button_height});
        top += button_height + gap;
    };
    table(vergleich_table_, copy_vergleich_,
          vergleich_table_.height_for(rechenweg::number_type_count));
    // What the second table's label, button and gaps leave for its list, with half a gap free at
    // the bottom. At 96 dpi with top 200, bottom 600 and a label 16 high, the rest is 346: the
    // list runs from 220 to 566 and the button from 570 to 596.
    const int rest = area.bottom - top - label_height - gap - button_height - gap / 2;
    // In an area too low for everything the list keeps one line's height, and the button then
    // reaches past the area's bottom.
    table(konstanten_table_, copy_konstanten_, std::max(rest, label_height));
}

bool VergleichPage::command(int id, UINT code) const {
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
    case copy_vergleich_id:
        // The text comes from the calculation, not from the list view, so it is up to date even
        // where the table is stale.
        copy_or_beep(parent_, vergleich_.copied_text("\r\n"));
        return true;
    case copy_konstanten_id:
        copy_or_beep(parent_, rechenweg::konstanten_copied_text("\r\n"));
        return true;
    default:
        return false;
    }
}

std::optional<LRESULT> VergleichPage::notify(int id, const NMHDR& notice) const {
    if (id == vergleich_id) {
        return vergleich_table_.notify(notice);
    }
    if (id == konstanten_id) {
        return konstanten_table_.notify(notice);
    }
    return std::nullopt;
}

} // namespace quibel::win32
