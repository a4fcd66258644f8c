#include <quibel/detail/machine_tables.hpp>
#include <quibel/machine.hpp>

#include <cstdint>
#include <limits>

namespace quibel {
namespace {

using detail::payout_coins;
using detail::PayoutCoin;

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
    for (const PayoutCoin& coin : payout_coins) {
        while (x >= coin.threshold) {
            ++(paid.*coin.count);
            x -= coin.value;
        }
    }
    for (const PayoutCoin& coin : payout_coins) {
        debit(stocks.*coin.stock, paid.*coin.count);
    }
    return paid;
}

} // namespace quibel
