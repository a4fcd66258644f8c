#include "rechenweg_window.hpp"

#include "clipboard.hpp"
#include "looks.hpp"
#include "rechenweg_cells.hpp"
#include "text.hpp"
#include "window_class.hpp"

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <string>
#include <windowsx.h>

namespace quibel::win32 {
namespace {

using rechenweg::Column;

constexpr wchar_t class_name[] = L"Rechenweg";
constexpr wchar_t caption[] = L"Rechenweg";
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_CONTROLPARENT;

// Sizes at 96 dpi. Wert is wide enough for all 64 digits of a significand, Bits for its 20 hex
// digits.
constexpr std::array<int, rechenweg::column_count> column_widths{44,  120, 96,  150,
                                                                 460, 72,  300, 170};
constexpr SIZE preferred_size{900, 480};
constexpr int minimum_width = 320;
constexpr int margin = 8;
constexpr SIZE button_size{96, 26};
constexpr int detail_lines = 4;
// Posted when rows came, so that a click's rows reach the list at once, after the click.
constexpr UINT rows_added_message = WM_APP;

// Right of the machine's window and as high as its top allows on the same monitor; as wide as
// the monitor leaves, but never so narrow that the list cannot be read.
RECT place_beside(HWND machine) {
    RECT beside{};
    GetWindowRect(machine, &beside);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(machine, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const UINT dpi = GetDpiForWindow(machine);
    const int width =
        std::max(std::min<int>(scaled(preferred_size.cx, dpi), work.right - beside.right),
                 scaled(minimum_width, dpi));
    const int height =
        std::clamp<int>(scaled(preferred_size.cy, dpi), beside.bottom - beside.top,
                        std::max(work.bottom - beside.top, beside.bottom - beside.top));
    return {beside.right, beside.top, beside.right + width, beside.top + height};
}

unique_font message_font(UINT dpi, bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    if (bold) {
        metrics.lfMessageFont.lfWeight = FW_BOLD;
    }
    return unique_font(CreateFontIndirectW(&metrics.lfMessageFont));
}

int line_height(HWND window, HFONT font) {
    const WindowDc dc(window);
    const Selected selected(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight;
}

std::wstring detail_text(const std::optional<rechenweg::Detail>& detail) {
    if (!detail) {
        return {};
    }
    const rechenweg::BitFields& bits = detail->bit_fields;
    return L"Vorzeichen, Exponent, Signifikand: " + widen(bits.sign) + L" " + widen(bits.exponent) +
           L" " + widen(bits.significand) + L"\r\nNächstkleinerer Wert: " + widen(detail->lower) +
           L"\r\nNächstgrößerer Wert: " + widen(detail->higher) + L"\r\nAbstand zu Dezimal: " +
           widen(detail->ulp_distance) + L" ulp";
}

} // namespace

RechenwegWindow::RechenwegWindow(HINSTANCE instance, rechenweg::Trail& trail, HWND machine,
                                 CreateWindowFunction create)
    : trail_(trail) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    register_window_class(instance, class_name, owner_procedure<RechenwegWindow>);
    const RECT outer = place_beside(machine);
    create(window_ex_style, class_name, caption, window_style, outer.left, outer.top,
           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        return;
    }
    trail_.on_rows_added([this](std::size_t, std::size_t) {
        if (!rows_pending_ && window_ != nullptr) {
            rows_pending_ = PostMessageW(window_, rows_added_message, 0, 0) != FALSE;
        }
    });
    show_new_rows();
}

RechenwegWindow::~RechenwegWindow() {
    trail_.on_rows_added({});
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

LRESULT RechenwegWindow::message(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_NOTIFY, OnNotify);
        HANDLE_MSG(hwnd, WM_SIZE, OnSize);
        HANDLE_MSG(hwnd, WM_DPICHANGED, OnDpiChanged);
        HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(hwnd, WM_NCDESTROY, OnNcDestroy);
    case rows_added_message:
        rows_pending_ = false;
        show_new_rows();
        return 0;
    default:
        return DefWindowProcW(hwnd, uMsg, wParam, lParam);
    }
}

BOOL RechenwegWindow::OnCreate(HWND hwnd, LPCREATESTRUCT) {
    dpi_ = GetDpiForWindow(hwnd);
    create_controls();
    use_fonts();
    RECT client{};
    GetClientRect(hwnd, &client);
    OnSize(hwnd, SIZE_RESTORED, client.right, client.bottom);
    return TRUE;
}

void RechenwegWindow::create_controls() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    const auto make = [this, instance](const wchar_t* kind, const wchar_t* text, DWORD style,
                                       DWORD ex_style, int id) {
        return CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                               window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                               nullptr);
    };
    // Each control after a label that names it for screen readers, in the order Tab visits them.
    make(L"STATIC", L"Rechenschritte", SS_NOPREFIX, 0, 0);
    list_ = make(WC_LISTVIEWW, L"",
                 LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                 WS_EX_CLIENTEDGE, list_id);
    ListView_SetExtendedListViewStyle(list_,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
        std::wstring header = widen(rechenweg::header(static_cast<Column>(column)));
        LVCOLUMNW look{};
        look.mask = LVCF_TEXT | LVCF_FMT; // the widths come with the fonts
        look.fmt = LVCFMT_LEFT;
        look.pszText = header.data();
        ListView_InsertColumn(list_, static_cast<int>(column), &look);
    }
    make(L"STATIC", L"Ausgewählte Zeile", SS_NOPREFIX, 0, 0);
    // Not wrapped: a neighbour of zero is a denormal of thousands of digits.
    detail_ = make(L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL,
                   WS_EX_CLIENTEDGE, detail_id);
    copy_ = make(L"BUTTON", L"Kopieren", BS_PUSHBUTTON | WS_TABSTOP, 0, copy_id);
    focus_ = list_;
}

void RechenwegWindow::use_fonts() {
    auto font = message_font(dpi_, false);
    marked_font_ = message_font(dpi_, true);
    for (HWND control : {list_, detail_, copy_}) {
        SetWindowFont(control, font.get(), TRUE);
    }
    font_ = std::move(font); // the old font goes once no control uses it
    for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
        ListView_SetColumnWidth(list_, static_cast<int>(column),
                                scaled(column_widths[column], dpi_));
    }
}

// The list above, the detail below it, the button at the bottom right.
void RechenwegWindow::OnSize(HWND, UINT, int width, int height) {
    const int gap = scaled(margin, dpi_);
    const int button_width = scaled(button_size.cx, dpi_);
    const int button_height = scaled(button_size.cy, dpi_);
    const int button_top = height - gap - button_height;
    const int detail_height = detail_lines * line_height(window_, font_.get()) + scaled(6, dpi_) +
                              GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_);
    const int detail_top = button_top - gap - detail_height;
    const int inner_width = std::max(width - 2 * gap, 0);
    const auto move = [](HWND control, int left, int top, int w, int h) {
        SetWindowPos(control, nullptr, left, top, w, std::max(h, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    move(list_, gap, gap, inner_width, detail_top - 2 * gap);
    move(detail_, gap, detail_top, inner_width, detail_height);
    move(copy_, width - gap - button_width, button_top, button_width, button_height);
}

void RechenwegWindow::OnDpiChanged(HWND hwnd, UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    use_fonts();
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(hwnd, &client);
    OnSize(hwnd, SIZE_RESTORED, client.right, client.bottom); // the fonts' heights may be new
}

void RechenwegWindow::OnCommand(HWND, int id, HWND, UINT code) {
    if (id == copy_id && code == BN_CLICKED) {
        copy_trail();
    }
}

LRESULT RechenwegWindow::OnNotify(HWND, int id, NMHDR* notice) {
    if (id != list_id) {
        return 0;
    }
    switch (notice->code) {
    case LVN_GETDISPINFOW:
        return row_text(*reinterpret_cast<NMLVDISPINFOW*>(notice));
    case LVN_ITEMCHANGED:
        show_detail();
        return 0;
    case NM_CUSTOMDRAW:
        return custom_draw(*reinterpret_cast<NMLVCUSTOMDRAW*>(notice), trail_,
                           {font_.get(), marked_font_.get()}, dpi_);
    default:
        return 0;
    }
}

LRESULT RechenwegWindow::row_text(NMLVDISPINFOW& notice) const {
    LVITEMW& item = notice.item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 ||
        item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= trail_.size() ||
        item.iSubItem < 0 || static_cast<std::size_t>(item.iSubItem) >= rechenweg::column_count) {
        return 0;
    }
    const std::string field = trail_.row(static_cast<std::size_t>(item.iItem))
                                  .fields[static_cast<std::size_t>(item.iSubItem)];
    lstrcpynW(item.pszText, widen(field).c_str(), item.cchTextMax);
    return 0;
}

void RechenwegWindow::show_new_rows() {
    const auto count = static_cast<int>(trail_.size());
    if (list_ == nullptr || count == 0) {
        return;
    }
    ListView_SetItemCountEx(list_, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ListView_EnsureVisible(list_, count - 1, FALSE);
}

void RechenwegWindow::show_detail() {
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    const auto detail =
        selected >= 0 ? trail_.detail(static_cast<std::size_t>(selected)) : std::nullopt;
    SetWindowTextW(detail_, detail_text(detail).c_str());
}

void RechenwegWindow::copy_trail() const {
    if (!put_on_clipboard(window_, widen(trail_.copied_text("\r\n")))) {
        MessageBeep(MB_ICONWARNING);
    }
}

void RechenwegWindow::OnActivate(HWND, UINT state, HWND, BOOL) {
    if (state == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    } else if (focus_ != nullptr) {
        SetFocus(focus_);
    }
}

void RechenwegWindow::OnNcDestroy(HWND hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window_ = list_ = detail_ = copy_ = nullptr;
}

bool RechenwegWindow::take_dialog_message(MSG& message) const {
    return window_ != nullptr && IsDialogMessageW(window_, &message);
}

} // namespace quibel::win32
