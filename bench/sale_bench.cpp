#include "scoped_lc_all.hpp"
#include "silent_panel.hpp"

#include <quibel/detail/machine_tables.hpp>
#include <quibel/machine.hpp>
#include <quibel/system_currency.hpp>

#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

namespace {

using quibel::CurrencyFormat;
using quibel::bench::SilentPanel;

// Zone B paid with 2 €, 1 €, 0,50 €: each sale takes one 0,20 € coin, so after 18 sales the
// next would go out of service; a fresh machine (inside the timing, about 1/18 of its cost per
// sale) keeps every measured sale a sale of a ready machine.
void whole_sale(benchmark::State& state, const std::function<CurrencyFormat()>& format) {
    constexpr int sales_in_service =
        quibel::detail::start_stock - quibel::detail::payout_coins[2].minimum_stock;
    SilentPanel panel;
    std::optional<quibel::Machine> machine;
    int sales_left = 0;
    for (auto _ : state) {
        if (sales_left == 0) {
            machine.emplace(panel, format);
            machine->FormCreate();
            sales_left = sales_in_service;
        }
        --sales_left;
        machine->b_BClick();
        machine->b_2Click();
        machine->b_1Click();
        machine->b_50Click();
    }
    if (machine && machine->state().vorrat_20 < 2) {
        state.SkipWithError("the machine went out of service");
    }
}

// The environment's locale, asked at every amount text as in the program, through one reader
// for the whole run as the program's one machine has it (the fresh machines are the benchmark's).
void system_sale(benchmark::State& state, const char* lc_all) {
    const ScopedLcAll environment(lc_all);
    quibel::SystemCurrencyFormat reader;
    whole_sale(state, std::ref(reader));
}

void german_sale(benchmark::State& state) {
    whole_sale(state, CurrencyFormat::german);
}

BENCHMARK(german_sale);
BENCHMARK_CAPTURE(system_sale, de_DE, "de_DE.UTF-8");

} // namespace
