#pragma once

#include <quibel/currency.hpp>
#include <quibel/front_panel.hpp>
#include <quibel/machine.hpp>

#include <array>
#include <emscripten/val.h>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quibel::web {

// The machine's front panel as the page's elements, which the page's markup already holds in
// their start state; it shows what the machine writes and hands the clicks to it.
class TF_Quibel : public FrontPanel {
public:
    // The machine writes its amounts in currency_format (the page's entry hands in the browser's
    // format). A trail, when given, hears every money operation from the start reset on.
    explicit TF_Quibel(std::function<CurrencyFormat()> currency_format,
                       MoneyTrail* trail = nullptr);
    TF_Quibel(const TF_Quibel&) = delete;
    TF_Quibel& operator=(const TF_Quibel&) = delete;
    ~TF_Quibel() override = default;

    // Runs after each click the machine has handled, when all its reports are in, with the
    // button clicked.
    void on_click_handled(std::function<void(Control)> listener) {
        click_handled_ = std::move(listener);
    }

    // Runs once "Beenden" has ended the program and its panel is gone.
    void on_ended(std::function<void()> listener) { ended_ = std::move(listener); }

    // A fresh machine, as at the page's start, that reports to trail; then the clicks one after
    // another as a user's, a disabled button's dropped. The panel shows only the outcome. Answers
    // the clicks the machine took. Only while the program runs.
    std::vector<Control> restart(MoneyTrail* trail, std::span<const Control> clicks);
    bool running() const { return machine_ != nullptr; }
    // The run's machine, for a step through its run to set where it stands; only while the
    // program runs.
    Machine& machine() { return *machine_; }
    const std::function<CurrencyFormat()>& currency_format() const { return currency_format_; }

    void set_text(Control, std::string_view utf8) override;
    void set_colour(Control, Colour) override;
    void set_enabled(Control, bool) override;

private:
    // What a click on one button runs: the page calls back with a pointer to one of these.
    struct Wiring {
        TF_Quibel* window;
        Control button;
    };

    // What the panel shows of a control, kept so that a quiet replay can show its outcome.
    struct Shown {
        std::string text;
        std::optional<Colour> colour; // none: the markup's own
        bool enabled = false;
    };

    void start_machine(MoneyTrail* trail);
    void show(Control);
    void write_text(Control);
    void write_colour(Control);
    void write_enabled(Control);
    void wire_buttons();
    void unwire_buttons();
    void b_endeClick();

    std::vector<emscripten::val> elements_;        // indexed by Control
    std::array<Shown, all_controls.size()> shown_; // indexed by Control
    bool quiet_ = false;                           // the panel's elements left alone
    std::function<CurrencyFormat()> currency_format_;
    std::array<Wiring, all_controls.size()> wirings_{}; // indexed by Control
    std::unique_ptr<Machine> machine_;                  // one for the whole run
    std::function<void(Control)> click_handled_;
    std::function<void()> ended_;
};

} // namespace quibel::web
