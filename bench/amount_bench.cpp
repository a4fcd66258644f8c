// The software number types' addition and subtraction beside the hardware's own: Amount against
// long double (the x87 on x86-64), Binary64 against double, Binary32 against float (SSE).
#include <quibel/money.hpp>

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>

namespace {

using quibel::Amount;
using quibel::Binary32;
using quibel::Binary64;

constexpr std::size_t operand_count = 1024; // cycled through

// The sums a sale makes: coins and fares, remainders of earlier steps, and some random normal
// values so that every alignment distance and both signs occur.
template <class Soft>
std::array<Soft, operand_count> soft_operands() {
    constexpr auto format = Soft::format;
    const std::array<Soft, 10> machine{Soft::from_decimal("1.80"),
                                       Soft::from_decimal("3.30"),
                                       Soft::from_decimal("4.70"),
                                       Soft::from_decimal("6.10"),
                                       Soft::from_decimal("7.40"),
                                       Soft::from_decimal("0.2"),
                                       Soft::from_decimal("0.1"),
                                       Soft::from_decimal("0.09"),
                                       Soft(1),
                                       Soft(2)};
    std::mt19937_64 random{20261222};
    std::array<Soft, operand_count> operands{};
    for (std::size_t i = 0; i < operand_count; ++i) {
        Soft value = machine[random() % machine.size()];
        if (i % 4 == 3) {
            const auto exponent = static_cast<std::int32_t>(format.bias() - 15 + random() % 32);
            value = Soft::from_bits(quibel::detail::encode<format>(
                false, exponent, random() | quibel::detail::top_bit));
        }
        operands[i] = random() % 2 == 0 ? value : -value;
    }
    return operands;
}

// The same values in the hardware's type (for a long double that is not the x87's, only close,
// which is enough to compare the speed of one addition).
template <class Soft, class Hard>
std::array<Hard, operand_count> hard_operands() {
    std::array<Hard, operand_count> result{};
    const std::array<Soft, operand_count> soft = soft_operands<Soft>();
    for (std::size_t i = 0; i < operand_count; ++i) {
        const quibel::detail::Unpacked value =
            quibel::detail::unpack_finite(quibel::detail::decode<Soft::format>(soft[i].bits()));
        const Hard magnitude = std::ldexp(static_cast<Hard>(value.significand),
                                          value.exponent - Soft::format.bias() - 63);
        result[i] = value.negative ? -magnitude : magnitude;
    }
    return result;
}

template <class Soft, class Number>
std::array<Number, operand_count> operands() {
    if constexpr (std::is_same_v<Soft, Number>) {
        return soft_operands<Soft>();
    } else {
        return hard_operands<Soft, Number>();
    }
}

template <class Soft, class Number, class Operation>
void run(benchmark::State& state, Operation operation) {
    const std::array<Number, operand_count> values = operands<Soft, Number>();
    std::size_t i = 0;
    for (auto _ : state) {
        Number result = operation(values[i], values[(i + 1) % operand_count]);
        benchmark::DoNotOptimize(result);
        i = (i + 1) % operand_count;
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Soft, class Number>
void add(benchmark::State& state) {
    run<Soft, Number>(state, [](Number a, Number b) { return a + b; });
}

template <class Soft, class Number>
void subtract(benchmark::State& state) {
    run<Soft, Number>(state, [](Number a, Number b) { return a - b; });
}

// A dependent chain, as the machine's rest runs down coin by coin: latency, not throughput.
template <class Soft, class Number>
void subtract_chain(benchmark::State& state) {
    const std::array<Number, operand_count> values = operands<Soft, Number>();
    Number rest = values[0];
    std::size_t i = 0;
    for (auto _ : state) {
        rest = rest - values[i];
        benchmark::DoNotOptimize(rest);
        i = (i + 1) % operand_count;
    }
    state.SetItemsProcessed(state.iterations());
}

// Each software type beside its hardware twin.
#define QUIBEL_BENCH_PAIR(benchmark_name, Soft, Hard)                                              \
    BENCHMARK(benchmark_name<Soft, Soft>);                                                         \
    BENCHMARK(benchmark_name<Soft, Hard>)

QUIBEL_BENCH_PAIR(add, Amount, long double);
QUIBEL_BENCH_PAIR(subtract, Amount, long double);
QUIBEL_BENCH_PAIR(subtract_chain, Amount, long double);
QUIBEL_BENCH_PAIR(add, Binary64, double);
QUIBEL_BENCH_PAIR(subtract, Binary64, double);
QUIBEL_BENCH_PAIR(subtract_chain, Binary64, double);
QUIBEL_BENCH_PAIR(add, Binary32, float);
QUIBEL_BENCH_PAIR(subtract, Binary32, float);
QUIBEL_BENCH_PAIR(subtract_chain, Binary32, float);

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
