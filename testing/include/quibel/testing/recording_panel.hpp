#pragma once

#include <quibel/front_panel.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quibel::testing {

// Log entries, one per panel call or change-handler boundary, readable in a failure message.
inline std::string text(Control control, std::string_view utf8) {
    return std::string(control_name(control)) + " = \"" + std::string(utf8) + "\"";
}

inline std::string colour(Control control, Colour c) {
    constexpr std::array<std::string_view, 3> names{"window", "red", "yellow"};
    const auto index = static_cast<std::size_t>(c);
    return std::string(control_name(control)) + " colour " +
           std::string(index < names.size() ? names[index] : "?");
}

inline std::string enabled(Control control, bool on) {
    return std::string(control_name(control)) + (on ? " enabled" : " disabled");
}

inline const std::string change_begin = "e_anzeigeChange {";
inline const std::string change_end = "} e_anzeigeChange";

// A panel that keeps what each control shows, from the start table on, logs every call in
// order (unless told not to: a fuzzer checks only what is shown, and fast), and notes the first
// call that breaks the panel seam: a display write of the text already shown, or an attribute the
// machine may not write on that control.
class RecordingPanel final : public FrontPanel {
public:
    struct Shown {
        std::string text;
        Colour colour = Colour::window;
        bool enabled = false;
    };

    enum class Log { kept, none };

    explicit RecordingPanel(Log log = Log::kept)
        : logged_(log == Log::kept) {
        for (const Control control : all_controls) {
            at(control) = {std::string(start_text(control)), Colour::window,
                           start_enabled(control)};
        }
    }

    void set_text(Control control, std::string_view utf8) override {
        if (logged_) {
            log_.push_back(testing::text(control, utf8));
        }
        if (is_button(control)) {
            note("text written to a button");
        }
        if (control == Control::e_anzeige && utf8 == at(control).text) {
            note("display written with the text it already shows");
        }
        at(control).text = utf8;
    }

    void set_colour(Control control, Colour c) override {
        if (logged_) {
            log_.push_back(testing::colour(control, c));
        }
        if (control != Control::e_ausgabe && control != Control::e_wechsel) {
            note("colour written to a control other than e_ausgabe and e_wechsel");
        }
        at(control).colour = c;
    }

    void set_enabled(Control control, bool on) override {
        if (logged_) {
            log_.push_back(testing::enabled(control, on));
        }
        if (!is_button(control) || control == Control::b_ende) {
            note("enabled flag written to a field or to b_ende");
        }
        at(control).enabled = on;
    }

    void mark(const std::string& entry) {
        if (logged_) {
            log_.push_back(entry);
        }
    }

    const std::vector<std::string>& log() const { return log_; }
    std::vector<std::string> take_log() { return std::exchange(log_, {}); }
    const Shown& shown(Control control) const { return shown_[index(control)]; }
    std::string_view seam_violation() const { return violation_; }

private:
    static std::size_t index(Control control) { return static_cast<std::size_t>(control); }
    static bool is_button(Control control) { return index(control) >= index(Control::b_A); }

    Shown& at(Control control) { return shown_[index(control)]; }

    void note(std::string_view what) {
        if (violation_.empty()) {
            violation_ = what;
        }
    }

    bool logged_;
    std::vector<std::string> log_;
    std::array<Shown, all_controls.size()> shown_;
    std::string violation_;
};

} // namespace quibel::testing
