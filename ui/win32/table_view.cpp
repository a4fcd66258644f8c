#include "table_view.hpp"

#include "child_controls.hpp"
#include "gdi.hpp"
#include "looks.hpp"
#include "text.hpp"

#include <algorithm>
#include <array>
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
    , list_(make_report_list(parent, id, headers))
    , widest_(widest) {}

void TableView::show(TableRows rows) {
    const auto count = static_cast<int>(rows.size());
    while (ListView_GetItemCount(list_) > count) {
        ListView_DeleteItem(list_, ListView_GetItemCount(list_) - 1);
    }
    rows_.resize(rows.size());
    for (int row = 0; row < count; ++row) {
        if (row >= ListView_GetItemCount(list_)) {
            LVITEMW item{};
            item.iItem = row;
            ListView_InsertItem(list_, &item);
        }
        auto& shown = rows_[static_cast<std::size_t>(row)];
        const auto& cells = rows[static_cast<std::size_t>(row)];
        shown.resize(cells.size());
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (shown[column] == cells[column]) {
                continue;
            }
            std::wstring text = widen(cells[column].text);
            ListView_SetItemText(list_, row, static_cast<int>(column), text.data());
            fit(column, cells[column]);
        }
        shown = cells;
    }
}

void TableView::use_fonts(HFONT plain, const PartFonts& fonts, UINT dpi) {
    SetWindowFont(list_, plain, TRUE);
    SetWindowFont(label_, plain, TRUE);
    fonts_ = &fonts;
    dpi_ = dpi;
    for (int column = 0; column < column_count(list_); ++column) {
        ListView_SetColumnWidth(list_, column, 0);
        fit(static_cast<std::size_t>(column), {narrow(header_text(list_, column)), {}});
        for (const auto& row : rows_) {
            if (static_cast<std::size_t>(column) < row.size()) {
                fit(static_cast<std::size_t>(column), row[static_cast<std::size_t>(column)]);
            }
        }
    }
}

// A painted cell in its parts' faces, another in the list's own.
void TableView::fit(std::size_t column, const TableCell& cell) {
    const WindowDc dc(list_);
    int width = 0;
    if (fonts_ != nullptr && !cell.parts.empty()) {
        width = parts_width(dc.get(), cell.parts, *fonts_);
    } else {
        const Selected selected(dc.get(), GetWindowFont(list_));
        const std::wstring text = widen(cell.text);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
        width = static_cast<int>(size.cx);
    }
    width += scaled(16, dpi_);
    if (widest_ > 0) {
        width = std::min(width, scaled(widest_, dpi_));
    }
    if (width > ListView_GetColumnWidth(list_, static_cast<int>(column))) {
        ListView_SetColumnWidth(list_, static_cast<int>(column), width);
    }
}

LRESULT TableView::custom_draw(const NMLVCUSTOMDRAW& draw) const {
    if (fonts_ == nullptr) {
        return CDRF_DODEFAULT;
    }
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
    return (header.bottom - header.top) + static_cast<int>(rows) * row_height +
           (frame.bottom - frame.top) + GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_);
}

} // namespace quibel::win32
