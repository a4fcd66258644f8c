#pragma once

#include <quibel/machine.hpp>
#include <quibel/testing/recording_panel.hpp>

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

// Marks each run of the change handler, so that nested runs show in the log where they happen.
class ObservedMachine final : public Machine {
public:
    explicit ObservedMachine(RecordingPanel& panel,
                             std::function<CurrencyFormat()> format = CurrencyFormat::german)
        : Machine(panel, std::move(format))
        , panel_(panel) {}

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
    if (!machine.press(button)) {
        ADD_FAILURE() << control_name(button) << " has no click handler";
    }
}

inline void click_all(Machine& machine, const std::vector<Control>& buttons) {
    for (const Control button : buttons) {
        click(machine, button);
    }
}

// A started machine on a recording panel, German money texts, the log empty.
struct Rig {
    RecordingPanel panel;
    ObservedMachine machine{panel};

    Rig() { machine.FormCreate(); }
    ~Rig() { EXPECT_EQ(panel.seam_violation(), ""); }
};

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

inline std::vector<std::string> counts_shown(const RecordingPanel& panel) {
    return {panel.shown(Control::e_1).text, panel.shown(Control::e_50).text,
            panel.shown(Control::e_20).text, panel.shown(Control::e_10).text};
}

} // namespace quibel::testing
