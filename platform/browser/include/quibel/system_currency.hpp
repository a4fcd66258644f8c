#pragma once

// The browser's money format, for the page's entry to hand to its machine.
#include <quibel/currency.hpp>

namespace quibel {

// Intl.NumberFormat in the browser's language, in the currency of its region (CLDR), read at
// each call. No Intl, or a language whose region has no currency, gives CurrencyFormat::german().
CurrencyFormat system_currency_format();

// The browser names no cheap key for its language and Intl caches its own data: a machine's
// reader reads afresh at each call.
struct SystemCurrencyFormat {
    CurrencyFormat operator()() const { return system_currency_format(); }
};

} // namespace quibel
