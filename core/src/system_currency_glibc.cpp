#include <quibel/currency.hpp>

#include <exception>
#include <locale>

namespace quibel {

CurrencyFormat system_currency_format() {
    try {
        return currency_format(std::locale(""));
    } catch (const std::exception&) {
        return CurrencyFormat::german();
    }
}

} // namespace quibel
