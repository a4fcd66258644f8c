#pragma once

#include <string>

namespace quibel::win32::testing {

// What the clipboard holds as CF_UNICODETEXT, in UTF-8; empty when it holds no text.
std::string clipboard_text();
void empty_clipboard(); // so that a test sees only what it put there

} // namespace quibel::win32::testing
