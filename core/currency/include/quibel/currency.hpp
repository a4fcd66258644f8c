#pragma once

#include <quibel/money.hpp>

#include <locale>
#include <string>

namespace quibel {

// The regional money format, every text in UTF-8.
struct CurrencyFormat {
    // How amounts of one sign are written: the pattern's fields in order, the text at its sign
    // field, the text at its space field (a blank in POSIX locales, a no-break space where the
    // platform writes one), and the text after the last field (the ")" of a negative amount in
    // parentheses).
    struct Form {
        std::money_base::pattern pattern{};
        std::string sign;
        std::string closing;
        std::string space = " ";
    };

    std::string symbol;
    std::string decimal_point;
    std::string thousands_separator; // empty: the integer part is not grouped
    Form positive;                   // also for every amount that rounds to zero
    Form negative;

    static CurrencyFormat german(); // "1,80 €": also the fallback for C/POSIX or unreadable locales
};

// The exact value rounded half-up to two decimals and at most seven significant digits, grouped
// in threes, exactly two decimals.
std::string betrag_text(const DecimalExpansion& exact, const CurrencyFormat&);

// Any number type's value as money. Infinities and NaNs, which no sale produces, come out as
// "INF", "-INF" and "NAN".
template <MoneyType Money>
std::string betrag_text(Money amount, const CurrencyFormat& format) {
    if (!amount.is_finite()) {
        return amount != amount ? "NAN" : amount < Money{} ? "-INF" : "INF";
    }
    return betrag_text(amount.exact_decimal(), format);
}

} // namespace quibel
