/*
 * Converts text between UTF-8 and Win32's UTF-16, and reads window captions.
 */
#include "text.hpp"

#include <quibel/detail/wide_text.hpp>

#include <algorithm>

namespace quibel::win32 {

std::wstring widen(std::string_view utf8) {
    const int size = static_cast<int>(utf8.size());
    // Given an explicit size, the count has no terminator: the two bytes of "ä" give 1. Empty
    // input gives 0.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::string narrow(std::wstring_view utf16) {
    return detail::utf8_of_wide(utf16).value_or("");
}

std::wstring window_text(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
    // The extra one is for the terminator; the resize then trims a length that was estimated too
    // high.
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

} // namespace quibel::win32
