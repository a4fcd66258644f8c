/*
 * Keeps text, colour and enabled state per control in memory, so that a machine can run against it
 * without touching a visible panel. Two such records can then be compared and just their
 * differences written to a real one.
 */
#include <quibel/rechenweg/shown_panel.hpp>

#include <cstddef>

namespace quibel::rechenweg {
namespace {

std::size_t index_of(Control control) {
    return static_cast<std::size_t>(control);
}

} // namespace

ShownPanel::ShownPanel() {
    for (const Control control : all_controls) {
        shown_[index_of(control)] = {std::string(start_text(control)), Colour::window,
                                     start_enabled(control)};
    }
}

void ShownPanel::set_text(Control control, std::string_view utf8) {
    // A control outside the table is ignored here and in the other setters, and enabled() answers
    // false for it.
    if (index_of(control) < shown_.size()) {
        shown_[index_of(control)].text = utf8;
    }
}

void ShownPanel::set_colour(Control control, Colour colour) {
    if (index_of(control) < shown_.size()) {
        shown_[index_of(control)].colour = colour;
    }
}

void ShownPanel::set_enabled(Control control, bool enabled) {
    if (index_of(control) < shown_.size()) {
        shown_[index_of(control)].enabled = enabled;
    }
}

bool ShownPanel::enabled(Control control) const {
    return index_of(control) < shown_.size() && shown_[index_of(control)].enabled;
}

// The panel must still show what before holds: a property equal in both is not written, so any
// other starting state would remain visible.
void ShownPanel::show_on(FrontPanel& panel, const ShownPanel& before) const {
    for (const Control control : all_controls) {
        const Shown& now = shown_[index_of(control)];
        const Shown& then = before.shown_[index_of(control)];
        if (now.text != then.text) {
            panel.set_text(control, now.text);
        }
        if (now.colour != then.colour) {
            panel.set_colour(control, now.colour);
        }
        if (now.enabled != then.enabled) {
            panel.set_enabled(control, now.enabled);
        }
    }
}

} // namespace quibel::rechenweg
