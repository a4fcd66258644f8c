// Amount addition and subtraction against the hardware's own long double (the x87 on x86-64).
#include <quibel/amount.hpp>
#include <quibel/detail/machine_tables.hpp>

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>

namespace {

using quibel::Amount;
using quibel::Bits;

constexpr std::size_t operand_count = 1024; // a power of two, cycled through with a mask

// The sums a sale makes: coins and fares, remainders of earlier steps, and some random normal
// values so that every alignment distance and both signs occur.
std::array<Bits, operand_count> operand_bits() {
    using quibel::detail::coins;
    using quibel::detail::payout_coins;
    using quibel::detail::zones;
    const std::array<Amount, 10> machine{zones[0].fare,         zones[1].fare,
                                         zones[2].fare,         zones[3].fare,
                                         zones[4].fare,         payout_coins[2].value,
                                         payout_coins[3].value, payout_coins[3].threshold,
                                         payout_coins[0].value, coins[0].value};
    std::mt19937_64 random{20261222};
    std::array<Bits, operand_count> operands{};
    for (std::size_t i = 0; i < operand_count; ++i) {
        Amount value = machine[random() % machine.size()];
        if (i % 4 == 3) {
            value = Amount::from_bits(
                {static_cast<std::uint16_t>(quibel::detail::exponent_bias - 15 + random() % 32),
                 random() | quibel::detail::integer_bit});
        }
        operands[i] = (random() % 2 == 0 ? value : -value).bits();
    }
    return operands;
}

template <class Number>
std::array<Number, operand_count> operands();

template <>
std::array<Amount, operand_count> operands<Amount>() {
    std::array<Amount, operand_count> result{};
    const std::array<Bits, operand_count> bits = operand_bits();
    for (std::size_t i = 0; i < operand_count; ++i) {
        result[i] = Amount::from_bits(bits[i]);
    }
    return result;
}

// The same values where long double is the x87 format; elsewhere only close, which is enough to
// compare the speed of one addition.
template <>
std::array<long double, operand_count> operands<long double>() {
    std::array<long double, operand_count> result{};
    const std::array<Bits, operand_count> bits = operand_bits();
    for (std::size_t i = 0; i < operand_count; ++i) {
        const long double value = std::ldexp(static_cast<long double>(bits[i].significand),
                                             quibel::detail::exponent_field(bits[i]) -
                                                 quibel::detail::exponent_bias - 63);
        result[i] = quibel::detail::is_negative(bits[i]) ? -value : value;
    }
    return result;
}

template <class Number, class Operation>
void run(benchmark::State& state, Operation operation) {
    const std::array<Number, operand_count> values = operands<Number>();
    std::size_t i = 0;
    for (auto _ : state) {
        Number result = operation(values[i], values[(i + 1) % operand_count]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) % operand_count;
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Number>
void add(benchmark::State& state) {
    run<Number>(state, [](Number a, Number b) { return a + b; });
}

template <class Number>
void subtract(benchmark::State& state) {
    run<Number>(state, [](Number a, Number b) { return a - b; });
}

// A dependent chain, as the machine's rest runs down coin by coin: latency, not throughput.
template <class Number>
void subtract_chain(benchmark::State& state) {
    const std::array<Number, operand_count> values = operands<Number>();
    Number rest = values[0];
    std::size_t i = 0;
    for (auto _ : state) {
        rest = rest - values[i];
        benchmark::DoNotOptimize(rest);
        i = (i + 1) % operand_count;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(add<Amount>);
BENCHMARK(add<long double>);
BENCHMARK(subtract<Amount>);
BENCHMARK(subtract<long double>);
BENCHMARK(subtract_chain<Amount>);
BENCHMARK(subtract_chain<long double>);

// The exact expansion every amount text rounds from: a fare, a change, the residue a fare leaves
// when paid down coin by coin (-7 * 2^-67), the seven-digit limit, and one past 2^64 (the
// big-integer path).
const Amount exact_decimal_values[] = {
    Amount::from_decimal("1.80"),
    Amount::from_decimal("-0.20"),
    Amount::from_decimal("1.80") - Amount{1} - Amount::from_decimal("0.50") -
        Amount::from_decimal("0.20") - Amount::from_decimal("0.10"),
    Amount::from_decimal("1234567.891"),
    Amount::from_decimal("100000000000000000000"),
};

void exact_decimal(benchmark::State& state) {
    const Amount value = exact_decimal_values[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.exact_decimal());
    }
}
BENCHMARK(exact_decimal)->DenseRange(0, std::size(exact_decimal_values) - 1);

} // namespace
