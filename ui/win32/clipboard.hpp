#pragma once

#include <string_view>
#include <windows.h>

namespace quibel::win32 {

// The name Windows' programs register for HTML on the clipboard.
inline constexpr wchar_t html_format_name[] = L"HTML Format";

// Puts the text on the clipboard as CF_UNICODETEXT, and where given the same content in the
// clipboard's HTML format (its header and document, UTF-8), replacing what it held; false where
// the clipboard is busy with another program or the memory cannot be had.
bool put_on_clipboard(HWND owner, std::wstring_view text, std::string_view clipboard_html = {});

// Puts the UTF-8 text (and the HTML) on the clipboard; a warning beep where it cannot.
void copy_or_beep(HWND owner, std::string_view utf8, std::string_view clipboard_html = {});

} // namespace quibel::win32
