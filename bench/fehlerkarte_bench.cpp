// The Fehlerkarte against the same enumeration written plainly in the hardware's float, double
// and long double beside whole cents: every sale of up to N coins, each type's change compared
// with the change in cents. The plain one shares a sale's first coins with the sales that start
// alike only as far as a recursion does; the Fehlerkarte counts each state of a sale once.
#include <quibel/rechenweg/fehlerkarte.hpp>

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace {

constexpr std::array<const char*, 5> fares{"1.80", "3.30", "4.70", "6.10", "7.40"};
constexpr std::array<std::int64_t, 5> fare_cents{180, 330, 470, 610, 740};
constexpr std::array<std::int64_t, 5> coin_cents{200, 100, 50, 20, 10};

// The nearest value of the type, as its own literal would be.
template <typename Real>
Real nearest(const char* decimal) {
    if constexpr (std::is_same_v<Real, float>) {
        return std::strtof(decimal, nullptr);
    } else if constexpr (std::is_same_v<Real, double>) {
        return std::strtod(decimal, nullptr);
    } else {
        return std::strtold(decimal, nullptr);
    }
}

template <typename Real>
struct Plain {
    std::array<Real, 5> coins{Real(2), Real(1), nearest<Real>("0.5"), nearest<Real>("0.2"),
                              nearest<Real>("0.1")};
    std::int64_t sales = 0;
    std::int64_t other = 0;

    static std::array<std::int32_t, 4> payout(Real x) {
        static const std::array<Real, 4> values{Real(1), nearest<Real>("0.5"), nearest<Real>("0.2"),
                                                nearest<Real>("0.1")};
        static const std::array<Real, 4> thresholds{Real(1), nearest<Real>("0.5"),
                                                    nearest<Real>("0.2"), nearest<Real>("0.09")};
        std::array<std::int32_t, 4> counts{};
        for (std::size_t i = 0; i < 4; ++i) {
            while (x >= thresholds[i]) {
                ++counts[i];
                x -= values[i];
            }
        }
        return counts;
    }
    static std::array<std::int32_t, 4> payout(std::int64_t cents) {
        constexpr std::array<std::int64_t, 4> values{100, 50, 20, 10};
        constexpr std::array<std::int64_t, 4> thresholds{100, 50, 20, 9};
        std::array<std::int32_t, 4> counts{};
        for (std::size_t i = 0; i < 4; ++i) {
            while (cents >= thresholds[i]) {
                ++counts[i];
                cents -= values[i];
            }
        }
        return counts;
    }

    void walk(Real rest, std::int64_t cents, int coins_left) {
        for (std::size_t c = 0; c < coins.size(); ++c) {
            const Real next = rest - coins[c];
            const std::int64_t next_cents = cents - coin_cents[c];
            if (next_cents <= 0) {
                ++sales;
                static const Real tolerance = nearest<Real>("0.001");
                other += next <= tolerance && payout(-next) == payout(-next_cents) ? 0 : 1;
            } else if (coins_left > 1) {
                walk(next, next_cents, coins_left - 1);
            }
        }
    }
};

void plain_hardware(benchmark::State& state) {
    const auto coins = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Plain<float> f;
        Plain<double> d;
        Plain<long double> l;
        for (std::size_t zone = 0; zone < fares.size(); ++zone) {
            f.walk(nearest<float>(fares[zone]), fare_cents[zone], coins);
            d.walk(nearest<double>(fares[zone]), fare_cents[zone], coins);
            l.walk(nearest<long double>(fares[zone]), fare_cents[zone], coins);
        }
        benchmark::DoNotOptimize(f.other + d.other + l.other);
        state.counters["sales"] = static_cast<double>(f.sales);
    }
}
BENCHMARK(plain_hardware)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

void fehlerkarte(benchmark::State& state) {
    for (auto _ : state) {
        quibel::rechenweg::Fehlerkarte map(static_cast<int>(state.range(0)));
        while (!map.done()) {
            map.step();
        }
        benchmark::DoNotOptimize(map.counts());
        state.counters["sales"] = static_cast<double>(map.counts().back().sales);
    }
}
BENCHMARK(fehlerkarte)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
