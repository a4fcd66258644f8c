/*
 * Carries the machine's writes to the page's elements and the page's clicks to the machine. A
 * write goes into shown_ first and on to the element only while quiet_ is off, so a replay can
 * take many clicks and touch the page once at its end. The constructor collects the elements and
 * wires the buttons before it starts the machine, whose writes need those elements. Ending the
 * program removes the panel and drops the machine, after which restart takes no clicks.
 */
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

// The id in the markup has to equal control_name exactly; selector builds on the same name for the
// callbacks.
val element(Control control) {
    return val::global("document").call<val>("getElementById", std::string(control_name(control)));
}

std::string selector(Control control) {
    return "#" + std::string(control_name(control));
}

} // namespace

TF_Quibel::TF_Quibel(std::function<CurrencyFormat()> currency_format, MoneyTrail* trail)
    : currency_format_(std::move(currency_format)) {
    elements_.reserve(all_controls.size());
    for (const Control control : all_controls) {
        // Elements are appended in the order of all_controls but looked up by the Control's value,
        // so that list has to run through the values from 0 without a gap.
        elements_.push_back(element(control));
    }
    wire_buttons();
    start_machine(trail);
}

void TF_Quibel::start_machine(MoneyTrail* trail) {
    for (const Control control : all_controls) {
        // Set before the machine exists, because its writes land on top of this state. Clearing
        // the colour drops what a former run left there.
        shown_[static_cast<std::size_t>(control)] = {std::string(start_text(control)), std::nullopt,
                                                     start_enabled(control)};
    }
    machine_ = std::make_unique<Machine>(*this, currency_format_);
    // The trail has to be in place before FormCreate, or it would miss the money operations of the
    // start.
    machine_->set_money_trail(trail);
    machine_->FormCreate();
}

std::vector<Control> TF_Quibel::restart(MoneyTrail* trail, std::span<const Control> clicks) {
    std::vector<Control> taken;
    // The machine is gone once the program has ended.
    if (!machine_) {
        return taken;
    }
    quiet_ = true;
    start_machine(trail);
    for (const Control click : clicks) {
        // shown_ is kept up to date even while quiet, so each click is judged by the state the
        // earlier ones left: if the first click disables the second's button, the second is
        // dropped. A click counts as taken only if press agrees too.
        if (shown_[static_cast<std::size_t>(click)].enabled && machine_->press(click)) {
            taken.push_back(click);
        }
    }
    quiet_ = false;
    // Every control is written, not just those the replay touched, as the page still shows the
    // former run.
    for (const Control control : all_controls) {
        show(control);
    }
    return taken;
}

void TF_Quibel::show(Control control) {
    write_text(control);
    write_colour(control);
    write_enabled(control);
}

void TF_Quibel::write_text(Control control) {
    // A button's text is its caption; a field's is its value (what an <input> shows).
    const bool button = layout::look_of(control).kind == layout::ControlKind::button;
    const auto index = static_cast<std::size_t>(control);
    elements_[index].set(button ? "textContent" : "value", shown_[index].text);
}

void TF_Quibel::write_colour(Control control) {
    const auto index = static_cast<std::size_t>(control);
    const std::optional<Colour> colour = shown_[index].colour;
    // Without a colour the inline style is cleared, and the page's own styling shows again.
    elements_[index]["style"].set("backgroundColor",
                                  colour ? css_colour(layout::paint_of(*colour)) : std::string());
}

void TF_Quibel::write_enabled(Control control) {
    const auto index = static_cast<std::size_t>(control);
    elements_[index].set("disabled", !shown_[index].enabled);
}

// Each write is kept; a quiet replay shows only its outcome.
void TF_Quibel::set_text(Control control, std::string_view utf8) {
    shown_[static_cast<std::size_t>(control)].text = utf8;
    if (!quiet_) {
        write_text(control);
    }
}

void TF_Quibel::set_colour(Control control, Colour colour) {
    shown_[static_cast<std::size_t>(control)].colour = colour;
    if (!quiet_) {
        write_colour(control);
    }
}

void TF_Quibel::set_enabled(Control control, bool enabled) {
    shown_[static_cast<std::size_t>(control)].enabled = enabled;
    if (!quiet_) {
        write_enabled(control);
    }
}

void TF_Quibel::wire_buttons() {
    // The callback looks up machine_ at each click, so the machine made by a restart gets the
    // clicks without new wiring.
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
            // The registered pointer has to stay valid after this function returns, hence a slot
            // in the member array and not a local.
            wiring = {this, control};
            emscripten_set_click_callback(selector(control).c_str(), &wiring, false, on_click);
        }
    }
    // This button ends the program itself and needs no Wiring: its callback gets the window
    // directly and never calls press.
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
            // A null callback takes the registered one off.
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
    // Shown before the focus call, since a hidden button cannot take the focus.
    ended.set("hidden", false);
    ended.call<val>("querySelector", std::string("button")).call<void>("focus");
    // Dropped only after the buttons are unwired, as their callback dereferences machine_, and
    // before the listener runs, so that it finds running() false.
    machine_.reset();
    if (ended_) {
        ended_();
    }
}

} // namespace quibel::web
