#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace quibel::win32 {

// Windows' UTF-16 and the core's UTF-8.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16); // empty where it holds a lone surrogate

std::wstring window_text(HWND);

} // namespace quibel::win32
