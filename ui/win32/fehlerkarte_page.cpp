/*
 * Runs a long count in small slices on the window's own thread and shows its table and example
 * sales. search() makes a new fehlerkarte_ and starts a timer on the parent window; each tick()
 * advances the count, and the one that finishes it fills both lists. While counting, fehlerkarte_
 * is set and counting_ is true; after the end only fehlerkarte_ stays, and stop() drops both. The
 * rows of the examples list and listed_ run in step, so a selected row finds its sale by index.
 * use_fonts() comes before place(), which measures with the controls' fonts.
 */
#include "fehlerkarte_page.hpp"

#include "child_controls.hpp"
#include "clipboard.hpp"
#include "looks.hpp"
#include "text.hpp"

#include <algorithm>
#include <commctrl.h>
#include <string_view>
#include <windowsx.h>

namespace quibel::win32 {
namespace {

using rechenweg::Fehlerkarte;
using rechenweg::FehlerkarteColumn;

std::vector<std::string_view> table_headers() {
    std::vector<std::string_view> headers;
    for (std::size_t column = 0; column < rechenweg::fehlerkarte_column_count; ++column) {
        headers.push_back(rechenweg::header(static_cast<FehlerkarteColumn>(column)));
    }
    return headers;
}

// The table's header of each float type: "80 Bit", "64 Bit", "32 Bit".
std::string_view type_header(std::size_t type) {
    // Relies on the three type columns following each other in the enumeration: type 0 is bit80
    // itself, type 2 the second column after it.
    return rechenweg::header(
        static_cast<FehlerkarteColumn>(static_cast<std::size_t>(FehlerkarteColumn::bit80) + type));
}

// Before a search: the rows' places, empty.
TableRows empty_table() {
    return TableRows(Fehlerkarte::row_count,
                     std::vector<TableCell>(rechenweg::fehlerkarte_column_count));
}

constexpr int margin = 8;
constexpr SIZE button_size{96, 26};
constexpr int coins_width = 56;
// Steps on one timer tick, until this much time went by: then the window answers again.
constexpr ULONGLONG tick_ms = 15;

} // namespace

// The order of the members here is the order of creation. UDS_AUTOBUDDY ties the up-down control
// to the window made just before it, so coins_ has to come directly before coins_up_down_.
FehlerkartePage::FehlerkartePage(HWND parent)
    : parent_(parent)
    , coins_label_(make_label(parent, L"Höchstens Münzen"))
    , coins_(make_child(parent, L"EDIT", L"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP,
                        WS_EX_CLIENTEDGE, coins_id))
    , coins_up_down_(make_child(
          parent, UPDOWN_CLASSW, L"",
          UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0))
    , search_(make_button(parent, L"Suchen", search_id))
    , stop_(make_button(parent, L"Abbrechen", stop_id))
    , progress_label_(make_label(parent, L"Fortschritt"))
    , progress_(make_child(parent, PROGRESS_CLASSW, L"", 0, 0, progress_id))
    , status_(make_label(parent, L""))
    , table_(parent, table_id, L"Fehlerkarte", table_headers())
    , copy_(make_button(parent, L"Fehlerkarte kopieren", copy_id))
    , examples_(parent, examples_id, L"Beispiele: die ersten Verkäufe, die andere Münzen zahlen",
                {"Zahlentyp", "Klicks"})
    , open_(make_button(parent, L"Beispiel öffnen", open_id)) {
    // The range is set before the position, since the control brings a position into the range it
    // has at that moment.
    SendMessageW(coins_up_down_, UDM_SETRANGE32, Fehlerkarte::fewest_coins,
                 Fehlerkarte::most_coins);
    SendMessageW(coins_up_down_, UDM_SETPOS32, 0, Fehlerkarte::usual_coins);
    SendMessageW(progress_, PBM_SETRANGE32, 0, Fehlerkarte::step_count);
    table_.show(empty_table());
    EnableWindow(stop_, FALSE);
    EnableWindow(copy_, FALSE);
    EnableWindow(open_, FALSE);
}

FehlerkartePage::~FehlerkartePage() {
    // The timer belongs to the parent window, which may outlive the page and would go on getting
    // its messages.
    KillTimer(parent_, timer_id);
}

void FehlerkartePage::on_open(std::function<void(const rechenweg::Sale&)> open_sale) {
    // An empty function is allowed: the open button then stays disabled whatever is selected.
    open_sale_ = std::move(open_sale);
    enable_open();
}

void FehlerkartePage::search() {
    BOOL read = FALSE;
    const UINT asked = GetDlgItemInt(parent_, coins_id, &read, FALSE);
    // The number is capped while still unsigned, as a huge one could turn negative in an int:
    // 4000000000 becomes 100, and the up-down control then shows what max_coins() made of it. An
    // empty field cannot be read and gives the usual number.
    fehlerkarte_.emplace(read != FALSE ? static_cast<int>(std::min<UINT>(asked, 100))
                                       : Fehlerkarte::usual_coins);
    SendMessageW(coins_up_down_, UDM_SETPOS32, 0, fehlerkarte_->max_coins()); // as brought in range
    SendMessageW(progress_, PBM_SETPOS, 0, 0);
    SetWindowTextW(status_, L"Zählt …");
    table_.show(empty_table());
    examples_.show({});
    // Emptied together with the examples list, because show_result() only appends.
    listed_.clear();
    show_counting(true);
    SetTimer(parent_, timer_id, USER_TIMER_MINIMUM, nullptr);
}

void FehlerkartePage::stop() {
    if (!counting_) {
        return;
    }
    KillTimer(parent_, timer_id);
    // Dropped before show_counting(), which would otherwise enable copying for a count that never
    // finished.
    fehlerkarte_.reset();
    SendMessageW(progress_, PBM_SETPOS, 0, 0);
    SetWindowTextW(status_, L"Abgebrochen");
    show_counting(false);
}

void FehlerkartePage::tick() {
    // KillTimer leaves timer messages already in the queue, so a tick can still arrive after
    // stop().
    if (!counting_ || !fehlerkarte_) {
        KillTimer(parent_, timer_id);
        return;
    }
    const ULONGLONG until = GetTickCount64() + tick_ms;
    // At least one step is made on each tick, so the count moves on even if a single step outlasts
    // the time allowed.
    do {
        fehlerkarte_->step();
    } while (!fehlerkarte_->done() && GetTickCount64() < until);
    SendMessageW(progress_, PBM_SETPOS, fehlerkarte_->steps_done(), 0);
    if (fehlerkarte_->done()) {
        KillTimer(parent_, timer_id);
        SetWindowTextW(status_, L"Fertig");
        // The lists are filled before show_counting() ends the count, so that it sets the open
        // button by the new rows.
        show_result();
        show_counting(false);
    }
}

void FehlerkartePage::show_result() {
    TableRows rows;
    for (std::size_t row = 0; row < Fehlerkarte::row_count; ++row) {
        auto& cells = rows.emplace_back();
        for (const std::string& field : fehlerkarte_->fields(row)) {
            cells.push_back({field, {}});
        }
    }
    table_.show(std::move(rows));
    TableRows examples;
    for (std::size_t type = 0; type < rechenweg::float_types.size(); ++type) {
        for (const rechenweg::Sale& sale : fehlerkarte_->examples()[type]) {
            // Each row gets its sale at the same index. With two examples of the first type and
            // one of the second, row 2 is the second type's and listed_[2] its sale.
            examples.push_back(
                {{std::string(type_header(type)), {}}, {rechenweg::clicks_text(sale), {}}});
            listed_.push_back(sale);
        }
    }
    examples_.show(std::move(examples));
}

// Only what can be done now is enabled; the focus leaves a button that is disabled under it.
void FehlerkartePage::show_counting(bool counting) {
    counting_ = counting;
    // Read before anything is disabled, since disabling a window can take the focus from it. The
    // focus moves only after the other button is enabled, as a disabled window cannot take it.
    HWND focused = GetFocus();
    EnableWindow(stop_, counting ? TRUE : FALSE);
    EnableWindow(search_, counting ? FALSE : TRUE);
    EnableWindow(copy_, !counting && fehlerkarte_ ? TRUE : FALSE);
    if (focused == search_ && counting) {
        SetFocus(stop_);
    } else if (focused == stop_ && !counting) {
        SetFocus(search_);
    }
    enable_open();
}

void FehlerkartePage::enable_open() const {
    // The search from -1 begins at the first row and gives -1 where none is selected.
    const bool can = open_sale_ && ListView_GetNextItem(examples_.list(), -1, LVNI_SELECTED) >= 0;
    EnableWindow(open_, can ? TRUE : FALSE);
}

void FehlerkartePage::open_selected() const {
    const int selected = ListView_GetNextItem(examples_.list(), -1, LVNI_SELECTED);
    if (open_sale_ && selected >= 0 && static_cast<std::size_t>(selected) < listed_.size()) {
        // A copy is handed on, so the sale stays valid even if the receiver starts a new search
        // and listed_ is emptied.
        const rechenweg::Sale sale = listed_[static_cast<std::size_t>(selected)];
        open_sale_(sale);
    }
}

std::vector<HWND> FehlerkartePage::controls() const {
    return {coins_label_,     coins_,  coins_up_down_, search_,       stop_, progress_label_,
            progress_,        status_, table_.label(), table_.list(), copy_, examples_.label(),
            examples_.list(), open_};
}

void FehlerkartePage::use_fonts(HFONT font, const PartFonts& fonts, UINT dpi) {
    table_.use_fonts(font, fonts, dpi);
    examples_.use_fonts(font, fonts, dpi);
    // The up-down control and the progress bar are left out, as they show no text of their own.
    for (HWND control :
         {coins_label_, coins_, search_, stop_, progress_label_, status_, copy_, open_}) {
        SetWindowFont(control, font, TRUE);
    }
}

// A line of the count, its buttons and the progress; the table as high as its six rows; the
// examples in the room that is left; each list's button at its bottom right.
void FehlerkartePage::place(RECT area, UINT dpi) {
    const int gap = scaled(margin, dpi);
    const int label_height = line_height(parent_, GetWindowFont(search_));
    const int button_height = scaled(button_size.cy, dpi);
    int left = area.left;
    const int middle = area.top + (button_height - label_height) / 2;
    const auto beside = [&](HWND control, int width, bool text_line) {
        const int top = text_line ? middle : area.top;
        move_control(control,
                     {left, top, left + width, top + (text_line ? label_height : button_height)});
        left += width + gap;
    };
    const auto text_width = [&](HWND label) {
        const std::wstring text = window_text(label);
        const WindowDc dc(label);
        const Selected selected(dc.get(), GetWindowFont(label));
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    beside(coins_label_, text_width(coins_label_), true);
    beside(coins_, scaled(coins_width, dpi), false);
    // Moving the edit field does not move its up-down control. Setting the buddy again puts it
    // back at the right edge and narrows the field to make room, so the pair keeps the width
    // already counted in left.
    SendMessageW(coins_up_down_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(coins_), 0); // at its edge
    beside(search_, button_width(search_, button_size.cx, dpi), false);
    beside(stop_, button_width(stop_, button_size.cx, dpi), false);
    beside(progress_label_, text_width(progress_label_), true);
    const int status_width = scaled(90, dpi);
    // The progress bar takes what the status leaves. With left at 400, right at 800, a gap of 8
    // and a status 90 wide it gets 302, and the status then runs from 710 to 800. In a narrow
    // window the least width holds and the status reaches past the right edge.
    beside(progress_, std::max<int>(area.right - left - gap - status_width, scaled(40, dpi)),
           false);
    beside(status_, status_width, true);
    int top = area.top + button_height + gap;
    // Each call moves top below what it placed, so the order of the two calls is the order on the
    // page.
    const auto table = [&](const TableView& view, HWND button, int list_height) {
        move_control(view.label(), {area.left, top, area.right, top + label_height});
        top += label_height + gap / 2;
        move_control(view.list(), {area.left, top, area.right, top + list_height});
        top += list_height + gap / 2;
        const int width = button_width(button, button_size.cx, dpi);
        move_control(button, {area.right - width, top, area.right, top + button_height});
        top += button_height + gap;
    };
    table(table_, copy_, table_.height_for(Fehlerkarte::row_count));
    // Takes off all that table() puts around the list, and half a gap for the bottom edge. With
    // 200 left, a label 16 high, a gap of 8 and a button 26 high, the list gets 146. A negative
    // rest gives way to one line's height.
    const int rest = area.bottom - top - label_height - gap - button_height - gap / 2;
    table(examples_, open_, std::max(rest, label_height));
}

bool FehlerkartePage::command(int id, UINT code) {
    // The edit field's notices come with other codes and are left to the caller, as false says.
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
    case search_id:
        search();
        return true;
    case stop_id:
        stop();
        return true;
    case copy_id:
        // fehlerkarte_ is set during a count too, so counting_ keeps a half finished table from
        // being copied.
        if (fehlerkarte_ && !counting_) {
            copy_or_beep(parent_, fehlerkarte_->copied_text("\r\n"));
        }
        return true;
    case open_id:
        open_selected();
        return true;
    default:
        return false;
    }
}

std::optional<LRESULT> FehlerkartePage::notify(int id, const NMHDR& notice) {
    // Comes on deselecting as well as selecting, so the open button follows both. This notice and
    // the activation are answered here and do not reach examples_.notify().
    if (id == examples_id && notice.code == LVN_ITEMCHANGED) {
        enable_open();
        return 0;
    }
    if (id == examples_id && notice.code == LVN_ITEMACTIVATE) {
        open_selected();
        return 0;
    }
    if (id == table_id) {
        return table_.notify(notice);
    }
    if (id == examples_id) {
        return examples_.notify(notice);
    }
    return std::nullopt;
}

} // namespace quibel::win32
