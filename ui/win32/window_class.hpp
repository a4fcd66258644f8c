#pragma once

#include <windows.h>

// windowsx.h predates per-monitor DPI: void OnDpiChanged(HWND, UINT dpi, const RECT* suggested)
#define HANDLE_WM_DPICHANGED(hwnd, wParam, lParam, fn)                                             \
    ((fn)((hwnd), LOWORD(wParam), reinterpret_cast<const RECT*>(lParam)), 0L)

namespace quibel::win32 {

// A top-level window class of the program: its icon at both sizes, the arrow, the button face
// behind the controls. Registering it again (a second window of the class) fails harmlessly.
void register_window_class(HINSTANCE, const wchar_t* class_name, WNDPROC);

} // namespace quibel::win32
