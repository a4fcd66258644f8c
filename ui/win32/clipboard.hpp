#pragma once

#include <string_view>
#include <windows.h>

namespace quibel::win32 {

// Puts the text on the clipboard as CF_UNICODETEXT, replacing what it held; false where the
// clipboard is busy with another program or the memory cannot be had.
bool put_on_clipboard(HWND owner, std::wstring_view text);

// Puts the UTF-8 text on the clipboard; a warning beep where it cannot.
void copy_or_beep(HWND owner, std::string_view utf8);

} // namespace quibel::win32
