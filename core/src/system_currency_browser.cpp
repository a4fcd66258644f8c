/*
 * Answers with the German money format as the system's, consulting no locale.
 */
#include <quibel/currency.hpp>

namespace quibel {

CurrencyFormat system_currency_format() {
    return CurrencyFormat::german();
}

} // namespace quibel
