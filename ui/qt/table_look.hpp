#pragma once

#include <string_view>

class QFont;
class QTableView;

namespace quibel::qt {

// The looks every table of the Rechenweg shares: whole rows selected, read only, one line per row
// as high as the taller of the view's font and digits, the coloured runs readable on a selected
// row, and Tab on to the next control.
void set_up_table(QTableView&, const QFont& digits);

// One line of the taller of the view's font and digits, again after either changed size.
void set_row_height(QTableView&, const QFont& digits);
int row_height(const QFont& text, const QFont& digits);

// Widens each column, never narrows it, to what its header and the cells of rows first to last
// want (and the grid line the view takes from a cell).
void widen_columns(QTableView&, int first_row, int last_row);

// A table always as large as its rows and columns: the page around it scrolls instead.
void show_whole(QTableView&);

// Puts a table's copied text (UTF-8) on the clipboard.
void copy_to_clipboard(std::string_view utf8);

} // namespace quibel::qt
