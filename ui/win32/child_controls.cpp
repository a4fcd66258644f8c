/*
 * Creates, places and measures a window's standard child controls. The makers all go through
 * make_child, which gives a control no size and no font, so it stays invisible until the owner has
 * set a font and called move_control. The two measuring functions select a font into the window's
 * device context first, because a fresh context would measure in the system's default font.
 */
#include "child_controls.hpp"

#include "gdi.hpp"
#include "looks.hpp"
#include "text.hpp"

#include <algorithm>
#include <commctrl.h>
#include <windowsx.h>

namespace quibel::win32 {

HWND make_child(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, DWORD ex_style,
                int id) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    return CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

HWND make_label(HWND parent, const wchar_t* text) {
    // SS_NOPREFIX shows an ampersand in the text as it is, instead of underlining the letter after
    // it.
    return make_child(parent, L"STATIC", text, SS_NOPREFIX, 0, 0);
}

HWND make_button(HWND parent, const wchar_t* text, int id) {
    return make_child(parent, L"BUTTON", text, BS_PUSHBUTTON | WS_TABSTOP, 0, id);
}

HWND make_report_list(HWND parent, int id, const std::vector<std::string_view>& headers,
                      bool owner_data) {
    HWND list = make_child(parent, WC_LISTVIEWW, L"",
                           LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP |
                               (owner_data ? LVS_OWNERDATA : 0),
                           WS_EX_CLIENTEDGE, id);
    ListView_SetExtendedListViewStyle(list,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    for (std::size_t column = 0; column < headers.size(); ++column) {
        // The column takes a pointer to writable text, so the widened header needs a name of its
        // own that lives until the insertion.
        std::wstring header = widen(headers[column]);
        LVCOLUMNW look{};
        look.mask = LVCF_TEXT | LVCF_FMT; // the widths come with the fonts
        look.fmt = LVCFMT_LEFT;
        look.pszText = header.data();
        ListView_InsertColumn(list, static_cast<int>(column), &look);
    }
    return list;
}

void move_control(HWND control, RECT rect) {
    // A rectangle turned inside out by a window too small for its layout gives size 0, not a
    // negative one.
    SetWindowPos(control, nullptr, rect.left, rect.top, std::max<LONG>(rect.right - rect.left, 0),
                 std::max<LONG>(rect.bottom - rect.top, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

int button_width(HWND button, int least, UINT dpi) {
    const std::wstring caption = window_text(button);
    const WindowDc dc(button);
    const Selected selected(dc.get(), GetWindowFont(button));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &size);
    // A caption 60 wide with the padding scaled to 24 asks for 84; a scaled least of 96 then wins.
    return std::max(static_cast<int>(size.cx) + scaled(24, dpi), scaled(least, dpi));
}

int line_height(HWND window, HFONT font) {
    const WindowDc dc(window);
    const Selected selected(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight;
}

} // namespace quibel::win32
