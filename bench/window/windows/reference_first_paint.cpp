// The same 26 standard controls at the same places, with the system's default font and colours,
// no machine and no table: what any Win32 window of this shape costs.
#include "first_paint.hpp"

#include <commctrl.h>

namespace {

// One row holds the arguments of one CreateWindowExW call; the loop in wWinMain adds WS_CHILD and
// WS_VISIBLE to style.
struct Child {
    const wchar_t* kind;
    DWORD style;
    DWORD ex_style;
    const wchar_t* text;
    // The last two members hold a size, not the far corner: {40, 128, 103, 24} reaches from x 40
    // to 143 and from y 128 to 152. Functions that expect an ordinary RECT would misread it.
    RECT rect; // left, top, width, height
};

constexpr DWORD label = SS_CENTER;
constexpr DWORD field = ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
// An extended style, so it belongs in ex_style; the same bit in style would mean something else.
constexpr DWORD edge = WS_EX_CLIENTEDGE;

// The rows are created in this order. Those with WS_DISABLED start greyed out, and nothing here
// enables them later.
constexpr Child children[] = {
    {L"STATIC", label, 0, L"Tarifzonen:", {40, 128, 103, 24}},
    {L"STATIC", label, 0, L"M\u00fcnzeinwurf:", {272, 64, 119, 23}},
    {L"STATIC", label, 0, L"1 \u20ac", {276, 280, 40, 16}},
    {L"STATIC", label, 0, L"0,50 \u20ac", {318, 280, 40, 16}},
    {L"STATIC", label, 0, L"0,20 \u20ac", {360, 280, 40, 16}},
    {L"STATIC", label, 0, L"0,10 \u20ac", {402, 280, 40, 16}},
    {L"EDIT", field, edge, L"W\u00e4hle Tarifzone ...", {40, 64, 193, 29}},
    {L"BUTTON", button, 0, L"A", {40, 160, 33, 33}},
    {L"BUTTON", button, 0, L"B", {80, 160, 33, 33}},
    {L"BUTTON", button, 0, L"C", {120, 160, 33, 33}},
    {L"BUTTON", button | WS_DISABLED, 0, L"2 \u20ac", {272, 96, 41, 25}},
    {L"BUTTON", button | WS_DISABLED, 0, L"1 \u20ac", {328, 96, 41, 25}},
    {L"BUTTON", button | WS_DISABLED, 0, L"0,50 \u20ac", {384, 96, 57, 25}},
    {L"BUTTON", button | WS_DISABLED, 0, L"0,20 \u20ac", {272, 128, 73, 25}},
    {L"BUTTON", button | WS_DISABLED, 0, L"0,10 \u20ac", {368, 128, 73, 25}},
    {L"BUTTON", button | WS_DISABLED, 0, L"Geldr\u00fcckgabe", {272, 160, 169, 33}},
    {L"BUTTON", button, 0, L"D", {160, 160, 33, 33}},
    {L"BUTTON", button, 0, L"E", {200, 160, 33, 33}},
    {L"BUTTON", button, 0, L"Beenden", {40, 264, 193, 33}},
    {L"EDIT", field, edge, L"Ausgabefach ...", {40, 208, 193, 29}},
    {L"STATIC", label | SS_CENTERIMAGE, 0, L"Fahrkartenautomat", {0, 0, 487, 41}},
    {L"EDIT", field, edge, L"Wechselgeld ...", {272, 208, 169, 29}},
    {L"EDIT", field | WS_DISABLED, edge, L"", {280, 248, 33, 24}},
    {L"EDIT", field | WS_DISABLED, edge, L"", {320, 248, 33, 24}},
    {L"EDIT", field | WS_DISABLED, edge, L"", {360, 248, 33, 24}},
    {L"EDIT", field | WS_DISABLED, edge, L"", {400, 248, 33, 24}},
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system brush belongs to Windows and must not be deleted.
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = L"Reference";
    // Must come before CreateWindowExW, which finds the class by the name given here.
    RegisterClassExW(&window_class);
    // The client area wanted, 487 by 312; the title row of the table is as wide as this.
    RECT outer{0, 0, 487, 312};
    // Grows the rectangle outwards by the frame and caption, so left and top become negative. The
    // window's size is therefore right minus left and bottom minus top, not right and bottom
    // alone.
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, L"Reference", L"Reference", WS_OVERLAPPEDWINDOW, 199, 99,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, instance, nullptr);
    // The parent is still hidden while its children are created, so they first appear when
    // show_until_first_paint shows it, and their painting falls before the printed time.
    for (const Child& child : children) {
        CreateWindowExW(child.ex_style, child.kind, child.text, WS_CHILD | WS_VISIBLE | child.style,
                        child.rect.left, child.rect.top, child.rect.right, child.rect.bottom,
                        window, nullptr, instance, nullptr);
    }
    return show_until_first_paint(window);
}
