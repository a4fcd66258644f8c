#include "tf_quibel.hpp"

#include "css.hpp"

#include <quibel/layout.hpp>

#include <cstddef>
#include <emscripten/html5.h>
#include <string>
#include <utility>

namespace quibel::web {
namespace {

using emscripten::val;

val element(Control control) {
    return val::global("document").call<val>("getElementById", std::string(control_name(control)));
}

std::string selector(Control control) {
    return "#" + std::string(control_name(control));
}

} // namespace

TF_Quibel::TF_Quibel(std::function<CurrencyFormat()> currency_format, MoneyTrail* trail)
    : machine_(std::make_unique<Machine>(*this, std::move(currency_format))) {
    machine_->set_money_trail(trail);
    elements_.reserve(all_controls.size());
    for (const Control control : all_controls) {
        elements_.push_back(element(control));
    }
    wire_buttons();
    machine_->FormCreate();
}

void TF_Quibel::set_text(Control control, std::string_view utf8) {
    // A button's text is its caption; a field's is its value (what an <input> shows).
    const bool button = layout::look_of(control).kind == layout::ControlKind::button;
    elements_[static_cast<std::size_t>(control)].set(button ? "textContent" : "value",
                                                     std::string(utf8));
}

void TF_Quibel::set_colour(Control control, Colour colour) {
    elements_[static_cast<std::size_t>(control)]["style"].set("backgroundColor",
                                                              css_colour(layout::paint_of(colour)));
}

void TF_Quibel::set_enabled(Control control, bool enabled) {
    elements_[static_cast<std::size_t>(control)].set("disabled", !enabled);
}

void TF_Quibel::wire_buttons() {
    const auto on_click = [](int, const EmscriptenMouseEvent*, void* data) -> EM_BOOL {
        const auto* wiring = static_cast<const Wiring*>(data);
        wiring->window->machine_->press(wiring->button);
        if (wiring->window->click_handled_) {
            wiring->window->click_handled_(wiring->button);
        }
        return EM_TRUE;
    };
    for (const Control control : all_controls) {
        if (has_click_handler(control)) {
            Wiring& wiring = wirings_[static_cast<std::size_t>(control)];
            wiring = {this, control};
            emscripten_set_click_callback(selector(control).c_str(), &wiring, false, on_click);
        }
    }
    emscripten_set_click_callback(selector(Control::b_ende).c_str(), this, false,
                                  [](int, const EmscriptenMouseEvent*, void* window) -> EM_BOOL {
                                      static_cast<TF_Quibel*>(window)->b_endeClick();
                                      return EM_TRUE;
                                  });
}

// A click on a button of the ended panel, from a script that kept it, then reaches nothing. Before
// the panel goes: the registry finds a button by its selector in the document.
void TF_Quibel::unwire_buttons() {
    for (const Control control : all_controls) {
        if (layout::look_of(control).kind == layout::ControlKind::button) {
            emscripten_set_click_callback(selector(control).c_str(), nullptr, false, nullptr);
        }
    }
}

// The program ends: its controls go, the page says so and offers a fresh start (a new load,
// since nothing is kept).
void TF_Quibel::b_endeClick() {
    unwire_buttons();
    const val document = val::global("document");
    document.call<val>("getElementById", std::string("F_Quibel")).call<void>("remove");
    val ended = document.call<val>("getElementById", std::string("beendet"));
    ended.set("hidden", false);
    ended.call<val>("querySelector", std::string("button")).call<void>("focus");
    machine_.reset();
}

} // namespace quibel::web
