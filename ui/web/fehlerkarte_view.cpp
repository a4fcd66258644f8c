#include "fehlerkarte_view.hpp"

#include "clipboard.hpp"
#include "dom.hpp"
#include "tables_html.hpp"

#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

namespace quibel::web {
namespace {

using emscripten::val;
using rechenweg::Fehlerkarte;

// A slice counts pieces until this much time has gone (at least one), then gives the page back
// its events and its frame: the longest piece takes about a millisecond.
constexpr double slice_ms = 4;

std::string steps_text(std::size_t done) {
    return std::to_string(done) + " von " + std::to_string(Fehlerkarte::step_count) + " Schritten";
}

} // namespace

FehlerkarteView::FehlerkarteView()
    : table_(by_id("fehlerkarte"))
    , body_(by_id("fehlerkarte_body"))
    , beispiele_(by_id("beispiele"))
    , progress_(by_id("fortschritt"))
    , hoechstens_(by_id("hoechstens"))
    , suchen_(by_id("suchen"))
    , anhalten_(by_id("anhalten"))
    , kopieren_(by_id("fehlerkarte_kopieren"))
    , hinweis_(by_id("suche_hinweis")) {
    on_click("#suchen", this, [](FehlerkarteView& v) { v.search(); });
    on_click("#anhalten", this, [](FehlerkarteView& v) { v.stop(); });
    on_click("#fehlerkarte_kopieren", this, [](FehlerkarteView& v) {
        if (v.karte_ && v.karte_->done()) {
            copy_to_clipboard(v.karte_->copied_text("\n"));
        }
    });
}

void FehlerkarteView::search() {
    if (next_slice_ != 0) {
        return;
    }
    const double asked = hoechstens_["valueAsNumber"].as<double>();
    karte_.emplace(std::isfinite(asked) ? static_cast<int>(std::lround(asked))
                                        : Fehlerkarte::usual_coins);
    hoechstens_.set("value", karte_->max_coins()); // as counted, when asked out of range
    show_map();
    progress_.call<void>("setAttribute", std::string("value"), 0);
    set_counting(true);
    say("Zählt alle Verkäufe mit höchstens " + std::to_string(karte_->max_coins()) + " Münzen …");
}

void FehlerkarteView::count_slice() {
    next_slice_ = 0;
    const double start = emscripten_get_now();
    do {
        karte_->step();
    } while (!karte_->done() && emscripten_get_now() - start < slice_ms);
    progress_.call<void>("setAttribute", std::string("value"), karte_->steps_done());
    if (karte_->done()) {
        set_counting(false);
        show_map();
        say("Fertig: " + karte_->fields(Fehlerkarte::row_count - 1)[1] +
            " Verkäufe mit höchstens " + std::to_string(karte_->max_coins()) + " Münzen.");
        return;
    }
    set_counting(true);
}

void FehlerkarteView::stop() {
    if (next_slice_ == 0) {
        return;
    }
    emscripten_clear_timeout(next_slice_);
    next_slice_ = 0;
    const std::size_t done = karte_->steps_done();
    karte_.reset();
    show_map();
    set_counting(false);
    say("Angehalten nach " + steps_text(done) + ".");
}

// While counting a slice is due and only "Anhalten" takes a click; the focus goes with it.
void FehlerkarteView::set_counting(bool counting) {
    if (counting && next_slice_ == 0) {
        next_slice_ = emscripten_set_timeout(
            [](void* view) { static_cast<FehlerkarteView*>(view)->count_slice(); }, 0, this);
    }
    const val focused = val::global("document")["activeElement"];
    suchen_.set("disabled", counting);
    hoechstens_.set("disabled", counting);
    anhalten_.set("disabled", !counting);
    kopieren_.set("disabled", counting || !karte_ || !karte_->done());
    table_.call<void>("setAttribute", std::string("aria-busy"),
                      std::string(counting ? "true" : "false"));
    if (counting && focused.strictlyEquals(suchen_)) {
        anhalten_.call<void>("focus");
    } else if (!counting && focused.strictlyEquals(anhalten_)) {
        suchen_.call<void>("focus");
    }
}

// The counts and examples of a map counted whole; the zones alone while it counts or after a stop.
void FehlerkarteView::show_map() {
    const Fehlerkarte* counted = karte_ && karte_->done() ? &*karte_ : nullptr;
    body_.set("innerHTML", fehlerkarte_rows(counted));
    beispiele_.set("innerHTML", beispiele_items(counted));
}

void FehlerkarteView::say(const std::string& text) {
    hinweis_.set("textContent", text);
}

} // namespace quibel::web
