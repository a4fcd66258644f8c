#pragma once

// The Windows regional money settings and the format they make; used by the Windows reader of
// system_currency_format() and by its tests, which compare with Windows' own formatter.

#include <quibel/currency.hpp>

#include <string>

namespace quibel::detail {

// The user's settings as GetLocaleInfoEx gives them, in UTF-16.
struct WindowsMoneySettings {
    std::wstring symbol;              // LOCALE_SCURRENCY
    std::wstring decimal_separator;   // LOCALE_SMONDECIMALSEP
    std::wstring thousands_separator; // LOCALE_SMONTHOUSANDSEP
    std::wstring grouping;            // LOCALE_SMONGROUPING: "3;0", "3;2;0", "0", ...
    std::wstring negative_sign;       // LOCALE_SNEGATIVESIGN
    unsigned positive_order = 0;      // LOCALE_ICURRENCY, one of 4 patterns
    unsigned negative_order = 0;      // LOCALE_INEGCURR, one of 16 patterns
};

// The format GetCurrencyFormatEx writes for these settings, with the digits grouped in threes
// wherever they are grouped at all; german() where a setting is out of range or not Unicode.
CurrencyFormat windows_currency_format(const WindowsMoneySettings&);

} // namespace quibel::detail
