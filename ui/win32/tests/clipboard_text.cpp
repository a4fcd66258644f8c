/*
 * Reads and empties the clipboard for tests, opening and closing it within each call so that other
 * code can open it afterwards. A clipboard that cannot be opened reads as empty, just like one
 * without the format.
 */
#include "clipboard_text.hpp"

#include "text.hpp"

#include <windows.h>

namespace quibel::win32::testing {

std::string clipboard_text() {
    if (OpenClipboard(nullptr) == FALSE) {
        return {};
    }
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* held = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Copied before the unlock, as the memory stays the clipboard's; reading ends at the
            // first null.
            text = held;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return narrow(text);
}

std::string clipboard_html() {
    const UINT format = RegisterClipboardFormatW(L"HTML Format");
    if (OpenClipboard(nullptr) == FALSE) {
        return {};
    }
    std::string html;
    if (HANDLE data = GetClipboardData(format)) {
        if (const auto* held = static_cast<const char*>(GlobalLock(data))) {
            html = held;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return html;
}

void empty_clipboard() {
    if (OpenClipboard(nullptr) != FALSE) {
        EmptyClipboard();
        CloseClipboard();
    }
}

} // namespace quibel::win32::testing
