#pragma once

// What "Link kopieren" and "Für Tabellenkalkulation kopieren" put on the clipboard.

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg.hpp>

#include <span>
#include <string>
#include <string_view>

namespace quibel::win32 {

// The clicks as the Rechenweg page's address part: "#b_B,b_1,b_10" ("#" for none).
std::string link_text(std::span<const Control> clicks);

// The trail as an HTML table, the header row first, every cell marked as text so that no
// spreadsheet reads a value as a number in any language ("3,30" in German, "3.3" in English),
// each field exactly as "Kopieren" copies it: LibreOffice keeps a cell whose sdnum has the text
// format "@" as text, Excel one with mso-number-format "\@".
std::string spreadsheet_html(const rechenweg::Trail&);

// An HTML document in the clipboard's "HTML Format": the header with the byte offsets of the
// document and of its body's content, then the document with that content between the
// fragment's marks.
std::string clipboard_html(std::string_view html);

} // namespace quibel::win32
