/*
 * Builds the user's money format in two steps. The first asks Windows for seven settings and
 * gathers them in one struct; the second turns that struct into a CurrencyFormat through two
 * tables indexed by Windows' order numbers. Either step yields nothing as soon as one setting
 * cannot be used, and the functions at the end then answer with the German format, so a result
 * never mixes the user's settings with German ones. Nothing read is kept between calls.
 */
#include "windows_currency.hpp"

#include <quibel/detail/wide_text.hpp>
#include <quibel/system_currency.hpp>

#include <array>
#include <optional>
#include <string>
#include <windows.h>

namespace quibel {

namespace detail {
namespace {

using std::money_base;

// A pattern has exactly four fields; `none` fills the last one in the rows that have only three
// parts to place.
constexpr auto sign = money_base::sign;
constexpr auto symbol = money_base::symbol;
constexpr auto value = money_base::value;
constexpr auto space = money_base::space;
constexpr auto none = money_base::none;

// LOCALE_ICURRENCY 0 to 3: "$1.1", "1.1$", "$ 1.1", "1.1 $". Positive money has no sign.
constexpr std::array<money_base::pattern, 4> positive_patterns{{
    {{sign, symbol, value, none}},
    {{sign, value, symbol, none}},
    {{sign, symbol, space, value}},
    {{sign, value, space, symbol}},
}};

// The flag is needed because orders can share a pattern: 0 and 1 are both sign, symbol, value, and
// only the flag tells "($1.1)" from "-$1.1".
struct NegativePattern {
    money_base::pattern pattern;
    bool parentheses; // the sign field holds "(" and the amount ends with ")"
};

// LOCALE_INEGCURR 0 to 15, in Windows' order.
constexpr std::array<NegativePattern, 16> negative_patterns{{
    {{{sign, symbol, value, none}}, true},   // ($1.1)
    {{{sign, symbol, value, none}}, false},  // -$1.1
    {{{symbol, sign, value, none}}, false},  // $-1.1
    {{{symbol, value, sign, none}}, false},  // $1.1-
    {{{sign, value, symbol, none}}, true},   // (1.1$)
    {{{sign, value, symbol, none}}, false},  // -1.1$
    {{{value, sign, symbol, none}}, false},  // 1.1-$
    {{{value, symbol, sign, none}}, false},  // 1.1$-
    {{{sign, value, space, symbol}}, false}, // -1.1 $
    {{{sign, symbol, space, value}}, false}, // -$ 1.1
    {{{value, space, symbol, sign}}, false}, // 1.1 $-
    {{{symbol, space, value, sign}}, false}, // $ 1.1-
    {{{symbol, space, sign, value}}, false}, // $ -1.1
    {{{value, sign, space, symbol}}, false}, // 1.1- $
    {{{sign, symbol, space, value}}, true},  // ($ 1.1)
    {{{sign, value, space, symbol}}, true},  // (1.1 $)
}};

// "0", "0;0" or nothing groups no digits; any other first group groups them (in threes).
bool groups_digits(const std::wstring& grouping) {
    // The emptiness test comes first because front() needs a character. "3;0" and "3;2;0" pass on
    // their leading 3.
    return !grouping.empty() && grouping.front() >= L'1' && grouping.front() <= L'9';
}

std::optional<CurrencyFormat> format_of(const WindowsMoneySettings& settings) {
    // The tables' operator[] checks no bounds, so both orders are tested before use; 4 and 16 are
    // the first values refused.
    if (settings.positive_order >= positive_patterns.size() ||
        settings.negative_order >= negative_patterns.size()) {
        return std::nullopt;
    }
    const auto symbol_text = utf8_of_wide(settings.symbol);
    const auto decimal_text = utf8_of_wide(settings.decimal_separator);
    // Ungrouped digits are expressed by an empty separator: grouping "0" drops the user's "." and
    // leaves "1234,50".
    const auto separator_text = utf8_of_wide(
        groups_digits(settings.grouping) ? settings.thousands_separator : std::wstring());
    // An empty sign would make a debt look like credit.
    const auto minus = utf8_of_wide(settings.negative_sign.empty() ? L"-" : settings.negative_sign);
    // An empty symbol or separator is accepted, but an empty decimal separator is not: 1234.50
    // would read as 123450.
    if (!symbol_text || !decimal_text || decimal_text->empty() || !separator_text || !minus) {
        return std::nullopt;
    }
    const NegativePattern& negative = negative_patterns[settings.negative_order];
    // Order 15 gives value, space, symbol with "(" as its sign and ")" as its closing: "(1.1 $)".
    // Order 8 has the same pattern with the minus: "-1.1 $". The positive sign is empty, so its
    // field shows nothing.
    return CurrencyFormat{
        .symbol = *symbol_text,
        .decimal_point = *decimal_text,
        .thousands_separator = *separator_text,
        .positive = {.pattern = positive_patterns[settings.positive_order],
                     .sign = "",
                     .closing = ""},
        .negative = {.pattern = negative.pattern,
                     .sign = negative.parentheses ? "(" : *minus,
                     .closing = negative.parentheses ? ")" : ""},
    };
}

// Nothing where Windows cannot give the setting.
std::optional<std::wstring> text_setting(LCTYPE type) {
    std::array<wchar_t, 64> buffer{}; // Windows caps these settings at far fewer characters
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer.data(),
                                       static_cast<int>(buffer.size()));
    if (length <= 0) {
        return std::nullopt;
    }
    // The returned length counts the terminating null, so "kr" comes back as 3 and keeps 2
    // characters. A setting that is present but empty gives 1, hence an empty string and not
    // nullopt.
    return std::wstring(buffer.data(), static_cast<std::size_t>(length - 1));
}

std::optional<unsigned> number_setting(LCTYPE type) {
    DWORD number = 0;
    // With LOCALE_RETURN_NUMBER the value arrives as a binary DWORD in place of text, yet the size
    // is still counted in wchar_t: 4 / 2 = 2.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&number), sizeof(number) / sizeof(wchar_t)) <= 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(number);
}

std::optional<WindowsMoneySettings> user_settings() {
    const auto symbol_text = text_setting(LOCALE_SCURRENCY);
    const auto decimal_separator = text_setting(LOCALE_SMONDECIMALSEP);
    const auto thousands_separator = text_setting(LOCALE_SMONTHOUSANDSEP);
    const auto grouping = text_setting(LOCALE_SMONGROUPING);
    const auto negative_sign = text_setting(LOCALE_SNEGATIVESIGN);
    const auto positive_order = number_setting(LOCALE_ICURRENCY);
    const auto negative_order = number_setting(LOCALE_INEGCURR);
    // One unreadable setting discards them all.
    if (!symbol_text || !decimal_separator || !thousands_separator || !grouping || !negative_sign ||
        !positive_order || !negative_order) {
        return std::nullopt;
    }
    return WindowsMoneySettings{.symbol = *symbol_text,
                                .decimal_separator = *decimal_separator,
                                .thousands_separator = *thousands_separator,
                                .grouping = *grouping,
                                .negative_sign = *negative_sign,
                                .positive_order = *positive_order,
                                .negative_order = *negative_order};
}

} // namespace

// Depends on its argument alone, so settings can be tried without changing the user's own.
CurrencyFormat windows_currency_format(const WindowsMoneySettings& settings) {
    return format_of(settings).value_or(CurrencyFormat::german());
}

} // namespace detail

// Read at every call, so a change in the regional settings shows in the next amount text.
CurrencyFormat system_currency_format() {
    const auto settings = detail::user_settings();
    return settings ? detail::windows_currency_format(*settings) : CurrencyFormat::german();
}

} // namespace quibel
