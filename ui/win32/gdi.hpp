#pragma once

// Owners of the GDI handles the window makes, so that nothing leaks on any path.

#include <memory>
#include <type_traits>
#include <windows.h>

namespace quibel::win32 {

struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

template <typename Handle>
using unique_gdi = std::unique_ptr<std::remove_pointer_t<Handle>, DeleteGdiObject>;

using unique_font = unique_gdi<HFONT>;
using unique_brush = unique_gdi<HBRUSH>;

// A window's device context, released with the window it came from.
class WindowDc {
public:
    explicit WindowDc(HWND window)
        : window_(window)
        , dc_(GetDC(window)) {}
    ~WindowDc() { ReleaseDC(window_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for one scope; the one it replaced comes back.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object)
        : dc_(dc)
        , previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace quibel::win32
