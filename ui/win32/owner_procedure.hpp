#pragma once

#include <windows.h>

namespace quibel::win32 {

// The window procedure of an object that owns its window instead of globals: CreateWindowExW
// hands over the object, WM_NCCREATE attaches it to the window (GWLP_USERDATA) and every later
// message goes to its message(); the few messages before WM_NCCREATE get the default handling.
template <typename Owner>
LRESULT CALLBACK owner_procedure(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return owner != nullptr ? owner->message(hwnd, uMsg, wParam, lParam)
                            : DefWindowProcW(hwnd, uMsg, wParam, lParam);
}

} // namespace quibel::win32
