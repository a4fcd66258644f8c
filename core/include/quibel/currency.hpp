#pragma once

#include <quibel/amount.hpp>

#include <locale>
#include <optional>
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

// The money format of `locale`, or german() where it has none or it cannot be read. Never throws.
CurrencyFormat currency_format(const std::locale& locale);

// The environment's format (on Linux LC_ALL, LC_MONETARY, LANG; on Windows the user's regional
// settings; in the browser its language), read afresh at each call. Never throws: an unknown
// locale name or unreadable settings give german() too.
CurrencyFormat system_currency_format();

// system_currency_format() for one reader, such as a machine: the settings in force at each call
// still apply, but while they are the ones of its last call it hands back the format read then
// instead of reading again (on Linux a read builds a named std::locale, about 10 µs; comparing
// the settings costs a fraction of that). A value type: each copy remembers on its own.
class SystemCurrencyFormat {
public:
    CurrencyFormat operator()();

private:
    std::string settings_; // what format_ was read under
    std::string current_; // reused for each call's settings, so an unchanged read allocates nothing
    std::optional<CurrencyFormat> format_;
};

// Rounded half-up to two decimals and at most seven significant digits, grouped in threes,
// exactly two decimals. Infinities and NaNs, which no sale produces, come out as "INF", "-INF"
// and "NAN".
std::string betrag_text(Amount, const CurrencyFormat&);

} // namespace quibel
