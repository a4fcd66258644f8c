#pragma once

#include <quibel/rechenweg.hpp>

#include <string>

namespace quibel::web {

// The trail as an HTML table for a spreadsheet's paste, every cell marked as text, so that no
// spreadsheet reads a value as a number in any language ("3,30" in German, "3.3" in English),
// each field exactly as copied: LibreOffice keeps a cell whose sdnum has the text format "@"
// as text, Excel one with mso-number-format "\@".
std::string spreadsheet_html(const rechenweg::Trail& trail);

} // namespace quibel::web
