#pragma once

// The standard child controls the Rechenweg's window is made of, made in the order Tab visits
// them.

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace quibel::win32 {

HWND make_child(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, DWORD ex_style,
                int id);
// A label that names the control made after it, as screen readers take it.
HWND make_label(HWND parent, const wchar_t* text);
HWND make_button(HWND parent, const wchar_t* text, int id);
// A list view in report mode with these column headers (UTF-8); owner_data: the rows come from
// the owner, on demand.
HWND make_report_list(HWND parent, int id, const std::vector<std::string_view>& headers,
                      bool owner_data = false);

void move_control(HWND, RECT);
// The width a button needs for its caption in its font, at least `least`.
int button_width(HWND button, int least, UINT dpi);
// The height of one line of text in the font.
int line_height(HWND window, HFONT font);

} // namespace quibel::win32
