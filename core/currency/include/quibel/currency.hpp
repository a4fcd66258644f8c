#pragma once

#include <quibel/amount.hpp>

#include <locale>
#include <memory>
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

// The environment's format, read afresh at each call: the platform's regional settings (a
// locale's variables, a user's settings, a browser's language). Never throws: an unknown locale
// name or unreadable settings give german() too.
CurrencyFormat system_currency_format();

// system_currency_format() for one reader, such as a machine: the settings in force at each call
// still apply, but while they are the ones of its last read it may hand back the format read then
// instead of reading again (a read can build a whole named locale, some 10 µs). A value type:
// each copy remembers on its own.
// Both are defined by the platform's reader that the build links, not by the core.
class SystemCurrencyFormat {
public:
    CurrencyFormat operator()();

    struct LastRead; // what the platform's reader keeps of its last read, if anything

private:
    std::shared_ptr<const LastRead> last_read_; // replaced, never changed: copies may share it
};

// Rounded half-up to two decimals and at most seven significant digits, grouped in threes,
// exactly two decimals. Infinities and NaNs, which no sale produces, come out as "INF", "-INF"
// and "NAN".
std::string betrag_text(Amount, const CurrencyFormat&);

} // namespace quibel
