#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>

int main(int argc, char** argv) {
    // The real widgets, painted into memory: no display needed, none disturbs the timing.
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUIBEL_BENCH_SCREEN, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
