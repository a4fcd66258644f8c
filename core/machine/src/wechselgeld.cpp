/*
 * Splits an amount of change into coins, then takes those coins out of the machine's stocks. The
 * first pass works on its own copy of the amount and fills the payout; the second debits the
 * stocks from the finished counts. Tests, counts and subtractions go to the report as they happen.
 */
#include <quibel/detail/machine_tables.hpp>
#include <quibel/machine.hpp>

#include <cstdint>
#include <limits>

namespace quibel {
namespace {

// Stocks are never checked, so a stock that is already very low saturates instead of wrapping.
void debit(std::int32_t& stock, std::int32_t coins) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // Comparing with lowest + coins cannot overflow while coins is not negative: at lowest + 3
    // with 5 coins, the stock becomes lowest.
    stock = stock < lowest + coins ? lowest : stock - coins;
}

} // namespace

template <MoneyType Money>
Payout wechselgeld(Money x, MachineStateOf<Money>& stocks, const ReportOf<Money>& report) {
    constexpr Money payout_limit = Money::from_decimal("1000000");
    Payout paid;
    // Unordered, a NaN fails the test too. Below the limit x - 1 is exact, so every loop ends.
    if (!(x < payout_limit)) {
        return paid;
    }
    // Each coin is used up before the next is tried, so the table's order decides the mix.
    for (const auto& coin : detail::payout_coins_of<Money>) {
        const Quantity count = coin.count_name;
        for (;;) {
            const bool more = x >= coin.threshold.amount;
            // Reported before the break, so the failing test that ends a coin is logged too.
            report.tested(Quantity::x, x, Comparison::greater_equal, coin.threshold.amount, more);
            if (!more) {
                break;
            }
            ++(paid.*coin.count);
            report.counted(count, CountOperation::increment, count, paid.*coin.count);
            x -= coin.value.amount;
            report.computed(Quantity::x, AmountOperation::difference, coin.value.amount,
                            Quantity::x, x);
        }
    }
    for (const auto& coin : detail::payout_coins_of<Money>) {
        debit(stocks.*coin.stock, paid.*coin.count);
        report.counted(coin.stock_name, CountOperation::debit, coin.count_name, stocks.*coin.stock);
    }
    return paid;
}

// The template's body is visible only here, so another money type needs its own line to link.
template Payout wechselgeld(Amount, MachineStateOf<Amount>&, const ReportOf<Amount>&);
template Payout wechselgeld(Binary64, MachineStateOf<Binary64>&, const ReportOf<Binary64>&);
template Payout wechselgeld(Binary32, MachineStateOf<Binary32>&, const ReportOf<Binary32>&);
template Payout wechselgeld(Cent, MachineStateOf<Cent>&, const ReportOf<Cent>&);

} // namespace quibel
