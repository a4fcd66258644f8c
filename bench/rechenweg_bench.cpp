#include "silent_panel.hpp"

#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/replay.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <span>
#include <vector>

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

// A sale with change, a sale paid exactly and a money return of every coin, as the editions'
// benchmarks of a long run click them.
constexpr std::array soak{quibel::Control::b_B,  quibel::Control::b_2,  quibel::Control::b_1,
                          quibel::Control::b_50, quibel::Control::b_B,  quibel::Control::b_2,
                          quibel::Control::b_1,  quibel::Control::b_20, quibel::Control::b_10,
                          quibel::Control::b_E,  quibel::Control::b_1,  quibel::Control::b_50,
                          quibel::Control::b_20, quibel::Control::b_10, quibel::Control::b_back};

std::vector<quibel::Control> soak_of(std::int64_t clicks) {
    std::vector<quibel::Control> run;
    for (std::int64_t i = 0; i < clicks; ++i) {
        run.push_back(soak[static_cast<std::size_t>(i) % soak.size()]);
    }
    return run;
}

// The machine of a run with its trail and its Vergleich, as every edition's Rechenweg has them.
struct SteppedRun {
    explicit SteppedRun(std::span<const quibel::Control> clicks) {
        machine.set_money_trail(&trail);
        machine.FormCreate();
        for (const quibel::Control click : clicks) {
            machine.press(click);
            vergleich.click(click);
        }
    }
    quibel::rechenweg::Trail trail;
    SilentPanel panel;
    Machine machine{panel, quibel::CurrencyFormat::german};
    quibel::rechenweg::Vergleich vergleich;
};

// A step back at the end of a run of as many clicks as the argument says, as the editions made it
// before the Replay: a fresh machine, trail and Vergleich that take all the run's clicks but the
// last.
void step_back_replayed_afresh(benchmark::State& state) {
    const std::vector<quibel::Control> run = soak_of(state.range(0));
    for (auto _ : state) {
        const SteppedRun shorter{std::span(run).first(run.size() - 1)};
        benchmark::DoNotOptimize(shorter.trail.size());
    }
}
BENCHMARK(step_back_replayed_afresh)
    ->ArgName("clicks")
    ->Arg(1'005)
    ->Arg(10'005)
    ->Arg(100'005)
    ->Unit(benchmark::kMillisecond);

// The same step back by the Replay and the Vergleich's checkpoints, and the step forward again
// after it (timed apart); the bytes their checkpoints and clicks hold for each click of the run.
void step_back(benchmark::State& state) {
    const std::vector<quibel::Control> run = soak_of(state.range(0));
    SteppedRun stepped(run);
    const auto bytes_in_use = [] {
        const struct mallinfo2 info = mallinfo2(); // large blocks are mapped apart
        return info.uordblks + info.hblkhd;
    };
    const std::size_t bytes_before = bytes_in_use();
    quibel::rechenweg::Replay replay(stepped.trail, quibel::CurrencyFormat::german);
    const std::size_t bytes_after = bytes_in_use();
    using Clock = std::chrono::steady_clock;
    double forward = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        replay.show(std::span(run).first(run.size() - 1), stepped.machine, stepped.panel);
        stepped.vergleich.back_to(run.size() - 1);
        const auto middle = Clock::now();
        replay.show(run, stepped.machine, stepped.panel);
        stepped.vergleich.click(run.back());
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        forward += std::chrono::duration<double, std::micro>(end - middle).count();
    }
    state.counters["forward_us"] = forward / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(stepped.trail.size());
    const std::size_t bytes_without_vergleich = bytes_in_use();
    quibel::rechenweg::Vergleich vergleich;
    for (const quibel::Control click : run) {
        vergleich.click(click);
    }
    const auto per_click = [&run](std::size_t from, std::size_t to) {
        return (static_cast<double>(to) - static_cast<double>(from)) /
               static_cast<double>(run.size());
    };
    state.counters["replay_bytes_per_click"] = per_click(bytes_before, bytes_after);
    // The four machines, their checkpoints and their click list.
    state.counters["vergleich_bytes_per_click"] =
        per_click(bytes_without_vergleich, bytes_in_use());
}
BENCHMARK(step_back)
    ->ArgName("clicks")
    ->Arg(1'005)
    ->Arg(10'005)
    ->Arg(100'005)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
