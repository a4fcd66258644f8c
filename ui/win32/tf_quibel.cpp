#include "tf_quibel.hpp"

#include "text.hpp"
#include "window_class.hpp"

#include <quibel/machine.hpp>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>
#include <windowsx.h>

namespace quibel::win32 {
namespace {

using layout::ControlKind;
using layout::ControlLook;

constexpr wchar_t class_name[] = L"TF_Quibel";
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_CONTROLPARENT;

struct ChildClass {
    const wchar_t* name;
    DWORD style;
    DWORD ex_style;
};

// Standard classes only, so that screen readers and test tools know every control.
ChildClass child_class(const ControlLook& look) {
    switch (look.kind) {
    case ControlKind::label:
        return {L"STATIC", SS_CENTER | SS_NOPREFIX, 0};
    case ControlKind::title_panel:
        return {L"STATIC", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0};
    case ControlKind::text_field:
        return {L"EDIT", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::button:
        break;
    }
    return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
}

const layout::Paint& window_background() {
    return layout::window_look().background;
}

RECT outer_rect(int left, int top, UINT dpi) {
    const layout::WindowLook& look = layout::window_look();
    RECT rect{0, 0, scaled(look.client_width, dpi), scaled(look.client_height, dpi)};
    AdjustWindowRectExForDpi(&rect, window_style, FALSE, window_ex_style, dpi);
    OffsetRect(&rect, left - rect.left, top - rect.top);
    return rect;
}

// The table's client area at `dpi` with the frame the window really has, which need not be the
// one AdjustWindowRectExForDpi predicts for that dpi (Wine keeps its frame at the system's).
void size_from_client(HWND window, UINT dpi) {
    const layout::WindowLook& look = layout::window_look();
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int frame_width = (outer.right - outer.left) - client.right;
    const int frame_height = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(window, nullptr, 0, 0, scaled(look.client_width, dpi) + frame_width,
                 scaled(look.client_height, dpi) + frame_height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE text_size(HWND window, HFONT font, std::string_view utf8) {
    const std::wstring caption = widen(utf8);
    const WindowDc dc(window);
    const Selected selected(dc.get(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &size);
    return size;
}

} // namespace

TF_Quibel::TF_Quibel(HINSTANCE instance, std::function<CurrencyFormat()> currency_format,
                     MoneyTrail* trail, CreateWindowFunction create)
    : machine_(std::make_unique<Machine>(*this, std::move(currency_format))) {
    machine_->set_money_trail(trail);
    register_window_class(instance, class_name, owner_procedure<TF_Quibel>);
    const layout::WindowLook& look = layout::window_look();
    const RECT outer = outer_rect(look.left, look.top, USER_DEFAULT_SCREEN_DPI);
    create(window_ex_style, class_name, widen(look.caption).c_str(), window_style, outer.left,
           outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
           instance, this);
    machine_->FormCreate();
}

// A window that goes with its object (a run replaced by a new one) does not end the program:
// only one that the user closes does.
TF_Quibel::~TF_Quibel() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT TF_Quibel::message(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        HANDLE_MSG(hwnd, WM_CREATE, OnCreate);
        HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColor);
        HANDLE_MSG(hwnd, WM_CTLCOLOREDIT, OnCtlColor);
        HANDLE_MSG(hwnd, WM_SIZE, OnSize);
        HANDLE_MSG(hwnd, WM_DPICHANGED, OnDpiChanged);
        HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(hwnd, WM_SETFOCUS, OnSetFocus);
        HANDLE_MSG(hwnd, WM_DESTROY, OnDestroy);
        HANDLE_MSG(hwnd, WM_NCDESTROY, OnNcDestroy);
    default:
        return DefWindowProcW(hwnd, uMsg, wParam, lParam);
    }
}

BOOL TF_Quibel::OnCreate(HWND hwnd, LPCREATESTRUCT) {
    dpi_ = GetDpiForWindow(hwnd);
    fonts_ = std::make_unique<Fonts>(dpi_);
    SetWindowFont(hwnd, fonts_->font(layout::window_look().font), FALSE);
    size_from_client(hwnd, dpi_);
    create_controls();
    return TRUE;
}

void TF_Quibel::create_controls() {
    const auto looks = layout::control_looks();
    controls_.assign(looks.size(), nullptr);
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // The keyboard visits the controls in their order among the window's children, which is the
    // order they are made in: the tab stops by tab order, each field after a label that names it
    // for screen readers, then the rest.
    std::vector<std::size_t> rows(looks.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    std::ranges::stable_sort(rows, {}, [&looks](std::size_t row) {
        return looks[row].tab_order.value_or(static_cast<int>(looks.size()));
    });
    const auto make = [this, instance](const wchar_t* kind, const std::wstring& text, DWORD style,
                                       DWORD ex_style, const RECT& rect, INT_PTR id) {
        return CreateWindowExW(ex_style, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               window_, reinterpret_cast<HMENU>(id), instance, nullptr);
    };
    for (const std::size_t row : rows) {
        const ControlLook& look = looks[row];
        if (!look.accessible_name.empty()) {
            make(L"STATIC", widen(look.accessible_name), SS_NOPREFIX, 0, {}, 0);
        }
        const ChildClass kind = child_class(look);
        controls_[row] =
            make(kind.name, widen(layout::caption_of(look)),
                 kind.style | (layout::starts_enabled(look) ? 0 : WS_DISABLED), kind.ex_style,
                 rect_of(look), first_control_id + static_cast<INT_PTR>(row));
        SetWindowFont(controls_[row], fonts_->font(look.font), FALSE);
    }
    focus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
}

// A control's place at the window's dpi; a label that may grow is as wide and high as its
// caption needs, so that no caption is clipped, and the title panel spans the client area.
RECT TF_Quibel::rect_of(const ControlLook& look) const {
    RECT rect = scaled(look.rect, dpi_);
    if (look.kind == ControlKind::label && !look.fixed_size) {
        const SIZE needed = text_size(window_, fonts_->font(look.font), layout::caption_of(look));
        rect.right = std::max(rect.right, rect.left + needed.cx);
        rect.bottom = std::max(rect.bottom, rect.top + needed.cy);
    }
    if (look.kind == ControlKind::title_panel) {
        RECT client{};
        GetClientRect(window_, &client);
        rect.right = rect.left + client.right;
    }
    return rect;
}

void TF_Quibel::place(std::size_t row) {
    const RECT rect = rect_of(layout::control_looks()[row]);
    SetWindowPos(controls_[row], nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TF_Quibel::OnCommand(HWND hwnd, int id, HWND, UINT code) {
    if (code != BN_CLICKED || id < first_control_id) {
        return; // the fields' change notices: the machine has its own rule for the display
    }
    const auto row = static_cast<std::size_t>(id - first_control_id);
    const auto looks = layout::control_looks();
    const auto* button = row < looks.size() ? std::get_if<Control>(&looks[row].identity) : nullptr;
    if (button == nullptr) {
        return;
    }
    if (*button == Control::b_ende) {
        DestroyWindow(hwnd);
        return;
    }
    machine_->press(*button);
}

HBRUSH TF_Quibel::OnCtlColor(HWND, HDC dc, HWND control, int) {
    const auto row = row_of(control);
    if (!row) {
        SetBkColor(dc, colour_of(window_background()));
        return brushes_.brush(window_background());
    }
    const ControlLook& look = layout::control_looks()[*row];
    layout::Paint background = look.colours.background.value_or(window_background());
    if (look.kind == ControlKind::text_field) {
        // Read-only fields keep the window colour until the machine colours them.
        background =
            layout::paint_of(colours_[static_cast<std::size_t>(std::get<Control>(look.identity))]);
    }
    SetTextColor(dc, colour_of(look.colours.text.value_or(layout::window_look().text)));
    SetBkColor(dc, colour_of(background));
    return brushes_.brush(background);
}

// Controls keep their places; only the title panel follows the width.
void TF_Quibel::OnSize(HWND, UINT, int, int) {
    const auto looks = layout::control_looks();
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        if (looks[row].kind == ControlKind::title_panel) {
            place(row);
        }
    }
}

void TF_Quibel::OnDpiChanged(HWND hwnd, UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    auto fonts = std::make_unique<Fonts>(dpi_);
    SetWindowFont(hwnd, fonts->font(layout::window_look().font), FALSE);
    const auto looks = layout::control_looks();
    for (std::size_t row = 0; row < looks.size(); ++row) {
        SetWindowFont(controls_[row], fonts->font(looks[row].font), TRUE);
    }
    fonts_ = std::move(fonts); // the old fonts go once no control uses them
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    size_from_client(hwnd, dpi_);
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        place(row);
    }
}

void TF_Quibel::OnActivate(HWND, UINT state, HWND, BOOL) {
    if (state == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    }
}

void TF_Quibel::OnSetFocus(HWND, HWND) {
    if (focus_ != nullptr && IsWindowEnabled(focus_)) {
        SetFocus(focus_);
    } else if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) {
        SetFocus(first);
    }
}

void TF_Quibel::OnDestroy(HWND) {
    PostQuitMessage(0); // closing the window ends the program at once
}

void TF_Quibel::OnNcDestroy(HWND hwnd) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window_ = nullptr;
}

void TF_Quibel::set_money_trail(MoneyTrail* trail) {
    machine_->set_money_trail(trail);
}

bool TF_Quibel::take_dialog_message(MSG& message) const {
    return window_ != nullptr && IsDialogMessageW(window_, &message);
}

HWND TF_Quibel::control(std::size_t row) const {
    return row < controls_.size() && window_ != nullptr ? controls_[row] : nullptr;
}

std::optional<std::size_t> TF_Quibel::row_of(HWND control) const {
    const auto found = std::ranges::find(controls_, control);
    if (found == controls_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - controls_.begin());
}

HWND TF_Quibel::machine_control(Control control) const {
    return this->control(layout::row_of(control));
}

// Every change repaints its control once, after the click; a change that changes nothing is
// skipped. Holding the painting with WM_SETREDRAW around a click costs more under Wine than the
// repaints it merges.
void TF_Quibel::set_text(Control control, std::string_view utf8) {
    HWND child = machine_control(control);
    const std::wstring text = widen(utf8);
    if (window_text(child) != text) {
        SetWindowTextW(child, text.c_str());
    }
}

void TF_Quibel::set_colour(Control control, Colour colour) {
    Colour& shown = colours_[static_cast<std::size_t>(control)];
    if (shown != colour) {
        shown = colour;
        InvalidateRect(machine_control(control), nullptr, TRUE);
    }
}

void TF_Quibel::set_enabled(Control control, bool enabled) {
    HWND child = machine_control(control);
    if ((IsWindowEnabled(child) != FALSE) == enabled) {
        return;
    }
    // Asked only where it matters: under Wine every question for the focus goes to its server.
    const bool had_focus = !enabled && GetFocus() == child;
    EnableWindow(child, enabled ? TRUE : FALSE);
    if (had_focus) {
        // A disabled control cannot keep the focus: it goes on to the next tab stop, as Tab would.
        SetFocus(GetNextDlgTabItem(window_, child, FALSE));
    }
}

} // namespace quibel::win32
