#pragma once

#include <string>

namespace quibel::web {

// Puts text on the clipboard, from a click's handler.
void copy_to_clipboard(const std::string& utf8);

} // namespace quibel::web
