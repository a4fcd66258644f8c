#include <quibel/machine.hpp>

#include <cstdint>
#include <limits>

namespace quibel {
namespace {

constexpr Amount one = Amount::from_decimal("1");
constexpr Amount half = Amount::from_decimal("0.5");
constexpr Amount fifth = Amount::from_decimal("0.2");
constexpr Amount tenth = Amount::from_decimal("0.1");
constexpr Amount tenth_threshold = Amount::from_decimal("0.09");
constexpr Amount payout_limit = Amount::from_decimal("1000000");

// Stocks are never checked, so a stock that is already very low saturates instead of wrapping.
void debit(std::int32_t& stock, std::int32_t coins) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    stock = stock < lowest + coins ? lowest : stock - coins;
}

} // namespace

Payout wechselgeld(Amount x, MachineState& stocks) {
    Payout paid;
    // Unordered, a NaN fails the test too. Below the limit x - 1 is exact, so every loop ends.
    if (!(x < payout_limit)) {
        return paid;
    }
    while (x >= one) {
        ++paid.anz_1;
        x -= one;
    }
    while (x >= half) {
        ++paid.anz_50;
        x -= half;
    }
    while (x >= fifth) {
        ++paid.anz_20;
        x -= fifth;
    }
    while (x >= tenth_threshold) {
        ++paid.anz_10;
        x -= tenth;
    }
    debit(stocks.vorrat_1, paid.anz_1);
    debit(stocks.vorrat_50, paid.anz_50);
    debit(stocks.vorrat_20, paid.anz_20);
    debit(stocks.vorrat_10, paid.anz_10);
    return paid;
}

} // namespace quibel
