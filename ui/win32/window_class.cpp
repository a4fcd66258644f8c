/*
 * Fills in and registers a window class from shared or system-owned resources, so nothing here has
 * to be freed.
 */
#include "window_class.hpp"

#include "resource_ids.h"

namespace quibel::win32 {

void register_window_class(HINSTANCE instance, const wchar_t* class_name, WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    // Zero sizes with LR_DEFAULTSIZE select the system's large icon size; the small icon must
    // therefore name its own.
    window_class.hIcon = static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(QUIBEL_ICON_ID), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(QUIBEL_ICON_ID),
                                                         IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = class_name;
    // On a repeated name the first registration stays in force, including its window procedure.
    RegisterClassExW(&window_class);
}

} // namespace quibel::win32
