#include <quibel/currency.hpp>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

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

// Read at every amount text, so its cost adds to each display write.
void BM_system_currency_format(benchmark::State& state, const char* lc_all) {
    const char* saved = std::getenv("LC_ALL");
    const std::string previous = saved ? saved : "";
    setenv("LC_ALL", lc_all, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(quibel::system_currency_format());
    }
    setenv("LC_ALL", previous.c_str(), 1); // empty reads as unset
}
BENCHMARK_CAPTURE(BM_system_currency_format, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_system_currency_format, fr_FR, "fr_FR.UTF-8");
BENCHMARK_CAPTURE(BM_system_currency_format, C_fallback, "C");
BENCHMARK_CAPTURE(BM_system_currency_format, unknown_fallback, "xx_YY.UTF-8");

} // namespace
