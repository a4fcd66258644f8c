/*
 * Records what a Machine does to its panel, so that tests can compare the exact sequence.
 * RecordingPanel turns each call into a line of text and also keeps what each control would now
 * show. ObservedMachine puts marker lines around each run of the change handler into the same log,
 * where they interleave with the panel calls. Rig joins the two and starts the machine, and the
 * click helpers drive it through button_handlers.
 */
#pragma once

#include <quibel/machine.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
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
    // Indexed by the value of Colour, so the order must match the enum. A colour without a name
    // here makes at() throw std::out_of_range.
    constexpr std::array<std::string_view, 3> names{"window", "red", "yellow"};
    return std::string(control_name(control)) + " colour " +
           std::string(names.at(static_cast<std::size_t>(c)));
}

inline std::string enabled(Control control, bool on) {
    return std::string(control_name(control)) + (on ? " enabled" : " disabled");
}

inline const std::string change_begin = "e_anzeigeChange {";
inline const std::string change_end = "} e_anzeigeChange";

// Logs every call in order and keeps what each control would show, starting from the start table.
class RecordingPanel final : public FrontPanel {
public:
    struct Shown {
        std::string text;
        Colour colour = Colour::window;
        bool enabled = false;
    };

    RecordingPanel() {
        for (const Control control : all_controls) {
            shown_[index(control)] = {std::string(start_text(control)), Colour::window,
                                      start_enabled(control)};
        }
    }

    void set_text(Control control, std::string_view utf8) override {
        log_.push_back(testing::text(control, utf8));
        // Copied into a string because the view may not outlive the call: pay_out passes digits
        // from a local array.
        shown_[index(control)].text = utf8;
    }
    void set_colour(Control control, Colour c) override {
        log_.push_back(testing::colour(control, c));
        shown_[index(control)].colour = c;
    }
    void set_enabled(Control control, bool on) override {
        log_.push_back(testing::enabled(control, on));
        shown_[index(control)].enabled = on;
    }

    // Adds a line to the log without changing what a control shows.
    void mark(const std::string& entry) { log_.push_back(entry); }

    const std::vector<std::string>& log() const { return log_; }
    // Returns the entries and leaves the log empty, so a later check sees only the calls made
    // since.
    std::vector<std::string> take_log() { return std::exchange(log_, {}); }
    const Shown& shown(Control control) const { return shown_[index(control)]; }

private:
    // Relies on the controls' values running from 0 to all_controls.size() - 1 without gaps.
    static std::size_t index(Control control) { return static_cast<std::size_t>(control); }

    std::vector<std::string> log_;
    std::array<Shown, all_controls.size()> shown_;
};

// Marks each run of the change handler, so that nested runs show in the log where they happen.
class ObservedMachine final : public Machine {
public:
    // The German default keeps the expected money texts independent of the environment the tests
    // run in. The panel is kept a second time as a RecordingPanel because mark is not part of
    // FrontPanel.
    explicit ObservedMachine(RecordingPanel& panel,
                             std::function<CurrencyFormat()> format = CurrencyFormat::german)
        : Machine(panel, std::move(format))
        , panel_(panel) {}

    // set_anzeige calls the handler virtually, so nested runs pass through here too. A coin that
    // covers the fare logs one pair of markers inside another, the inner one from the display text
    // written after the payout.
    void e_anzeigeChange() override {
        panel_.mark(change_begin);
        Machine::e_anzeigeChange();
        panel_.mark(change_end);
    }

private:
    RecordingPanel& panel_;
};

// Clicks a button the way the window delivers it.
inline void click(Machine& machine, Control button) {
    // Calls the handler without asking whether the button is enabled, so a test can also deliver a
    // click on a locked button.
    for (const auto& [control, handler] : button_handlers) {
        if (control == button) {
            (machine.*handler)();
            return;
        }
    }
    // Records a failure but lets the test go on, so an unknown button does not end it at once.
    ADD_FAILURE() << control_name(button) << " has no click handler";
}

inline void click_all(Machine& machine, const std::vector<Control>& buttons) {
    for (const Control button : buttons) {
        click(machine, button);
    }
}

// A started machine on a recording panel, German money texts, the log empty.
struct Rig {
    // Must be declared before machine, which is constructed with a reference to it; members are
    // built in order of declaration.
    RecordingPanel panel;
    ObservedMachine machine{panel};

    // The log is still empty afterwards because FormCreate does not write to the panel.
    Rig() { machine.FormCreate(); }
};

// Groups the four stocks from the 1 € coin down to 10 cents, so one assertion compares them and a
// failure prints them together.
struct Stocks {
    std::int32_t vorrat_1, vorrat_50, vorrat_20, vorrat_10;
    friend bool operator==(const Stocks&, const Stocks&) = default;
    friend void PrintTo(const Stocks& s, std::ostream* out) {
        *out << "{" << s.vorrat_1 << ", " << s.vorrat_50 << ", " << s.vorrat_20 << ", "
             << s.vorrat_10 << "}";
    }
};

inline Stocks stocks_of(const MachineState& s) {
    return {s.vorrat_1, s.vorrat_50, s.vorrat_20, s.vorrat_10};
}

// Gives the count fields in the same coin order as Stocks. On a new panel these are the empty
// start texts, not "0".
inline std::vector<std::string> counts_shown(const RecordingPanel& panel) {
    return {panel.shown(Control::e_1).text, panel.shown(Control::e_50).text,
            panel.shown(Control::e_20).text, panel.shown(Control::e_10).text};
}

} // namespace quibel::testing
