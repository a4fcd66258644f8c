#pragma once

// PUBLIC INTERFACE DRAFT: the currency helper owns this file; the free functions and
// CurrencyFormat::german() keep their signatures, the fields may change.
#include <quibel/amount.hpp>

#include <locale>
#include <string>

namespace quibel {

// The regional money format, every text in UTF-8.
struct CurrencyFormat {
    std::string symbol;
    std::string decimal_point;
    std::string thousands_separator;
    std::string positive_sign;
    std::string negative_sign;
    std::money_base::pattern positive_pattern{};
    std::money_base::pattern negative_pattern{};

    static CurrencyFormat german(); // "1,80 €": also the fallback for C/POSIX or unreadable locales
};

CurrencyFormat system_currency_format(); // the environment's locale, read at each call
std::string betrag_text(Amount, const CurrencyFormat&);

} // namespace quibel
