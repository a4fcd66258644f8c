#pragma once

#include <quibel/front_panel.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::testing {

// Expected panel logs, named after what the user sees change, so that a test reads as the steps
// it checks. The texts are written out here rather than taken from the product's tables, so that a
// wrong table shows as a failure.
using Log = std::vector<std::string>;

inline constexpr std::string_view prompt = "Wähle Tarifzone ...";

inline constexpr Control zone_buttons[] = {Control::b_A, Control::b_B, Control::b_C, Control::b_D,
                                           Control::b_E};
inline constexpr Control coin_buttons[] = {Control::b_2, Control::b_1, Control::b_50, Control::b_20,
                                           Control::b_10};

inline void append(Log& log, const std::string& entry) {
    log.push_back(entry);
}
inline void append(Log& log, const Log& run) {
    log.insert(log.end(), run.begin(), run.end());
}

// Single entries and runs, joined in the order given.
template <typename... Parts>
Log log_of(const Parts&... parts) {
    Log log;
    (append(log, parts), ...);
    return log;
}

inline Log all_enabled(std::span<const Control> buttons, bool on) {
    Log log;
    for (const Control button : buttons) {
        log.push_back(enabled(button, on));
    }
    return log;
}

// A new display text, then one run of the change handler with what it does in between.
inline Log anzeige_log(std::string_view shown, const Log& handler_run = {}) {
    return log_of(text(Control::e_anzeige, shown), change_begin, handler_run, change_end);
}

inline Log counts_log(std::string_view anz_1, std::string_view anz_50, std::string_view anz_20,
                      std::string_view anz_10) {
    return {text(Control::e_1, anz_1), text(Control::e_50, anz_50), text(Control::e_20, anz_20),
            text(Control::e_10, anz_10)};
}

// The five coin buttons usable; the money return stays as it is.
inline Log coins_enabled_log() {
    return all_enabled(coin_buttons, true);
}

// The five coin buttons, then the money return, unusable.
inline Log coins_and_return_disabled_log() {
    return log_of(all_enabled(coin_buttons, false), enabled(Control::b_back, false));
}

enum class Prompt { written, already_shown };

// The five zone buttons usable, then the prompt in the display; with the prompt written, its
// change handler runs and finds nothing to do.
inline Log zones_enabled_log(Prompt prompt_write = Prompt::written) {
    const Log buttons = all_enabled(zone_buttons, true);
    return prompt_write == Prompt::written ? log_of(buttons, anzeige_log(prompt)) : buttons;
}

// The five zone buttons locked while a coin is in, the money return usable.
inline Log zones_disabled_return_enabled_log() {
    return log_of(all_enabled(zone_buttons, false), enabled(Control::b_back, true));
}

// The tray and the change field back to the window colour and their start texts, the counts empty.
inline Log tray_and_change_cleared_log() {
    return log_of(colour(Control::e_ausgabe, Colour::window),
                  colour(Control::e_wechsel, Colour::window),
                  text(Control::e_ausgabe, "Ausgabefach ..."),
                  text(Control::e_wechsel, "Wechselgeld ..."), counts_log("", "", "", ""));
}

} // namespace quibel::testing
