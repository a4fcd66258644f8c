#pragma once

// The user's regional money settings on Windows, for a program's entry to hand to its machine.
#include <quibel/currency.hpp>

namespace quibel {

// GetLocaleInfoEx with the user's overrides, read at each call, so a change in the regional
// settings shows in the next amount text. Unreadable settings give CurrencyFormat::german().
CurrencyFormat system_currency_format();

// Windows answers from the settings it keeps loaded, with nothing to build: a machine's reader
// reads afresh at each call.
struct SystemCurrencyFormat {
    CurrencyFormat operator()() const { return system_currency_format(); }
};

} // namespace quibel
