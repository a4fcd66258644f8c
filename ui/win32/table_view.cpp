/*
 * Keeps a table's cells in rows_ and lets a list view ask for them: show swaps in new cells and
 * tells the list what to paint again, and notify answers the list's notices from rows_. Column
 * widths follow the texts, as show and use_fonts pass cells through fit, which widens a column but
 * does not narrow it. Until use_fonts has run, fonts_ is null, and cells are measured and painted
 * as plain text. use_fonts keeps the address of its PartFonts, so that object must live as long as
 * the table paints with it.
 */
#include "table_view.hpp"

#include "child_controls.hpp"
#include "gdi.hpp"
#include "looks.hpp"
#include "text.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <windowsx.h>

namespace quibel::win32 {
namespace {

std::wstring header_text(HWND list, int column) {
    std::array<wchar_t, 128> text{};
    LVCOLUMNW look{};
    look.mask = LVCF_TEXT;
    look.pszText = text.data();
    look.cchTextMax = static_cast<int>(text.size());
    ListView_GetColumn(list, column, &look);
    return text.data();
}

int column_count(HWND list) {
    return Header_GetItemCount(ListView_GetHeader(list));
}

} // namespace

TableView::TableView(HWND parent, int id, const wchar_t* label,
                     const std::vector<std::string_view>& headers, int widest)
    : label_(make_label(parent, label))
    , list_(make_report_list(parent, id, headers, true))
    , widest_(widest) {}

// The rows that changed painted again at once, the list's count told only when it changed: each
// message that invalidates a part of a list is a round trip to Wine's server.
void TableView::show(TableRows rows) {
    const WindowDc dc(list_);
    std::optional<std::pair<int, int>> changed; // the first and last row
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto& cells = rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (row < rows_.size() && column < rows_[row].size() &&
                rows_[row][column] == cells[column]) {
                continue;
            }
            fit(dc.get(), column, cells[column]);
            const auto index = static_cast<int>(row);
            // Rows come in rising order, so the first stays and the last moves on: changes in rows
            // 2, 5 and 7 end as {2, 7}.
            changed = {changed ? changed->first : index, index};
        }
    }
    const bool count_changed = rows.size() != rows_.size();
    // The new cells must be in place before the list is told, since it fetches its texts from
    // rows_; the sizes are compared above because the move loses the old one.
    rows_ = std::move(rows);
    if (count_changed) {
        ListView_SetItemCountEx(list_, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
    } else if (changed) {
        RECT first{};
        RECT last{};
        ListView_GetItemRect(list_, changed->first, &first, LVIR_BOUNDS);
        ListView_GetItemRect(list_, changed->second, &last, LVIR_BOUNDS);
        UnionRect(&first, &first, &last);
        InvalidateRect(list_, &first, TRUE);
    }
}

void TableView::use_fonts(HFONT plain, const PartFonts& fonts, UINT dpi) {
    SetWindowFont(list_, plain, TRUE);
    SetWindowFont(label_, plain, TRUE);
    fonts_ = &fonts;
    dpi_ = dpi;
    const WindowDc dc(list_);
    for (int column = 0; column < column_count(list_); ++column) {
        // fit does not narrow, so each column starts from nothing; otherwise a move from 144 to 96
        // dpi would leave it too wide.
        ListView_SetColumnWidth(list_, column, 0);
        // The header has no parts, so fit measures it in the list's own font, which is why that
        // font is set first.
        fit(dc.get(), static_cast<std::size_t>(column), {narrow(header_text(list_, column)), {}});
        for (const auto& row : rows_) {
            if (static_cast<std::size_t>(column) < row.size()) {
                fit(dc.get(), static_cast<std::size_t>(column),
                    row[static_cast<std::size_t>(column)]);
            }
        }
    }
}

// A painted cell in its parts' faces, another in the list's own.
void TableView::fit(HDC dc, std::size_t column, const TableCell& cell) {
    int width = 0;
    if (fonts_ != nullptr && !cell.parts.empty()) {
        width = parts_width(dc, cell.parts, *fonts_);
    } else {
        const Selected selected(dc, GetWindowFont(list_));
        const std::wstring text = widen(cell.text);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        width = static_cast<int>(size.cx);
    }
    width += scaled(16, dpi_);
    // At 96 dpi a text 90 pixels wide asks for 106; with widest_ at 100 it gets 100.
    if (widest_ > 0) {
        width = std::min(width, scaled(widest_, dpi_));
    }
    if (width > ListView_GetColumnWidth(list_, static_cast<int>(column))) {
        ListView_SetColumnWidth(list_, static_cast<int>(column), width);
    }
}

std::optional<LRESULT> TableView::notify(const NMHDR& notice) const {
    switch (notice.code) {
    case LVN_GETDISPINFOW:
        cell_text(reinterpret_cast<const NMLVDISPINFOW&>(notice).item);
        return 0;
    case LVN_ODFINDITEMW:
        return find_row(reinterpret_cast<const NMLVFINDITEMW&>(notice));
    case NM_CUSTOMDRAW:
        return custom_draw(reinterpret_cast<const NMLVCUSTOMDRAW&>(notice));
    default:
        return std::nullopt;
    }
}

void TableView::cell_text(const LVITEMW& item) const {
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 ||
        item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= rows_.size() ||
        item.iSubItem < 0) {
        return;
    }
    const auto& cells = rows_[static_cast<std::size_t>(item.iItem)];
    const auto column = static_cast<std::size_t>(item.iSubItem);
    // Copies into the list's own buffer, cut to cchTextMax with its closing null; a row too short
    // for the column gives an empty text.
    lstrcpynW(item.pszText, column < cells.size() ? widen(cells[column].text).c_str() : L"",
              item.cchTextMax);
}

// Typing the start of a first cell's text goes to its row, from where the list asks on and
// round again; -1 where none starts so.
LRESULT TableView::find_row(const NMLVFINDITEMW& find) const {
    // An empty table must leave here: below, size() - 1 would wrap round and the remainder would
    // divide by zero.
    if ((find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || find.lvfi.psz == nullptr ||
        rows_.empty()) {
        return -1;
    }
    const std::wstring wanted = find.lvfi.psz;
    // With five rows and iStart 7 the search starts at row 4 and goes on to 0, 1, 2 and 3; a
    // negative start counts as 0.
    const std::size_t start =
        std::min(static_cast<std::size_t>(std::max(find.iStart, 0)), rows_.size() - 1);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::size_t row = (start + i) % rows_.size();
        if (rows_[row].empty()) {
            continue;
        }
        const std::wstring text = widen(rows_[row].front().text);
        // The cell's text is cut to the length typed, so a typed "3" finds "30", while a cell "3"
        // does not match a typed "30".
        if (CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, text.c_str(),
                            static_cast<int>(std::min(text.size(), wanted.size())), wanted.c_str(),
                            static_cast<int>(wanted.size()), nullptr, nullptr, 0) == CSTR_EQUAL) {
            return static_cast<LRESULT>(row);
        }
    }
    return -1;
}

LRESULT TableView::custom_draw(const NMLVCUSTOMDRAW& draw) const {
    if (fonts_ == nullptr) {
        return CDRF_DODEFAULT;
    }
    // The qualifier is needed: inside the class, the plain name finds this member instead of the
    // free function.
    return win32::custom_draw(
        draw,
        [this](std::size_t row, std::size_t column) -> std::optional<rechenweg::Parts> {
            if (row >= rows_.size() || column >= rows_[row].size() ||
                rows_[row][column].parts.empty()) {
                return std::nullopt;
            }
            return rows_[row][column].parts;
        },
        *fonts_, dpi_);
}

int TableView::height_for(std::size_t rows) const {
    RECT header{};
    GetWindowRect(ListView_GetHeader(list_), &header);
    RECT item{};
    const int row_height = ListView_GetItemRect(list_, 0, &item, LVIR_BOUNDS) != FALSE
                               ? static_cast<int>(item.bottom - item.top)
                               : line_height(list_, GetWindowFont(list_)) + scaled(4, dpi_);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, 0, FALSE, WS_EX_CLIENTEDGE);
    // A header of 24, five rows of 20, a frame of 4 and a scroll bar of 17 make 145; the scroll
    // bar's space is counted whether it shows or not.
    return (header.bottom - header.top) + static_cast<int>(rows) * row_height +
           (frame.bottom - frame.top) + GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_);
}

} // namespace quibel::win32
