#pragma once

#include <string>

namespace quibel::win32::testing {

// What the clipboard holds as CF_UNICODETEXT, in UTF-8; empty when it holds no text.
std::string clipboard_text();
// What it holds in the HTML format, as Windows' programs register it; empty when none.
std::string clipboard_html();
void empty_clipboard(); // so that a test sees only what it put there

} // namespace quibel::win32::testing
