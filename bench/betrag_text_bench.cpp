#include "scoped_lc_all.hpp"

#include <quibel/currency.hpp>

#include <benchmark/benchmark.h>

namespace {

using quibel::Amount;

// A fare, a change, a remaining fare after rounding error, and one at the seven-digit limit.
const Amount amounts[] = {
    Amount::from_decimal("1.80"),
    Amount::from_decimal("-0.20"),
    Amount::from_decimal("3.30") - Amount{2} - Amount{1} - Amount::from_decimal("0.50"),
    Amount::from_decimal("1234567.891"),
};

void BM_betrag_text_german(benchmark::State& state) {
    const quibel::CurrencyFormat format = quibel::CurrencyFormat::german();
    const Amount amount = amounts[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(quibel::betrag_text(amount, format));
    }
}
BENCHMARK(BM_betrag_text_german)->DenseRange(0, 3);

// Read at every amount text, so its cost adds to each display write; with the settings unchanged
// since the last read it is a comparison of the settings.
void BM_system_currency_format(benchmark::State& state, const char* lc_all) {
    const ScopedLcAll environment(lc_all);
    for (auto _ : state) {
        benchmark::DoNotOptimize(quibel::system_currency_format());
    }
}
BENCHMARK_CAPTURE(BM_system_currency_format, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_system_currency_format, fr_FR, "fr_FR.UTF-8");
BENCHMARK_CAPTURE(BM_system_currency_format, C_fallback, "C");
BENCHMARK_CAPTURE(BM_system_currency_format, unknown_fallback, "xx_YY.UTF-8");

// A read right after the settings changed, which builds the named locale.
void BM_system_currency_format_changed(benchmark::State& state) {
    const ScopedLcAll environment("de_DE.UTF-8");
    bool german = true;
    for (auto _ : state) {
        ScopedLcAll::set(german ? "fr_FR.UTF-8" : "de_DE.UTF-8");
        german = !german;
        benchmark::DoNotOptimize(quibel::system_currency_format());
    }
}
BENCHMARK(BM_system_currency_format_changed);

} // namespace
