// "Zurück" and "Vor" at the end of a long run in `quibel --rechenweg`: the button pressed as a user
// presses it, and the frame Qt paints after it, offscreen on a screen wide enough for the whole
// table.
#include "long_run.hpp"
#include "rechenweg_program.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using quibel::bench::bytes_in_use;
using quibel::bench::cycle;

QStringList run_of(std::int64_t clicks) {
    QStringList names;
    for (std::int64_t i = 0; i < clicks; ++i) {
        names << QString::fromLatin1(cycle[static_cast<std::size_t>(i) % cycle.size()]);
    }
    return names;
}

using Clock = std::chrono::steady_clock;

// The step's button pressed, and the frame after it.
double milliseconds_of(quibel::qt::RechenwegProgram& program, const char* step) {
    auto* button = program.rechenweg_window().findChild<QPushButton*>(QString::fromLatin1(step));
    const auto start = Clock::now();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A step back at the end of a run of as many clicks as the argument says, and the step forward
// again after it (timed apart): each a whole step, the machine's window and the Rechenweg.
void step_at_end_of_run(benchmark::State& state) {
    const std::size_t bytes_at_start = bytes_in_use();
    quibel::qt::RechenwegProgram program(quibel::CurrencyFormat::german);
    program.start(run_of(state.range(0)));
    QApplication::processEvents(); // the clicks at start
    QTest::qWait(100);             // and all they left to do, as when a user then steps
    const double bytes_per_click =
        (static_cast<double>(bytes_in_use()) - static_cast<double>(bytes_at_start)) /
        static_cast<double>(state.range(0));
    double back = 0;
    double slowest_back = 0;
    double forward = 0;
    for (auto _ : state) {
        const double took = milliseconds_of(program, "zurueck");
        back += took;
        slowest_back = std::max(slowest_back, took);
        forward += milliseconds_of(program, "vor");
        state.SetIterationTime(took / 1000);
    }
    const auto field = [&program](const char* name) {
        return program.machine_window().findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    };
    if (program.position() != static_cast<std::size_t>(state.range(0)) ||
        field("e_wechsel") != QStringLiteral("Rückgabe: 1,80 €")) {
        state.SkipWithError("the run is not back at its end after the steps");
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["back_ms"] = back / iterations;
    state.counters["slowest_back_ms"] = slowest_back;
    state.counters["forward_ms"] = forward / iterations;
    state.counters["rows"] = static_cast<double>(program.trail().size());
    state.counters["bytes_per_click"] = bytes_per_click;
}

BENCHMARK(step_at_end_of_run)
    ->ArgName("clicks")
    ->Arg(1'005)
    ->Arg(10'005)
    ->Arg(100'005)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
