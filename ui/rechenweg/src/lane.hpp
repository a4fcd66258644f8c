#pragma once

#include <quibel/front_panel.hpp>
#include <quibel/machine.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace quibel::rechenweg {

// What a machine beside the program's shows a user: only which buttons take a click.
class EnabledButtons final : public FrontPanel {
public:
    EnabledButtons() {
        for (const Control control : all_controls) {
            enabled_[static_cast<std::size_t>(control)] = start_enabled(control);
        }
    }
    void set_text(Control, std::string_view) override {}
    void set_colour(Control, Colour) override {}
    void set_enabled(Control control, bool enabled) override {
        const auto index = static_cast<std::size_t>(control);
        if (index < enabled_.size()) {
            enabled_[index] = enabled;
        }
    }
    bool enabled(Control control) const {
        const auto index = static_cast<std::size_t>(control);
        return index < enabled_.size() && enabled_[index];
    }

private:
    std::array<bool, all_controls.size()> enabled_{};
};

// A machine that takes the program's clicks in another number type: a click its own panel has
// disabled at that moment it ignores, as a user's would be. Its amount texts only serve the
// display's change rule, so they are written in one fixed format.
template <MoneyType Money>
struct Lane {
    EnabledButtons panel;
    MachineOf<Money> machine{panel, CurrencyFormat::german};

    Lane() { machine.FormCreate(); }
    void click(Control button) {
        if (has_click_handler(button) && panel.enabled(button)) {
            machine.press(button);
        }
    }

    struct Snapshot {
        typename MachineOf<Money>::Snapshot machine;
        EnabledButtons panel;
    };
    Snapshot snapshot() const { return {machine.snapshot(), panel}; }
    void restore(const Snapshot& snapshot) {
        machine.restore(snapshot.machine);
        panel = snapshot.panel;
    }
};

} // namespace quibel::rechenweg
