#include <quibel/machine.hpp>

#include <array>
#include <cstdint>
#include <limits>

namespace quibel {
namespace {

// Largest first. Each coin is paid while x reaches its threshold: the coin's own value, but 0.09
// for the 0,10 € coin, so a remainder meant as 0,10 € that lies just below it is still paid.
struct PayoutCoin {
    Amount threshold;
    Amount value;
    std::int32_t Payout::*count;
    std::int32_t MachineState::*stock;
};

constexpr std::array<PayoutCoin, 4> payout_coins{{
    {Amount::from_decimal("1"), Amount::from_decimal("1"), &Payout::anz_1, &MachineState::vorrat_1},
    {Amount::from_decimal("0.5"), Amount::from_decimal("0.5"), &Payout::anz_50,
     &MachineState::vorrat_50},
    {Amount::from_decimal("0.2"), Amount::from_decimal("0.2"), &Payout::anz_20,
     &MachineState::vorrat_20},
    {Amount::from_decimal("0.09"), Amount::from_decimal("0.1"), &Payout::anz_10,
     &MachineState::vorrat_10},
}};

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
