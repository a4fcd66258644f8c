#include "scoped_lc_all.hpp"

#include <quibel/system_currency.hpp>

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

// A fresh read, which builds the named locale.
void BM_system_currency_format(benchmark::State& state, const char* lc_all) {
    const ScopedLcAll environment(lc_all);
    for (auto _ : state) {
        benchmark::DoNotOptimize(quibel::system_currency_format());
    }
}
BENCHMARK_CAPTURE(BM_system_currency_format, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_system_currency_format, C_fallback, "C");

// The machine's reader, asked at every amount text, so its cost adds to each display write; with
// the settings unchanged since its last call it is a comparison of the settings.
void BM_SystemCurrencyFormat(benchmark::State& state, const char* lc_all) {
    const ScopedLcAll environment(lc_all);
    quibel::SystemCurrencyFormat reader;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader());
    }
}
BENCHMARK_CAPTURE(BM_SystemCurrencyFormat, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_SystemCurrencyFormat, fr_FR, "fr_FR.UTF-8");
BENCHMARK_CAPTURE(BM_SystemCurrencyFormat, C_fallback, "C");
BENCHMARK_CAPTURE(BM_SystemCurrencyFormat, unknown_fallback, "xx_YY.UTF-8");

// The reader right after the settings changed, which reads them afresh.
void BM_SystemCurrencyFormat_changed(benchmark::State& state) {
    const ScopedLcAll environment("de_DE.UTF-8");
    quibel::SystemCurrencyFormat reader;
    bool german = true;
    for (auto _ : state) {
        ScopedLcAll::set(german ? "fr_FR.UTF-8" : "de_DE.UTF-8");
        german = !german;
        benchmark::DoNotOptimize(reader());
    }
}
BENCHMARK(BM_SystemCurrencyFormat_changed);

} // namespace
