/*
 * Shows a trail of calculation steps in a window with three tabs, and turns buttons, menu entries
 * and keys into the same few commands. New rows are announced by the trail, gathered into one
 * posted message and then passed to the history, the comparison page, the buttons and the list,
 * which asks for its texts back from the trail as it paints. Dropped rows are handled at once
 * instead. Sizes follow from the dpi, the digits' fitted height and the zoom: fonts are set first,
 * then the layout is worked out from them. The trail is not owned and must outlive its listeners
 * here.
 */
#include "rechenweg_window.hpp"

#include "child_controls.hpp"
#include "clipboard.hpp"
#include "looks.hpp"
#include "run_copies.hpp"
#include "run_print.hpp"
#include "text.hpp"
#include "trail_layout.hpp"
#include "window_class.hpp"

#include <quibel/rechenweg/copies.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <commctrl.h>
#include <optional>
#include <string>
#include <windowsx.h>

namespace quibel::win32 {
namespace {

using rechenweg::Action;
using rechenweg::Column;

constexpr wchar_t class_name[] = L"Rechenweg";
constexpr wchar_t caption[] = L"Rechenweg";
constexpr DWORD window_style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = WS_EX_CONTROLPARENT;

// Sizes at 96 dpi.
constexpr SIZE least_size{520, 360};
constexpr int margin = 8;
constexpr int cell_padding = 16; // as much as a header takes around its text
constexpr int least_digits = 8;  // the digits' face never gets smaller at the usual size
constexpr SIZE button_size{80, 26};
constexpr int detail_rows = 5;
constexpr int widest_detail = 2400; // a neighbour of zero is a denormal of thousands of digits
// Posted when rows came, so that a click's rows reach the list at once, after the click.
constexpr UINT rows_added_message = WM_APP;
// The tabs' captions, in the order of RechenwegWindow::Page.
constexpr std::array<const wchar_t*, 3> page_captions{L"Rechenschritte",
                                                      L"Vergleich und Konstanten", L"Fehlerkarte"};
// The text sizes Ctrl + and Ctrl − go through, in percent of the usual one.
constexpr std::array<int, 9> zoom_percent{80, 90, 100, 125, 150, 175, 200, 250, 300};
// The index of 100 in zoom_percent. zoom_ counts steps from it, so it runs from -2 (80 percent) to
// 6 (300 percent), with 0 as the usual size.
constexpr int usual_zoom = 2;

// The run's actions on top, in the order of their ids from back_id, with their keys.
struct StepAction {
    Action action;
    const wchar_t* key; // as the menu shows it
};
// Place i here is also the button step_buttons_[i] and the entry i of the enabled states in
// show_steps, so an action added or moved has to change there too.
constexpr std::array<StepAction, 6> step_actions{{
    {Action::zurueck, L"Alt+Links"},
    {Action::vor, L"Alt+Rechts"},
    {Action::unterschied, L"F3"},
    {Action::neu, L"Strg+N"},
    {Action::link_kopieren, L"Strg+L"},
    {Action::drucken, L"Strg+P"},
}};

std::wstring caption_of(Action action) {
    return widen(rechenweg::caption(action));
}

LOGFONTW message_face(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    // Windows reads the structure's size from cbSize, so it is set before the call; the rest
    // starts as zeros.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    return metrics.lfMessageFont;
}

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough to know that the face exists.
    return 0;
}

// Consolas where Windows has it, else Lucida Console (which Wine's prefix maps to a free
// monospaced face).
const wchar_t* digits_face_name() {
    // Looked up once, at the first call, and kept for every later font, since fit_digits may make
    // several fonts in one resize.
    static const wchar_t* const name = [] {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        // At most 31 characters are copied, so the last of the zeroed face name stays its
        // terminator.
        std::wstring(L"Consolas").copy(wanted.lfFaceName, LF_FACESIZE - 1);
        bool found = false;
        const WindowDc screen(nullptr);
        EnumFontFamiliesExW(screen.get(), &wanted, note_found, reinterpret_cast<LPARAM>(&found), 0);
        return found ? L"Consolas" : L"Lucida Console";
    }();
    return name;
}

LOGFONTW digits_face(int height) {
    LOGFONTW font{};
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell with its leading.
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::wstring(digits_face_name()).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

DigitsFace face_of(HDC dc, const PartFonts& fonts) {
    // The digits' face has a fixed pitch, so the width of one 0 stands for every digit. The font
    // leaves the device context at the end of the scope, before the caller can delete it.
    const Selected selected(dc, fonts.plain());
    SIZE digit{};
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    return {static_cast<int>(digit.cx), fonts.gap_width(dc)};
}

int usual_digits_height(UINT dpi) {
    // The message font's height usually comes as a negative number, while digits_face wants a
    // positive one and puts the sign in itself.
    return std::abs(message_face(dpi).lfHeight);
}

// What the window needs beyond the list's columns: its frame, margins, the list's edge and
// scroll bar.
int frame_width(UINT dpi) {
    // An empty client area grown by AdjustWindowRectExForDpi is the bare frame, here with a menu
    // (TRUE). The margins, the 4 and the scroll bar added below are what OnSize takes off again
    // for the list's room, so the two have to change together.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, window_style, TRUE, window_ex_style, dpi);
    return (frame.right - frame.left) + 2 * scaled(margin, dpi) + 4 +
           GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
}

Placement place_beside(HWND machine) {
    RECT beside{};
    GetWindowRect(machine, &beside);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(machine, MONITOR_DEFAULTTONEAREST), &monitor);
    // The Rechenweg has no window yet, so the machine's dpi stands in for its own; OnCreate asks
    // again once there is one.
    const UINT dpi = GetDpiForWindow(machine);
    const PartFonts fonts(digits_face(usual_digits_height(dpi)));
    const WindowDc screen(nullptr);
    const int needed =
        width_to_abweichung(face_of(screen.get(), fonts), scaled(cell_padding, dpi)) +
        frame_width(dpi);
    return place_windows(monitor.rcWork, beside, needed, scaled(least_size.cy, dpi));
}

std::string text_of(const rechenweg::Parts& parts) {
    std::string text;
    for (const rechenweg::Part& part : parts) {
        text += part.text;
    }
    return text;
}

// The label goes in as plain text with no parts; the value goes in twice, joined as text and split
// into its parts for painting.
TableRows line_rows(const std::vector<rechenweg::Line>& lines) {
    TableRows rows;
    for (const rechenweg::Line& line : lines) {
        rows.push_back({{std::string(line.label), {}}, {text_of(line.value), line.value}});
    }
    return rows;
}

// Buttons left to right from `left`, a new line where one does not fit before `right`; the top
// below the last line.
int flow_buttons(const std::vector<HWND>& buttons, RECT area, UINT dpi) {
    const int gap = scaled(margin, dpi) / 2;
    const int height = scaled(button_size.cy, dpi);
    int left = area.left;
    int top = area.top;
    for (HWND button : buttons) {
        const int width = button_width(button, button_size.cx, dpi);
        // At 96 dpi the gap is 4 and the height 26. In an area from 8 to 200, buttons 80 wide take
        // 8 to 88 and 92 to 172; the third would end at 256 and so starts again at 8, 30 lower.
        // The first button of a line stays there even when it is wider than the area, else it
        // would open empty lines.
        if (left > area.left && left + width > area.right) {
            left = area.left;
            top += height + gap;
        }
        move_control(button, {left, top, left + width, top + height});
        left += width + gap;
    }
    return top + height;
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
    const Placement placed = place_beside(machine);
    RECT now{};
    GetWindowRect(machine, &now);
    // The machine's window is moved only where the placement gives it another rectangle, and even
    // then it keeps its size and its place in the stack.
    if (!EqualRect(&now, &placed.machine)) {
        SetWindowPos(machine, nullptr, placed.machine.left, placed.machine.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const RECT& outer = placed.rechenweg;
    create(window_ex_style, class_name, caption, window_style, outer.left, outer.top,
           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    // What create returns is not needed: WM_NCCREATE has set window_ through `this`, and
    // WM_NCDESTROY clears it when the creation fails later. OnCreate has already run by now, so
    // the controls exist.
    if (window_ == nullptr) {
        return;
    }
    listen();
    // Rows the trail got before anyone listened are shown here.
    show_new_rows();
}

RechenwegWindow::~RechenwegWindow() {
    // The listeners hold `this`, so they go before the object does. A window the user has closed
    // has left window_ null, and then there is nothing to destroy.
    trail_->on_rows_added({});
    trail_->on_rows_dropped({});
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void RechenwegWindow::listen() {
    trail_->on_rows_added([this](std::size_t, std::size_t) {
        if (!rows_pending_ && window_ != nullptr) {
            // However many rows one click adds, one message waits at a time. The flag takes the
            // result of the post, so that after a failed one the next row tries again.
            rows_pending_ = PostMessageW(window_, rows_added_message, 0, 0) != FALSE;
        }
    });
    // Not posted like the new rows: the list's count has to shrink before the list next asks for a
    // row that is gone.
    trail_->on_rows_dropped([this](std::size_t kept) { drop_rows(kept); });
}

// A step back: the rows after it are gone; the rows kept stay as they are.
void RechenwegWindow::drop_rows(std::size_t kept) {
    // The count is cut here even while the list is hidden, and also down to 0, because
    // follow_in_list leaves a hidden list alone and returns at an empty trail.
    history_.show(trail_->clicks());
    // The list forgets the selection of the rows it drops by itself; clearing every row's state
    // instead would visit each row of a long run.
    ListView_SetItemCountEx(list_, static_cast<int>(kept), LVSICF_NOSCROLL);
    show_detail();
    show_new_rows();
}

void RechenwegWindow::show_run(rechenweg::Trail& trail) {
    // The old trail must still exist here, so the caller replaces its run only after this call.
    trail_->on_rows_added({});
    trail_->on_rows_dropped({});
    trail_ = &trail;
    if (window_ == nullptr) {
        return;
    }
    listen();
    history_.show(trail_->clicks());
    // Emptied first: clearing each row's state would visit every row of a long run.
    ListView_SetItemCount(list_, 0); // the new rows come with show_new_rows, the last in view
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    show_detail();
    vergleich_->start_over();
    show_new_rows();
}

void RechenwegWindow::on_open_sale(std::function<void(const rechenweg::Sale&)> open) {
    if (fehlerkarte_) {
        fehlerkarte_->on_open(std::move(open));
    }
}

void RechenwegWindow::on_replay(std::function<void(std::span<const Control>)> replay) {
    replay_ = std::move(replay);
    // Back, forward and the fresh start are enabled only with a replay function, so the buttons
    // are set again once it is known.
    show_steps();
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
        HANDLE_MSG(hwnd, WM_GETMINMAXINFO, OnGetMinMaxInfo);
        HANDLE_MSG(hwnd, WM_NCDESTROY, OnNcDestroy);
    case rows_added_message:
        // Cleared before the rows are shown, so that rows added meanwhile post a message of their
        // own.
        rows_pending_ = false;
        show_new_rows();
        return 0;
    default:
        return DefWindowProcW(hwnd, uMsg, wParam, lParam);
    }
}

BOOL RechenwegWindow::OnCreate(HWND hwnd, LPCREATESTRUCT) {
    dpi_ = GetDpiForWindow(hwnd);
    // The order counts: use_fonts needs the dpi, the digits' height and the controls, and OnSize
    // measures with the fonts. window_ is already set, by WM_NCCREATE.
    digits_height_ = usual_digits_height(dpi_);
    create_controls();
    use_fonts();
    show_chosen_page();
    RECT client{};
    GetClientRect(hwnd, &client);
    OnSize(hwnd, SIZE_RESTORED, client.right, client.bottom);
    show_steps();
    // HANDLE_MSG turns TRUE into the 0 that lets the creation go on; FALSE would become -1 and end
    // it.
    return TRUE;
}

void RechenwegWindow::create_controls() {
    // The menu: the run's actions and the text size, each with its key.
    HMENU bar = CreateMenu();
    HMENU run = CreatePopupMenu();
    for (std::size_t i = 0; i < step_actions.size(); ++i) {
        const std::wstring entry = caption_of(step_actions[i].action) + L"\t" + step_actions[i].key;
        // The entry has the same id as its button, so OnCommand takes both the same way. The tab
        // character sets the key apart at the right of the menu.
        AppendMenuW(run, MF_STRING, static_cast<UINT_PTR>(back_id) + i, entry.c_str());
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(run), L"&Lauf");
    HMENU view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, larger_id, L"Größer\tStrg++");
    AppendMenuW(view, MF_STRING, smaller_id, L"Kleiner\tStrg+-");
    AppendMenuW(view, MF_STRING, usual_size_id, L"Normale Größe\tStrg+0");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"&Ansicht");
    SetMenu(window_, bar); // the window destroys it with itself

    // Each control in the order Tab visits them; a list or field after a label that names it
    // for screen readers, a button by its caption.
    for (std::size_t i = 0; i < step_actions.size(); ++i) {
        step_buttons_.push_back(make_button(window_, caption_of(step_actions[i].action).c_str(),
                                            back_id + static_cast<int>(i)));
    }
    pages_ = make_child(window_, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, 0, pages_id);
    for (std::size_t page = 0; page < page_captions.size(); ++page) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The structure wants a pointer to writable text, but inserting a tab only reads it.
        item.pszText = const_cast<wchar_t*>(page_captions[page]);
        TabCtrl_InsertItem(pages_, static_cast<int>(page), &item);
    }
    list_label_ = make_label(window_, L"Rechenschritte");
    std::vector<std::string_view> headers;
    for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
        headers.push_back(rechenweg::header(static_cast<Column>(column)));
    }
    list_ = make_report_list(window_, list_id, headers, true);
    // Each row is painted whole here, so the list needs no back buffer, which under Wine costs a
    // bitmap of the whole list and two copies of it at every paint.
    ListView_SetExtendedListViewStyleEx(list_, LVS_EX_DOUBLEBUFFER, 0);
    detail_ =
        std::make_unique<TableView>(window_, detail_id, L"Ausgewählte Zeile",
                                    std::vector<std::string_view>{"Angabe", "Wert"}, widest_detail);
    legend_ = std::make_unique<TableView>(window_, legend_id, L"Legende",
                                          std::vector<std::string_view>{"Zeichen", "Bedeutung"});
    // The legend does not depend on the trail, so it is filled once here, and no later step
    // touches its rows.
    legend_->show(line_rows(rechenweg::legend()));
    copy_ = make_button(window_, caption_of(Action::kopieren).c_str(), copy_id);
    spreadsheet_ =
        make_button(window_, caption_of(Action::tabelle_kopieren).c_str(), spreadsheet_id);
    vergleich_ = std::make_unique<VergleichPage>(window_);
    fehlerkarte_ = std::make_unique<FehlerkartePage>(window_);
    // Where the focus goes at the first activation, before OnActivate has noted another control.
    focus_ = list_;
}

void RechenwegWindow::use_fonts() {
    // zoom_ -2 gives index 0 and 80 percent, 0 gives 100, 1 gives 125. zoom() keeps it within the
    // array.
    const int percent = zoom_percent[static_cast<std::size_t>(zoom_ + usual_zoom)];
    LOGFONTW text = message_face(dpi_);
    text.lfHeight = MulDiv(text.lfHeight, percent, 100);
    auto font = unique_font(CreateFontIndirectW(&text));
    text_fonts_ = PartFonts(text);
    // digits_height_ is the height without the zoom, which comes in here alone; storing the zoomed
    // height would multiply it again at the next call.
    digits_ = PartFonts(digits_face(MulDiv(digits_height_, percent, 100)));
    for (HWND control : step_buttons_) {
        SetWindowFont(control, font.get(), TRUE);
    }
    for (HWND control : {pages_, list_label_, copy_, spreadsheet_}) {
        SetWindowFont(control, font.get(), TRUE);
    }
    SetWindowFont(list_, digits_.plain(), TRUE);
    detail_->use_fonts(digits_.plain(), digits_, dpi_);
    legend_->use_fonts(font.get(), text_fonts_, dpi_);
    // Set after detail_->use_fonts, so that the label has the text's font and not that of the
    // digits.
    SetWindowFont(detail_->label(), font.get(), TRUE);
    vergleich_->use_fonts(font.get(), text_fonts_, dpi_);
    fehlerkarte_->use_fonts(font.get(), text_fonts_, dpi_);
    font_ = std::move(font); // the old font goes once no control uses it
    const WindowDc dc(list_);
    const DigitsFace face = face_of(dc.get(), digits_);
    for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
        ListView_SetColumnWidth(
            list_, static_cast<int>(column),
            column_pixels(static_cast<Column>(column), face, scaled(cell_padding, dpi_)));
    }
}

void RechenwegWindow::fit_digits(int room) {
    // OnSize calls this at every change of size, and a change of height alone leaves the room as
    // it was, so no trial fonts are made for it.
    if (room == fitted_room_) {
        return;
    }
    fitted_room_ = room;
    const WindowDc dc(list_);
    // Each height tried gets a font of its own, measured and dropped again. The zoom plays no
    // part, so an enlarged list may grow wider than the room, as a larger text should.
    const int height = fitting_height(
        usual_digits_height(dpi_), scaled(least_digits, dpi_), room, scaled(cell_padding, dpi_),
        [&dc](int h) { return face_of(dc.get(), PartFonts(digits_face(h))); });
    if (height != digits_height_) {
        digits_height_ = height;
        // Making the fonts again also sets the columns' widths, so it is done only where the
        // height is a new one.
        use_fonts();
    }
}

// The run's buttons on top, the tabs below them, the chosen page below those. On the trail's
// page the list, under it the detail and beside that the legend, the copy buttons at the bottom
// right.
void RechenwegWindow::OnSize(HWND, UINT state, int width, int height) {
    // A minimized window reports no useful size; laying out for it would squeeze the controls and
    // fit the digits to no room at all.
    if (state == SIZE_MINIMIZED) {
        return;
    }
    const int gap = scaled(margin, dpi_);
    const int buttons_bottom = flow_buttons(step_buttons_, {gap, gap, width - gap, height}, dpi_);
    RECT strip{0, 0, std::max(width - 2 * gap, 0), height};
    // Turns the tab control's outer rectangle into its page area, so strip.top is then the height
    // of the tabs alone. The control is made only that high, and the pages' controls lie below it
    // as its siblings.
    TabCtrl_AdjustRect(pages_, FALSE, &strip);
    const int tabs_top = buttons_bottom + gap;
    move_control(pages_, {gap, tabs_top, width - gap, tabs_top + strip.top});
    const RECT area{gap, tabs_top + strip.top + gap, width - gap, height - gap};
    const int list_room =
        static_cast<int>(area.right - area.left) - 4 - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    // Comes before any line or table height is read, since it may change the fonts those depend
    // on.
    fit_digits(list_room);

    const int label_height = line_height(window_, font_.get());
    const int button_height = scaled(button_size.cy, dpi_);
    const int button_top = area.bottom - button_height;
    int right = area.right;
    // Placed from the right edge leftwards, so the spreadsheet button ends up outermost although
    // Tab reaches the copy button first.
    for (HWND button : {spreadsheet_, copy_}) {
        const int button_w = button_width(button, button_size.cx, dpi_);
        move_control(button, {right - button_w, button_top, right, area.bottom});
        right -= button_w + gap / 2;
    }
    // The legend whole beside the detail: its rows are in the text's face, which may be the taller.
    const int lower_height =
        label_height + gap / 2 +
        std::max(detail_->height_for(detail_rows), legend_->height_for(legend_->rows().size()));
    // The lower part is measured up from the buttons and the list takes what is left. At 96 dpi
    // with area.bottom 600 the buttons start at 574; a lower part 150 high starts at 420, and the
    // list ends at 412.
    const int lower_top = button_top - gap / 2 - lower_height;
    move_control(list_label_, {area.left, area.top, area.right, area.top + label_height});
    const int list_top = area.top + label_height + gap / 2;
    // In a very low window the list's bottom would lie above its top; the maximum makes it empty
    // instead.
    move_control(list_, {area.left, list_top, area.right, std::max(lower_top - gap, list_top)});
    // Three fifths for the detail: in an area from 8 to 1008 it ends at 608, and at 96 dpi the
    // legend starts at 616.
    const int detail_right = area.left + (area.right - area.left) * 3 / 5;
    const auto place_table = [&](const TableView& table, int left, int table_right) {
        move_control(table.label(), {left, lower_top, table_right, lower_top + label_height});
        move_control(table.list(), {left, lower_top + label_height + gap / 2, table_right,
                                    lower_top + lower_height});
    };
    place_table(*detail_, area.left, detail_right);
    place_table(*legend_, detail_right + gap, area.right);
    // The other pages are laid out while hidden too, so choosing one needs no new layout.
    vergleich_->place(area, dpi_);
    fehlerkarte_->place(area, dpi_);
}

void RechenwegWindow::OnGetMinMaxInfo(HWND, LPMINMAXINFO limits) {
    limits->ptMinTrackSize = {scaled(least_size.cx, dpi_), scaled(least_size.cy, dpi_)};
}

void RechenwegWindow::OnDpiChanged(HWND hwnd, UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    // The room in pixels may be the same at the new dpi while the digits are not, so the
    // remembered room is dropped and the next OnSize fits them again.
    fitted_room_ = -1;
    digits_height_ = usual_digits_height(dpi_);
    use_fonts();
    // Windows suggests a rectangle that suits the new dpi. Where it has the old size no WM_SIZE
    // follows, hence the layout by hand below.
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(hwnd, &client);
    OnSize(hwnd, SIZE_RESTORED, client.right, client.bottom); // the fonts' heights may be new
}

void RechenwegWindow::zoom(int step) {
    // Nine sizes with the usual one at index 2 leave 6 steps up. At zoom_ 6 another step is held
    // at 6, and the function returns without making fonts.
    const int most = static_cast<int>(zoom_percent.size()) - 1 - usual_zoom;
    const int zoom = step == 0 ? 0 : std::clamp(zoom_ + step, -usual_zoom, most);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    use_fonts();
    RECT client{};
    GetClientRect(window_, &client);
    // The window's size is unchanged, so no WM_SIZE comes, but the lines and buttons have new
    // heights.
    OnSize(window_, SIZE_RESTORED, client.right, client.bottom);
}

void RechenwegWindow::command(int id) {
    switch (id) {
    case copy_id:
        copy_or_beep(window_, trail_->copied_text("\r\n"));
        break;
    case spreadsheet_id:
        // Both forms go to the clipboard in one call: plain text and an HTML table.
        copy_or_beep(window_, trail_->copied_text("\r\n"),
                     clipboard_html(rechenweg::spreadsheet_html(*trail_)));
        break;
    case link_id:
        copy_or_beep(window_, rechenweg::link_text(trail_->clicks()));
        break;
    case print_id:
        print_run(window_, *trail_, vergleich_->rows());
        break;
    case difference_id:
        next_difference();
        break;
    case back_id:
    case forward_id:
        if (replay_ && (id == back_id ? history_.can_go_back() : history_.can_go_forward())) {
            // Kept in a vector of its own, because the replay can make the trail drop rows, and
            // drop_rows then changes history_.
            const std::vector<Control> clicks =
                id == back_id ? history_.back() : history_.forward();
            replay_(clicks);
        }
        break;
    case fresh_id:
        if (replay_) {
            history_.forget();
            // A fresh start is a step to no clicks at all, on the same machine and trail.
            replay_({});
        }
        break;
    case larger_id:
        zoom(1);
        break;
    case smaller_id:
        zoom(-1);
        break;
    case usual_size_id:
        zoom(-zoom_);
        break;
    default:
        break;
    }
}

void RechenwegWindow::OnCommand(HWND, int id, HWND control, UINT code) {
    // A menu entry comes without a control, a button with its handle and BN_CLICKED. The range
    // test relies on the ids from back_id to usual_size_id being this window's own; other ids go
    // to the comparison page first, then to the Fehlerkarte.
    if (control == nullptr || code == BN_CLICKED) {
        if (id == copy_id || id == spreadsheet_id || (id >= back_id && id <= usual_size_id)) {
            command(id);
            return;
        }
    }
    if (!vergleich_->command(id, code)) {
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
    if (id == detail_id || id == legend_id) {
        return (id == detail_id ? *detail_ : *legend_).notify(*notice).value_or(0);
    }
    if (id != list_id) {
        // An empty answer means that the notice was not the comparison page's, which is different
        // from an answer of 0.
        if (const auto answer = vergleich_->notify(id, *notice)) {
            return *answer;
        }
        return fehlerkarte_->notify(id, *notice).value_or(0);
    }
    switch (notice->code) {
    case LVN_GETDISPINFOW:
        return row_text(*reinterpret_cast<NMLVDISPINFOW*>(notice));
    case LVN_ITEMCHANGED:
        // The notice also comes for changes other than a selection, so show_detail asks the list
        // what is selected now instead of reading it from the notice.
        show_detail();
        return 0;
    case NM_CUSTOMDRAW:
        return custom_draw(
            *reinterpret_cast<NMLVCUSTOMDRAW*>(notice),
            [this](std::size_t row, std::size_t column) -> std::optional<rechenweg::Parts> {
                // A hidden or not yet updated list may have another count than the trail, so the
                // row is tested before the trail is asked for it.
                if (row >= trail_->size() || column >= rechenweg::column_count) {
                    return std::nullopt;
                }
                return rechenweg::cell_parts(trail_->row(row), static_cast<Column>(column));
            },
            digits_, dpi_,
            [this](std::size_t row) { return rechenweg::highlighted(trail_->row(row)); });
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
    // The list may ask for something other than text, or give no buffer; item and column are
    // tested for a negative value before they are cast to an unsigned index.
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 ||
        item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= trail_->size() ||
        item.iSubItem < 0 || static_cast<std::size_t>(item.iSubItem) >= rechenweg::column_count) {
        return 0;
    }
    const std::string field = trail_->row(static_cast<std::size_t>(item.iItem))
                                  .fields[static_cast<std::size_t>(item.iSubItem)];
    // Copies at most cchTextMax - 1 characters and ends them with a zero, so a longer field is
    // cut: a buffer of 260 shows 259.
    lstrcpynW(item.pszText, widen(field).c_str(), item.cchTextMax);
    return 0;
}

void RechenwegWindow::show_new_rows() {
    // list_ is null once the window is gone, while the trail may live on.
    if (list_ == nullptr) {
        return;
    }
    history_.follow(trail_->clicks());
    vergleich_->follow(trail_->clicks());
    // After history_.follow, since the back and forward buttons are set from what the history then
    // holds.
    show_steps();
    follow_in_list();
}

// The list's count and the newest row in view, while the trail's page is shown; a hidden list
// catches up when its page is chosen, as each change of a list costs round trips under Wine.
void RechenwegWindow::follow_in_list() {
    const auto count = static_cast<int>(trail_->size());
    if (count == 0 || ListView_GetItemCount(list_) == count ||
        TabCtrl_GetCurSel(pages_) != static_cast<int>(Page::rechenschritte)) {
        return;
    }
    // Rows already shown do not change when others follow, so the list is told not to repaint them
    // all nor to scroll by itself; the next line scrolls to the last row, count - 1.
    ListView_SetItemCountEx(list_, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    ListView_EnsureVisible(list_, count - 1, FALSE);
}

void RechenwegWindow::next_difference() {
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    // With a row selected the search goes on from it, with none it begins at the start.
    const std::optional<std::size_t> next = trail_->next_difference(
        selected < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(selected)));
    if (!next) {
        MessageBeep(MB_OK);
        return;
    }
    const int row = static_cast<int>(*next);
    // Before the row is selected: choosing the page lets a list that was hidden catch up its
    // count, without which the row might not exist in it yet. That also scrolls to the newest row,
    // so the wanted one is brought into view afterwards.
    show_page(Page::rechenschritte);
    // The list selects one row at a time: choosing this one lets go of the last, without a visit
    // to every row of a long run.
    ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list_, row, FALSE);
    SetFocus(list_);
}

void RechenwegWindow::show_steps() const {
    if (window_ == nullptr || step_buttons_.empty()) {
        return;
    }
    // Asks from the start whether there is any difference at all, whatever row is selected.
    const bool differs = trail_->next_difference(std::nullopt).has_value();
    const std::array<bool, step_actions.size()> enabled{replay_ && history_.can_go_back(),
                                                        replay_ && history_.can_go_forward(),
                                                        differs,
                                                        static_cast<bool>(replay_),
                                                        true,
                                                        true};
    HMENU menu = GetMenu(window_);
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        HWND button = step_buttons_[i];
        // Runs whenever new rows are shown, so only a button whose state changes is touched. Its
        // menu entry changes with it; both start out enabled and so stay in step.
        if ((IsWindowEnabled(button) != FALSE) != enabled[i]) {
            // A disabled button would keep the focus but take no keys, so the focus leaves it
            // first.
            if (!enabled[i] && GetFocus() == button) {
                SetFocus(list_);
            }
            EnableWindow(button, enabled[i] ? TRUE : FALSE);
            EnableMenuItem(menu, static_cast<UINT>(back_id) + static_cast<UINT>(i),
                           MF_BYCOMMAND | (enabled[i] ? MF_ENABLED : MF_GRAYED));
        }
    }
}

void RechenwegWindow::show_detail() {
    const int selected = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    // Nothing selected, as after the list was emptied, clears the table; so does a row for which
    // the trail has no detail.
    if (selected < 0) {
        detail_->show({});
        return;
    }
    const auto index = static_cast<std::size_t>(selected);
    const auto detail = trail_->detail(index);
    detail_->show(detail ? line_rows(rechenweg::detail_lines(trail_->row(index), *detail))
                         : TableRows{});
}

void RechenwegWindow::show_page(Page page) {
    if (pages_ != nullptr) {
        // Setting the tab in code sends no TCN_SELCHANGE, so the page is changed by hand.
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
    if (chosen == Page::rechenschritte) {
        // Brings the rows up to date before the list is shown.
        follow_in_list();
    }
    show({list_label_, list_, detail_->label(), detail_->list(), legend_->label(), legend_->list(),
          copy_, spreadsheet_},
         chosen == Page::rechenschritte);
    vergleich_->set_in_view(chosen == Page::vergleich);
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
        // Notes the control that has the focus as the window loses activation; without this,
        // coming back would not return the user to it.
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    } else if (focus_ != nullptr) {
        // The noted control may have been hidden or disabled meanwhile; then the tabs take the
        // focus, as they are on every page.
        SetFocus(IsWindowVisible(focus_) && IsWindowEnabled(focus_) ? focus_ : pages_);
    }
}

void RechenwegWindow::OnNcDestroy(HWND hwnd) {
    // Cuts the window's link to this object, so that owner_procedure gives any later message the
    // default handling. The null handles below stop the trail's listener and show_new_rows, as the
    // object outlives its window.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window_ = pages_ = list_ = copy_ = nullptr;
}

namespace {

// The action a key gives in the Rechenweg's window, or 0.
int action_of_key(const MSG& message) {
    // The sign of the key's state is its "down" bit, so a negative value means pressed.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const auto key = message.wParam;
    // Keys pressed with Alt alone come as WM_SYSKEYDOWN, those with Ctrl as WM_KEYDOWN.
    if (message.message == WM_SYSKEYDOWN && alt && !control) {
        return key == VK_LEFT    ? RechenwegWindow::back_id
               : key == VK_RIGHT ? RechenwegWindow::forward_id
                                 : 0;
    }
    // AltGr counts as Ctrl and Alt together, so a character typed with it is not taken for a
    // command.
    if (message.message != WM_KEYDOWN || alt) {
        return 0;
    }
    if (!control) {
        return key == VK_F3 ? RechenwegWindow::difference_id : 0;
    }
    switch (key) {
    case 'N':
        return RechenwegWindow::fresh_id;
    case 'L':
        return RechenwegWindow::link_id;
    case 'P':
        return RechenwegWindow::print_id;
    case VK_OEM_PLUS:
    case VK_ADD:
        return RechenwegWindow::larger_id;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        return RechenwegWindow::smaller_id;
    case '0':
    case VK_NUMPAD0:
        return RechenwegWindow::usual_size_id;
    default:
        return 0;
    }
}

} // namespace

bool RechenwegWindow::take_dialog_message(MSG& message) {
    // A message for another window is left to the caller, whose loop then dispatches it.
    if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        const int count = TabCtrl_GetItemCount(pages_);
        // Going back by adding count - 1 keeps the sum from turning negative: of three tabs, from
        // 0 it gives (0 + 2) % 3 = 2, the last one.
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        TabCtrl_SetCurSel(pages_, (TabCtrl_GetCurSel(pages_) + step) % count);
        show_chosen_page();
        SetFocus(pages_);
        return true;
    }
    // Asked before IsDialogMessageW, which may use up a key such as an arrow for moving among the
    // controls.
    if (const int action = action_of_key(message); action != 0) {
        command(action);
        return true;
    }
    // Where this returns true it has already translated and dispatched the message, so the loop
    // must not do so again.
    return IsDialogMessageW(window_, &message);
}

} // namespace quibel::win32
