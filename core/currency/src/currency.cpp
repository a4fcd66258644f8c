/*
 * Turns an exact decimal into money text. The digits are rounded first, then the integer part is
 * grouped and joined to the cents, and last the sign, value, space and symbol are laid out in the
 * order the chosen form's pattern gives. Rounding has to come before the choice of form, because
 * it decides whether an amount still counts as negative.
 */
#include "currency_rounding.hpp"

#include <quibel/currency.hpp>

#include <cstddef>
#include <string>

namespace quibel {

namespace {

using std::money_base;

constexpr money_base::pattern sign_value_space_symbol{
    {money_base::sign, money_base::value, money_base::space, money_base::symbol}};

// Thousands separators between groups of three, counted from the units.
std::string grouped(const std::string& digits, const std::string& separator) {
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The remaining digits decide: 1234567 gets a separator at i = 1 and i = 4, with 6 and 3
        // digits left, giving 1.234.567 in the German format. Without i > 0, 123456 would start
        // with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

std::string placed(const CurrencyFormat::Form& form, const std::string& symbol,
                   const std::string& value) {
    std::string text;
    text.reserve(symbol.size() + form.sign.size() + value.size() + form.closing.size() +
                 form.space.size());
    for (const char field : form.pattern.field) {
        switch (field) {
        case money_base::symbol:
            text += symbol;
            break;
        case money_base::sign:
            text += form.sign;
            break;
        case money_base::value:
            text += value;
            break;
        case money_base::space:
            text += form.space;
            break;
        // money_base::none adds no text.
        default:
            break;
        }
    }
    text += form.closing;
    return text;
}

} // namespace

CurrencyFormat CurrencyFormat::german() {
    return {.symbol = "€",
            .decimal_point = ",",
            .thousands_separator = ".",
            .positive = {.pattern = sign_value_space_symbol, .sign = "", .closing = ""},
            .negative = {.pattern = sign_value_space_symbol, .sign = "-", .closing = ""}};
}

std::string betrag_text(const DecimalExpansion& exact, const CurrencyFormat& format) {
    const detail::RoundedMagnitude rounded = detail::round_for_text(exact);
    // -0.004 rounds to 0.00 and takes the positive form, so no "-0,00" appears.
    const bool negative = exact.negative && !rounded.is_zero();
    std::string value = grouped(rounded.integer_digits, format.thousands_separator);
    value += format.decimal_point;
    value += rounded.cents;
    return placed(negative ? format.negative : format.positive, format.symbol, value);
}

} // namespace quibel
