#include "silent_panel.hpp"

#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>

namespace {

using quibel::Machine;

using quibel::bench::SilentPanel;

// Zone A paid exactly with 1 €, 0,50 €, 0,20 €, 0,10 € (a ticket, no change, every stock one
// more), then zone B with 2 €, 1 €, 0,50 € (a ticket, 0,20 € back): both sales of the README,
// and the stocks never run out, so a run can be as long as we like.
constexpr std::array<void (Machine::*)(), 9> cycle{
    &Machine::b_AClick,  &Machine::b_1Click,  &Machine::b_50Click,
    &Machine::b_20Click, &Machine::b_10Click, &Machine::b_BClick,
    &Machine::b_2Click,  &Machine::b_1Click,  &Machine::b_50Click,
};

// One machine for a whole run, with the Rechenweg attached or not.
struct Run {
    explicit Run(bool with_trail) {
        if (with_trail) {
            machine.set_money_trail(&trail);
        }
        machine.FormCreate();
    }
    void clicks(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, ++next) {
            (machine.*cycle[next % cycle.size()])();
        }
    }
    SilentPanel panel;
    quibel::rechenweg::Trail trail;
    Machine machine{panel, quibel::CurrencyFormat::german};
    std::size_t next = 0;
};

// The time of one click; a run starts afresh every 5004 clicks (outside the timing), so the
// trail stays as long as a long lesson's.
void click(benchmark::State& state) {
    constexpr std::size_t run_length = 556 * cycle.size();
    const bool with_trail = state.range(0) != 0;
    auto run = std::make_unique<Run>(with_trail);
    for (auto _ : state) {
        if (run->next == run_length) {
            state.PauseTiming();
            run = std::make_unique<Run>(with_trail);
            state.ResumeTiming();
        }
        run->clicks(1);
    }
    state.counters["rows"] = static_cast<double>(run->trail.size());
    // What the trail holds for each click: its steps and the clicks, as allocated.
    const auto& trail = run->trail;
    const std::size_t held = trail.steps().capacity() * sizeof(quibel::rechenweg::Step) +
                             trail.clicks().capacity() * sizeof(quibel::Control);
    state.counters["bytes_per_click"] =
        static_cast<double>(held) / static_cast<double>(std::max<std::size_t>(run->next, 1));
}
BENCHMARK(click)->ArgName("trail")->Arg(0)->Arg(1);

// 100 clicks after first - 1 others in the same run: clicks 1-100 against 4901-5000 shows
// whether a long trail slows the machine down.
void hundred_clicks_from(benchmark::State& state) {
    const auto first = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(true);
        run->clicks(first - 1);
        state.ResumeTiming();
        run->clicks(100);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["per_click"] =
        benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(hundred_clicks_from)
    ->ArgName("first")
    ->Arg(1)
    ->Arg(4901)
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);

// Writing the whole trail of a 5000-click run as the clipboard text.
void copied_text_of_long_run(benchmark::State& state) {
    Run run(true);
    run.clicks(5000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(run.trail.copied_text("\n"));
    }
    state.counters["rows"] = static_cast<double>(run.trail.size());
}
BENCHMARK(copied_text_of_long_run)->Unit(benchmark::kMillisecond);

} // namespace
