#include "rechenweg_window.hpp"

#include "child_controls.hpp"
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
// digits, Rundung as Abweichung.
constexpr std::array<int, rechenweg::column_count> column_widths{44, 120, 96,  150, 460,
                                                                 72, 300, 170, 300};
constexpr SIZE preferred_size{900, 600};
constexpr int minimum_width = 320;
constexpr int margin = 8;
constexpr SIZE button_size{96, 26};
constexpr int detail_lines = 4;
// Posted when rows came, so that a click's rows reach the list at once, after the click.
constexpr UINT rows_added_message = WM_APP;
// The tabs' captions, in the order of RechenwegWindow::Page.
constexpr std::array<const wchar_t*, 3> page_captions{L"Rechenschritte",
                                                      L"Vergleich und Konstanten", L"Fehlerkarte"};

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
    : trail_(&trail) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
                                            ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    register_window_class(instance, class_name, owner_procedure<RechenwegWindow>);
    const RECT outer = place_beside(machine);
    create(window_ex_style, class_name, caption, window_style, outer.left, outer.top,
           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        return;
    }
    listen();
    show_new_rows();
}

RechenwegWindow::~RechenwegWindow() {
    trail_->on_rows_added({});
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void RechenwegWindow::listen() {
    trail_->on_rows_added([this](std::size_t, std::size_t) {
        if (!rows_pending_ && window_ != nullptr) {
            rows_pending_ = PostMessageW(window_, rows_added_message, 0, 0) != FALSE;
        }
    });
}

void RechenwegWindow::show_run(rechenweg::Trail& trail) {
    trail_->on_rows_added({});
    trail_ = &trail;
    if (window_ == nullptr) {
        return;
    }
    listen();
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCount(list_, static_cast<int>(trail_->size()));
    InvalidateRect(list_, nullptr, TRUE);
    show_detail();
    vergleich_->start_over();
    show_new_rows();
}

void RechenwegWindow::on_open_sale(std::function<void(const rechenweg::Sale&)> open) {
    if (fehlerkarte_) {
        fehlerkarte_->on_open(std::move(open));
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
        HANDLE_MSG(hwnd, WM_TIMER, OnTimer);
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
    show_chosen_page();
    RECT client{};
    GetClientRect(hwnd, &client);
    OnSize(hwnd, SIZE_RESTORED, client.right, client.bottom);
    return TRUE;
}

void RechenwegWindow::create_controls() {
    pages_ = make_child(window_, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, 0, pages_id);
    for (std::size_t page = 0; page < page_captions.size(); ++page) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(page_captions[page]);
        TabCtrl_InsertItem(pages_, static_cast<int>(page), &item);
    }
    // Each control after a label that names it for screen readers, in the order Tab visits them.
    list_label_ = make_label(window_, L"Rechenschritte");
    std::vector<std::string_view> headers;
    for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
        headers.push_back(rechenweg::header(static_cast<Column>(column)));
    }
    list_ = make_report_list(window_, list_id, headers, true);
    detail_label_ = make_label(window_, L"Ausgewählte Zeile");
    // Not wrapped: a neighbour of zero is a denormal of thousands of digits.
    detail_ =
        make_child(window_, L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL,
                   WS_EX_CLIENTEDGE, detail_id);
    copy_ = make_button(window_, L"Kopieren", copy_id);
    vergleich_ = std::make_unique<VergleichPage>(window_);
    fehlerkarte_ = std::make_unique<FehlerkartePage>(window_);
    focus_ = list_;
}

void RechenwegWindow::use_fonts() {
    auto font = message_font(dpi_, false);
    marked_font_ = message_font(dpi_, true);
    for (HWND control : {pages_, list_, detail_, copy_}) {
        SetWindowFont(control, font.get(), TRUE);
    }
    const CellFonts fonts{font.get(), marked_font_.get()};
    vergleich_->use_fonts(font.get(), fonts, dpi_);
    fehlerkarte_->use_fonts(font.get(), fonts, dpi_);
    font_ = std::move(font); // the old font goes once no control uses it
    for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
        ListView_SetColumnWidth(list_, static_cast<int>(column),
                                scaled(column_widths[column], dpi_));
    }
}

// The tabs on top, the chosen page below them. On the first the list above, the detail below
// it, the button at the bottom right.
void RechenwegWindow::OnSize(HWND, UINT, int width, int height) {
    const int gap = scaled(margin, dpi_);
    RECT strip{0, 0, std::max(width - 2 * gap, 0), height};
    TabCtrl_AdjustRect(pages_, FALSE, &strip);
    move_control(pages_, {gap, gap, width - gap, gap + strip.top});
    const RECT area{gap, gap + strip.top + gap, width - gap, height - gap};
    const int button_width = scaled(button_size.cx, dpi_);
    const int button_height = scaled(button_size.cy, dpi_);
    const int button_top = area.bottom - button_height;
    const int detail_height = detail_lines * line_height(window_, font_.get()) + scaled(6, dpi_) +
                              GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_);
    const int detail_top = button_top - gap - detail_height;
    move_control(list_, {area.left, area.top, area.right, detail_top - gap});
    move_control(detail_, {area.left, detail_top, area.right, detail_top + detail_height});
    move_control(copy_, {area.right - button_width, button_top, area.right, area.bottom});
    vergleich_->place(area, dpi_);
    fehlerkarte_->place(area, dpi_);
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
        copy_or_beep(window_, trail_->copied_text("\r\n"));
    } else if (!vergleich_->command(id, code)) {
        fehlerkarte_->command(id, code);
    }
}

LRESULT RechenwegWindow::OnNotify(HWND, int id, NMHDR* notice) {
    if (id == pages_id) {
        if (notice->code == TCN_SELCHANGE) {
            show_chosen_page();
        }
        return 0;
    }
    if (id != list_id) {
        if (const auto answer = vergleich_->notify(id, *notice)) {
            return *answer;
        }
        return fehlerkarte_->notify(id, *notice).value_or(0);
    }
    switch (notice->code) {
    case LVN_GETDISPINFOW:
        return row_text(*reinterpret_cast<NMLVDISPINFOW*>(notice));
    case LVN_ITEMCHANGED:
        show_detail();
        return 0;
    case NM_CUSTOMDRAW:
        return custom_draw(
            *reinterpret_cast<NMLVCUSTOMDRAW*>(notice),
            [this](std::size_t row, std::size_t column) {
                return trail_pieces(*trail_, row, column);
            },
            {font_.get(), marked_font_.get()}, dpi_);
    default:
        return 0;
    }
}

void RechenwegWindow::OnTimer(HWND, UINT id) {
    if (id == FehlerkartePage::timer_id) {
        fehlerkarte_->tick();
    }
}

LRESULT RechenwegWindow::row_text(NMLVDISPINFOW& notice) const {
    LVITEMW& item = notice.item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 ||
        item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= trail_->size() ||
        item.iSubItem < 0 || static_cast<std::size_t>(item.iSubItem) >= rechenweg::column_count) {
        return 0;
    }
    const std::string field = trail_->row(static_cast<std::size_t>(item.iItem))
                                  .fields[static_cast<std::size_t>(item.iSubItem)];
    lstrcpynW(item.pszText, widen(field).c_str(), item.cchTextMax);
    return 0;
}

void RechenwegWindow::show_new_rows() {
    if (list_ == nullptr) {
        return;
    }
    vergleich_->follow(trail_->clicks());
    const auto count = static_cast<int>(trail_->size());
    if (count == 0) {
        return;
    }
    ListView_SetItemCountEx(list_, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ListView_EnsureVisible(list_, count - 1, FALSE);
}

void RechenwegWindow::show_detail() {
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    const auto detail =
        selected >= 0 ? trail_->detail(static_cast<std::size_t>(selected)) : std::nullopt;
    SetWindowTextW(detail_, detail_text(detail).c_str());
}

void RechenwegWindow::show_page(Page page) {
    if (pages_ != nullptr) {
        TabCtrl_SetCurSel(pages_, static_cast<int>(page));
        show_chosen_page();
    }
}

// Hidden controls are out of Tab's way; the focus does not stay on one.
void RechenwegWindow::show_chosen_page() {
    const auto chosen = static_cast<Page>(TabCtrl_GetCurSel(pages_));
    const auto show = [](const std::vector<HWND>& controls, bool shown) {
        for (HWND control : controls) {
            ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
        }
    };
    show({list_label_, list_, detail_label_, detail_, copy_}, chosen == Page::rechenschritte);
    show(vergleich_->controls(), chosen == Page::vergleich);
    show(fehlerkarte_->controls(), chosen == Page::fehlerkarte);
    HWND focused = GetFocus();
    if (focused != nullptr && IsChild(window_, focused) && !IsWindowVisible(focused)) {
        SetFocus(pages_);
    }
}

void RechenwegWindow::OnActivate(HWND, UINT state, HWND, BOOL) {
    if (state == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    } else if (focus_ != nullptr) {
        SetFocus(IsWindowVisible(focus_) && IsWindowEnabled(focus_) ? focus_ : pages_);
    }
}

void RechenwegWindow::OnNcDestroy(HWND hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window_ = pages_ = list_ = detail_ = copy_ = nullptr;
}

bool RechenwegWindow::take_dialog_message(MSG& message) {
    if (window_ == nullptr) {
        return false;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 &&
        (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
        const int count = TabCtrl_GetItemCount(pages_);
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        TabCtrl_SetCurSel(pages_, (TabCtrl_GetCurSel(pages_) + step) % count);
        show_chosen_page();
        SetFocus(pages_);
        return true;
    }
    return IsDialogMessageW(window_, &message);
}

} // namespace quibel::win32
