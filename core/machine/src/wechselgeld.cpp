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

Payout wechselgeld(Amount x, MachineState& stocks, const TrailReport& report) {
    Payout paid;
    // Unordered, a NaN fails the test too. Below the limit x - 1 is exact, so every loop ends.
    if (!(x < payout_limit)) {
        return paid;
    }
    for (const PayoutCoin& coin : payout_coins) {
        const Quantity count = coin.count_name;
        for (;;) {
            const bool more = x >= coin.threshold;
            report.tested(Quantity::x, x, Comparison::greater_equal, coin.threshold, more);
            if (!more) {
                break;
            }
            ++(paid.*coin.count);
            report.counted(count, CountOperation::increment, count, paid.*coin.count);
            x -= coin.value;
            report.computed(Quantity::x, AmountOperation::difference, coin.value, Quantity::x, x);
        }
    }
    for (const PayoutCoin& coin : payout_coins) {
        debit(stocks.*coin.stock, paid.*coin.count);
        report.counted(coin.stock_name, CountOperation::debit, coin.count_name, stocks.*coin.stock);
    }
    return paid;
}

} // namespace quibel
