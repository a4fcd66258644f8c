#pragma once

#include "command_line.hpp"
#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <windows.h>

namespace quibel::win32 {

using TellFunction = std::function<void(const std::wstring& message)>;

inline constexpr int exit_without_window = 1;

// Shows the message to the user in a message box.
void tell_in_message_box(const std::wstring& message);

// The program: makes the machine's window with `create` (and beside it the Rechenweg, when asked
// for), clicks the buttons asked for, runs it until it closes and returns the exit code. The
// machine writes its amounts in currency_format. A window that cannot be made is told with
// `tell`; without the machine's the program ends at once with exit_without_window: no quit would
// ever come to a loop without a window.
int run_program(HINSTANCE, int show, std::function<CurrencyFormat()> currency_format,
                const CommandLine& asked = {}, CreateWindowFunction create = CreateWindowExW,
                TellFunction tell = tell_in_message_box);

// The Rechenweg beside the machine's window, on the trail the machine reports to. Where its window
// cannot be made that is told, the machine reports to no trail from then on (nothing would ever
// show it), and there is none.
std::unique_ptr<RechenwegWindow> open_rechenweg(HINSTANCE, TF_Quibel& machine, rechenweg::Trail&,
                                                CreateWindowFunction, const TellFunction&);

// Clicks the buttons as a user would: one disabled at that moment takes no click.
void click_at_start(const TF_Quibel&, std::span<const Control> buttons);

} // namespace quibel::win32
