#pragma once

// The spreadsheet copy (rechenweg::spreadsheet_html) as Windows' clipboard takes HTML.

#include <string>
#include <string_view>

namespace quibel::win32 {

// An HTML document in the clipboard's "HTML Format": the header with the byte offsets of the
// document and of its body's content, then the document with that content between the
// fragment's marks.
std::string clipboard_html(std::string_view html);

} // namespace quibel::win32
