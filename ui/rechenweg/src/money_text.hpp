#pragma once

#include <quibel/money.hpp>
#include <quibel/rechenweg/decimal.hpp>

#include <string>

namespace quibel::rechenweg {

// Every digit of a finite value, as the trail writes Wert: "1.8999999999999999997831…", "0.2".
template <MoneyType Money>
std::string exact_text(Money value) {
    return Decimal::from(value.exact_decimal()).text();
}

} // namespace quibel::rechenweg
