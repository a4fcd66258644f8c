#pragma once

#include <quibel/front_panel.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quibel::fuzz {

// Keeps what each control shows, from the start table on, and notes the first call that breaks
// the panel seam: a display write of the text already shown, or an attribute the machine may not
// write on that control.
class ShownPanel final : public FrontPanel {
public:
    struct Shown {
        std::string text;
        Colour colour = Colour::window;
        bool enabled = false;
    };

    ShownPanel() {
        for (const Control control : all_controls) {
            at(control) = {std::string(start_text(control)), Colour::window,
                           start_enabled(control)};
        }
    }

    void set_text(Control control, std::string_view utf8) override {
        if (is_button(control)) {
            note("text written to a button");
        }
        if (control == Control::e_anzeige && utf8 == at(control).text) {
            note("display written with the text it already shows");
        }
        at(control).text = utf8;
    }

    void set_colour(Control control, Colour colour) override {
        if (control != Control::e_ausgabe && control != Control::e_wechsel) {
            note("colour written to a control other than e_ausgabe and e_wechsel");
        }
        at(control).colour = colour;
    }

    void set_enabled(Control control, bool on) override {
        if (!is_button(control) || control == Control::b_ende) {
            note("enabled flag written to a field or to b_ende");
        }
        at(control).enabled = on;
    }

    const Shown& shown(Control control) const { return shown_[static_cast<std::size_t>(control)]; }
    std::string_view seam_violation() const { return violation_; }

private:
    static bool is_button(Control control) {
        return static_cast<int>(control) >= static_cast<int>(Control::b_A);
    }

    Shown& at(Control control) { return shown_[static_cast<std::size_t>(control)]; }

    void note(std::string_view what) {
        if (violation_.empty()) {
            violation_ = what;
        }
    }

    std::array<Shown, all_controls.size()> shown_;
    std::string violation_;
};

} // namespace quibel::fuzz
