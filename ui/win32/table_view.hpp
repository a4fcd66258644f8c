#pragma once

#include "cell_painting.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32 {

struct TableCell {
    std::string text;       // UTF-8, exactly the model's: what the list holds for screen readers
    rechenweg::Parts parts; // as painted; none: the list view paints the text itself
    friend bool operator==(const TableCell&, const TableCell&) = default;
};
using TableRows = std::vector<std::vector<TableCell>>;

// A small table of the model as a list view in report mode, after a label that names it; the list
// asks for the cells' texts as it shows them. A column widens when a text no longer fits it.
class TableView {
public:
    // No column grows beyond widest (at 96 dpi; 0 for no limit): a longer text is cut with "…"
    // and shows whole in its tip, on the clipboard and to a screen reader.
    TableView(HWND parent, int id, const wchar_t* label,
              const std::vector<std::string_view>& headers, int widest = 0);

    HWND label() const { return label_; }
    HWND list() const { return list_; }
    const TableRows& rows() const { return rows_; }

    void show(TableRows);
    // The fonts of the list at a new dpi: every column fitted again.
    void use_fonts(HFONT plain, const PartFonts&, UINT dpi);
    // The answer to the list's notice of its texts, its search and its painting; none for
    // another notice.
    std::optional<LRESULT> notify(const NMHDR&) const;
    // The height that shows the header and `rows` rows (as high as its first) without scrolling
    // up and down.
    int height_for(std::size_t rows) const;

private:
    void fit(HDC, std::size_t column, const TableCell&); // widens the column where it is short
    void cell_text(const LVITEMW&) const;
    LRESULT find_row(const NMLVFINDITEMW&) const;
    LRESULT custom_draw(const NMLVCUSTOMDRAW&) const;

    HWND label_;
    HWND list_;
    TableRows rows_;
    const PartFonts* fonts_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    int widest_;
};

} // namespace quibel::win32
