#pragma once

#include "tf_quibel.hpp"

#include <functional>
#include <string>
#include <windows.h>

namespace quibel::win32 {

using TellFunction = std::function<void(const std::wstring& message)>;

inline constexpr int exit_without_window = 1;

// Shows the message to the user in a message box.
void tell_in_message_box(const std::wstring& message);

// The program: makes the machine's window with `create` (and beside it the Rechenweg, when asked
// for), runs it until it closes and returns the exit code. A window that cannot be made is told
// with `tell`, and the program ends at once with exit_without_window: no quit would ever come to a
// loop without a window.
int run_program(HINSTANCE, int show, std::function<CurrencyFormat()> currency_format,
                bool with_rechenweg = false, CreateWindowFunction create = CreateWindowExW,
                TellFunction tell = tell_in_message_box);

} // namespace quibel::win32
