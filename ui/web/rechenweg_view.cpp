/*
 * Keeps the page in step with a list of clicks: clicks_ is the run, and its first position_ clicks
 * are what the machine, the trail and the address show. A click, a step, a fresh start and the
 * program's end each change these two and then call write_address() and update_buttons().
 * restart() makes a new trail and machine run, while step_to() shows another part of the same
 * clicks through steps_. open_address() has to come first, as it creates the trail_ and steps_
 * that other methods use without a null check.
 */
#include "rechenweg_view.hpp"

#include "address.hpp"
#include "clipboard.hpp"
#include "dom.hpp"
#include "rechenweg_cells.hpp"

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/copies.hpp>
#include <quibel/rechenweg/html_text.hpp>
#include <quibel/rechenweg/konstanten.hpp>

#include <algorithm>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <utility>

namespace quibel::web {
namespace {

using emscripten::val;
using rechenweg::Column;

// The order is that of the names in listen_to_page(), which passes each name's index as the event.
enum PageEvent { address_changed, before_print, after_print };

// Browsers refuse address changes past a rate (WebKit 100 in 30 s, Chromium and Firefox 200 in
// 10 s; Chromium ignores them, Firefox and WebKit throw) and a refused one costs Chromium
// milliseconds: a burst of 50 is written with each click, then 3 a second, the latest one.
constexpr double address_burst = 50;
constexpr double addresses_per_ms = 3.0 / 1000;
// About 333 ms, the time in which the budget grows by one write.
constexpr double address_retry_ms = 1000 / 3.0;

// clang-format off
// The page's events the html5 API has no registration for, each to page_event.
EM_JS(void, listen_to_page, (void* view), {
    ['hashchange', 'beforeprint', 'afterprint'].forEach((name, event) =>
        window.addEventListener(name, () => _quibel_page_event(view, event)));
});

// The HTML as written (the clipboard API would sanitise it, dropping the cells' formats), with
// the text beside it for a program that takes no HTML.
EM_JS(void, copy_html_to_clipboard, (const char* html_utf8, const char* text_utf8), {
    const html = UTF8ToString(html_utf8);
    const text = UTF8ToString(text_utf8);
    const put = (event) => {
        event.clipboardData.setData('text/html', html);
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
    };
    document.addEventListener('copy', put, { once: true });
    document.execCommand('copy');
    document.removeEventListener('copy', put);
});

// Whether the address now is fragment: a refused write leaves the old one.
EM_JS(bool, replace_address, (const char* fragment_utf8), {
    const fragment = UTF8ToString(fragment_utf8);
    try {
        // replaceState adds no entry to the history and raises no hashchange, so the view's own
        // writes do not come back through page_event().
        history.replaceState(history.state, "", location.pathname + location.search + fragment);
    } catch (refused) {
    }
    return location.hash === fragment;
});
// clang-format on

std::string_view field(const rechenweg::Row& row, Column column) {
    return row.fields[static_cast<std::size_t>(column)];
}

} // namespace

RechenwegView::RechenwegView(TF_Quibel& panel)
    : panel_(panel)
    , tabs_([this](std::size_t page) {
        // Page 0 is the table's. table_ is declared before tabs_ and so exists before this
        // callback can run, and shown_again() does nothing while there is no trail.
        if (page == 0) {
            table_.shown_again();
        }
    })
    , detail_(by_id("rechenweg_detail"))
    , status_(by_id("rechenweg_hinweis")) {
    // Starts full, so the first clicks are written without delay.
    address_budget_ = address_burst;
    // The listeners from here on hold this, so the view must not move or go while the page can
    // still call them; main() keeps it static for that reason.
    table_.on_chosen([this](std::size_t row) { show_detail(row); });
    panel_.on_click_handled([this](Control button) { clicked(button); });
    panel_.on_ended([this] { ended(); });
    // At position 0 the subtraction wraps to the largest size_t, which step_to() turns down as
    // being past the last click.
    on_click("#zurueck", this, [](RechenwegView& v) { v.step_to(v.position_ - 1); });
    on_click("#vor", this, [](RechenwegView& v) { v.step_to(v.position_ + 1); });
    on_click("#unterschied", this, [](RechenwegView& v) { v.next_difference(); });
    on_click("#neu", this, [](RechenwegView& v) {
        // Emptied first, so that no click is left to step forward to after the fresh start.
        v.clicks_.clear();
        v.step_to(0);
    });
    on_click("#drucken", this, [](RechenwegView&) { val::global("window").call<void>("print"); });
    on_click("#kopieren", this,
             [](RechenwegView& v) { copy_to_clipboard(v.trail_->copied_text("\n")); });
    on_click("#tabelle_kopieren", this, [](RechenwegView& v) { v.copy_for_spreadsheet(); });
    on_click("#konstanten_kopieren", this,
             [](RechenwegView&) { copy_to_clipboard(rechenweg::konstanten_copied_text("\n")); });
    // Ctrl+Left and Ctrl+Right step as the buttons do, wherever the focus is.
    emscripten_set_keydown_callback(
        EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false,
        [](int, const EmscriptenKeyboardEvent* key, void* data) -> EM_BOOL {
            auto& view = *static_cast<RechenwegView*>(data);
            const std::string_view name = key->key;
            // Only Ctrl by itself counts. With another modifier, with the machine stopped, or at
            // either end of the clicks the key is left to the browser.
            if (!key->ctrlKey || key->altKey || key->metaKey || key->shiftKey ||
                !view.panel_.running()) {
                return EM_FALSE;
            }
            if (name == "ArrowLeft" && view.position_ > 0) {
                view.step_to(view.position_ - 1);
                return EM_TRUE;
            }
            if (name == "ArrowRight" && view.position_ < view.clicks_.size()) {
                view.step_to(view.position_ + 1);
                return EM_TRUE;
            }
            return EM_FALSE;
        });
    listen_to_page(this);
}

void RechenwegView::open_address() {
    const AddressClicks read = read_address(val::global("location")["hash"].as<std::string>());
    // Only the clicks the machine took are kept, and the address is then written from those, so it
    // may differ from the one opened.
    clicks_ = restart(read.clicks);
    position_ = clicks_.size();
    write_address();
    update_buttons();
    // Comes after restart(), which clears the status line.
    if (read.too_long) {
        say("Dieser Link war zu lang: ein Link hält höchstens " + std::to_string(max_link_clicks) +
            " Klicks. Hier beginnt ein neuer Lauf.");
    }
}

// Leaves clicks_ and position_ to the caller, who has to set them and call update_buttons() again,
// since the call in here still sees the old ones.
std::vector<Control> RechenwegView::restart(std::span<const Control> clicks) {
    auto trail = std::make_unique<rechenweg::Trail>();
    // The panel gets the new trail while the old one is still alive, so it is not left pointing at
    // a trail already freed.
    std::vector<Control> taken = panel_.restart(trail.get(), clicks);
    steps_.reset(); // before the trail it follows goes
    trail_ = std::move(trail);
    steps_ = std::make_unique<rechenweg::Replay>(*trail_, panel_.currency_format());
    table_.show(*trail_);
    vergleich_.follow(trail_->clicks());
    detail_.set("innerHTML", std::string());
    say("");
    update_buttons();
    return taken;
}

void RechenwegView::clicked(Control button) {
    // After five clicks and two steps back position_ is 3: clicks four and five go, and the new
    // click becomes the fourth. The trail already has the click's rows when this is called.
    clicks_.resize(position_);
    clicks_.push_back(button);
    ++position_;
    table_.rows_added();
    vergleich_.catch_up(trail_->clicks());
    write_address();
    update_buttons();
}

void RechenwegView::step_to(std::size_t position) {
    if (!panel_.running() || position > clicks_.size()) {
        return;
    }
    if (position == 0) {
        // Before its first click a field has the markup's own colour, which no write gives back.
        restart({});
    } else {
        // clicks_ itself stays whole, which is what makes a later step forward possible.
        steps_->show(std::span(clicks_).first(position), panel_.machine(), panel_);
        table_.show(*trail_);
        vergleich_.catch_up(trail_->clicks());
        // show() has dropped the chosen row, so its detail goes too.
        detail_.set("innerHTML", std::string());
        say("");
    }
    position_ = position;
    write_address();
    update_buttons();
}

void RechenwegView::next_difference() {
    // Searches from the chosen row, or from no row if none is chosen. choose() then reports back
    // through the listener, which fills in the detail; without a further difference nothing
    // changes.
    if (const auto row = trail_->next_difference(table_.chosen())) {
        table_.choose(*row);
    }
}

void RechenwegView::show_detail(std::size_t row) {
    const rechenweg::Row shown = trail_->row(row);
    std::string html = "<b>Zeile " + std::to_string(row + 1) + "</b>: ";
    // The text ends up in innerHTML, so every field, label and value has to pass through
    // append_escaped(), the values by way of append_parts().
    rechenweg::append_escaped(html, field(shown, Column::rechnung));
    if (const auto detail = trail_->detail(row)) {
        for (const rechenweg::Line& line : rechenweg::detail_lines(shown, *detail)) {
            html += "<br>";
            rechenweg::append_escaped(html, line.label);
            html += " <span class=\"value\">";
            append_parts(html, line.value);
            html += "</span>";
        }
    }
    detail_.set("innerHTML", html);
}

void RechenwegView::copy_for_spreadsheet() const {
    // Both temporary strings live until the call returns, and the script copies them into its own
    // strings before that.
    copy_html_to_clipboard(rechenweg::spreadsheet_html(*trail_).c_str(),
                           trail_->copied_text("\n").c_str());
}

void RechenwegView::write_address() {
    // Brought up to date even when the write itself has to wait.
    address_ = address_of(std::span(clicks_).first(position_));
    if (position_ > max_link_clicks) {
        say("Dieser Lauf hat mehr als " + std::to_string(max_link_clicks) +
            " Klicks und ist zu lang für einen Link: die Adresse öffnet ihn nicht.");
    }
    // One timer is enough: it builds the address afresh when it fires, so any number of clicks in
    // the meantime end in a single write of the latest state.
    if (address_due_) {
        return;
    }
    const double now = emscripten_get_now();
    // A pause of 2 seconds earns 6 writes, and no pause, however long, brings the budget above 50.
    address_budget_ =
        std::min(address_burst, address_budget_ + (now - address_budget_at_) * addresses_per_ms);
    address_budget_at_ = now;
    if (address_budget_ >= 1) {
        address_budget_ -= 1;
        // A refused write has used up its budget as well and goes on to the timer below.
        if (replace_address(address_.c_str())) {
            return;
        }
    }
    address_due_ = true;
    emscripten_set_timeout(
        [](void* data) {
            auto& view = *static_cast<RechenwegView*>(data);
            // Cleared first, or write_address() would return at its own check and the address
            // would stay old.
            view.address_due_ = false;
            view.write_address();
        },
        address_retry_ms, this);
}

void RechenwegView::page_event(int event) {
    switch (event) {
    case address_changed:
        // An address equal to the last one written already names what is shown; restarting for it
        // would lose the chosen row and the clicks stepped back over.
        if (val::global("location")["hash"].as<std::string>() != address_) {
            open_address();
        }
        break;
    case before_print:
        // The rows are made during the event itself, before the browser lays out the print.
        table_.show_every_row(true);
        break;
    case after_print:
        table_.show_every_row(false);
        break;
    default:
        break;
    }
}

void RechenwegView::update_buttons() const {
    const bool running = panel_.running();
    const auto enable = [](const char* id, bool enabled) { by_id(id).set("disabled", !enabled); };
    enable("zurueck", running && position_ > 0);
    enable("vor", running && position_ < clicks_.size());
    // Asks from no row, so the button is on if the trail has a difference anywhere, even when none
    // follows the chosen row.
    enable("unterschied", trail_->next_difference(std::nullopt).has_value());
    enable("neu", running && !clicks_.empty());
    const std::size_t rows = trail_->size();
    by_id("druck_hinweis")
        .set("textContent", rows > max_printed_rows
                                ? "Gedruckt sind die letzten " + std::to_string(max_printed_rows) +
                                      " von " + std::to_string(rows) + " Zeilen."
                                : std::string());
}

// The program has ended: a fresh start from the address begins empty.
void RechenwegView::ended() {
    // The trail and its table are left alone, so the ended run can still be read and copied, while
    // the empty list turns off the step buttons and the fresh start.
    clicks_.clear();
    position_ = 0;
    write_address();
    update_buttons();
}

void RechenwegView::say(std::string_view text) {
    status_.set("textContent", std::string(text));
}

} // namespace quibel::web

// Called from the script in listen_to_page() and by no C++ code: C linkage gives it the plain name
// used there, and EMSCRIPTEN_KEEPALIVE stops the linker from dropping it. view is the pointer the
// constructor handed over.
extern "C" EMSCRIPTEN_KEEPALIVE void quibel_page_event(void* view, int event) {
    static_cast<quibel::web::RechenwegView*>(view)->page_event(event);
}
