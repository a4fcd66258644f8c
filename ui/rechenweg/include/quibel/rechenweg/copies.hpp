#pragma once

// What every edition puts on the clipboard beside the trail's text: a run's clicks as the page's
// address carries them, and the trail as a table a spreadsheet keeps as text.
#include <quibel/front_panel.hpp>
#include <quibel/rechenweg.hpp>

#include <span>
#include <string>

namespace quibel::rechenweg {

// "b_A,b_2": the clicks as a page's address lists them.
std::string clicks_text(std::span<const Control> clicks);
// "#b_A,b_2": the part to append to the page's address.
std::string link_text(std::span<const Control> clicks);

// The trail as an HTML table whose every cell a spreadsheet keeps as text: LibreOffice by the
// cell's sdnum "@", Excel by mso-number-format "\@"; German and English imports alike keep every
// digit and never read "3,30" or 3.3 as a number. The columns, then "Entscheidet anders".
std::string spreadsheet_html(const Trail&);

} // namespace quibel::rechenweg
