#include "long_run.hpp"
#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>
#include <vector>

namespace {

using quibel::bench::bytes_in_use;
using quibel::bench::cycle;

// The coin that issues the first sale's ticket and pays its change: the heaviest click.
constexpr std::size_t paying_click = 3;

// Counts the paint events of a widget: proof that a measured frame was painted.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

// The Rechenweg's tabs by their tables: the trail, the Vergleich.
constexpr std::array open_tables{"rechenweg", "vergleich"};

class MachineWithRechenweg {
public:
    // With the tab of open_tables[open] in view.
    explicit MachineWithRechenweg(std::size_t open) {
        window_.show();
        rechenweg_.place_beside(window_);
        rechenweg_.findChild<QTabWidget*>()->setCurrentIndex(static_cast<int>(open));
        rechenweg_.show();
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            buttons_[i] = window_.findChild<QPushButton*>(QString::fromLatin1(cycle[i]));
        }
        rechenweg_.findChild<QTableView*>(QString::fromLatin1(open_tables[open]))
            ->viewport()
            ->installEventFilter(&table_paints_);
        QApplication::processEvents();
    }

    QSize rechenweg_size() const { return rechenweg_.size(); }
    std::size_t next() const { return next_; }

    // A mouse click on the next button of the cycle, as a user makes it.
    void click() {
        QTest::mouseClick(buttons_[next_], Qt::LeftButton);
        next_ = (next_ + 1) % cycle.size();
    }
    // The same click as the program's --klicks makes it, with no frame after it: a long run
    // made in seconds.
    void quick_click() {
        buttons_[next_]->click();
        next_ = (next_ + 1) % cycle.size();
    }

    // The frame after a click: Qt handles what the click posted, then paints what it changed,
    // as it would for the screen.
    void next_frame() const {
        const int paints = table_paints_.paints;
        for (int pass = 0; pass < 4 && table_paints_.paints == paints; ++pass) {
            QApplication::processEvents();
        }
    }
    // Both windows painted whole, as when they are uncovered, after the calls the click posted.
    void paint_all() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        window_.repaint();
        rechenweg_.repaint();
    }

    std::size_t rows() const { return trail_.size(); }
    std::size_t clicks_taken() const { return trail_.clicks().size(); }
    int table_paints() const { return table_paints_.paints; }

private:
    quibel::rechenweg::Trail trail_;
    quibel::qt::TF_Quibel window_{quibel::CurrencyFormat::german, nullptr, &trail_};
    quibel::qt::RechenwegWindow rechenweg_{trail_};
    PaintCounter table_paints_;
    std::array<QPushButton*, cycle.size()> buttons_{};
    std::size_t next_ = 0;
};

double at_share(std::vector<double> times, double share) {
    std::ranges::sort(times);
    return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
}

// One click and the frame after it, after as many clicks as the first argument says, made
// quickly and untimed: the late clicks of a long run against the first ones. The second argument
// paints both windows whole instead of what changed; the third opens the Vergleich instead of the
// trail. The memory a click adds is what the earlier clicks after the first hundred added, each;
// and the process's peak.
void click_with_rechenweg(benchmark::State& state) {
    MachineWithRechenweg machine(static_cast<std::size_t>(state.range(2)));
    const std::int64_t earlier = state.range(0);
    constexpr std::int64_t settling = 100;
    std::size_t bytes_after_settling = bytes_in_use();
    for (std::int64_t i = 0; i < earlier; ++i) {
        machine.quick_click();
        if (i % 1000 == 999 || i + 1 == settling) {
            QApplication::processEvents(); // as a user's run does now and then
        }
        if (i + 1 == settling) {
            bytes_after_settling = bytes_in_use();
        }
    }
    const double bytes_per_click =
        (static_cast<double>(bytes_in_use()) - static_cast<double>(bytes_after_settling)) /
        static_cast<double>(std::max<std::int64_t>(earlier - settling, 1));
    machine.next_frame();
    const bool whole = state.range(1) != 0;
    const int paints_before = machine.table_paints();
    std::vector<double> times;
    std::vector<double> paying;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const std::size_t button = machine.next();
        const auto start = std::chrono::steady_clock::now();
        machine.click();
        if (whole) {
            machine.paint_all();
        } else {
            machine.next_frame();
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        if (button == paying_click) {
            paying.push_back(took.count());
        }
    }
    if (machine.clicks_taken() != static_cast<std::size_t>(earlier + state.iterations()) ||
        machine.table_paints() - paints_before < state.iterations()) {
        state.SkipWithError("a click was not taken, or the open table was not painted after it");
    }
    state.counters["median_ms"] = at_share(times, 0.5);
    state.counters["p99_ms"] = at_share(times, 0.99);
    state.counters["slowest_ms"] = at_share(times, 1);
    state.counters["paying_ms"] = at_share(paying, 0.5);
    state.counters["paying_slowest_ms"] = at_share(paying, 1);
    state.counters["rows"] = static_cast<double>(machine.rows());
    state.counters["width"] = machine.rechenweg_size().width();
    state.counters["bytes_per_click"] = bytes_per_click;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

BENCHMARK(click_with_rechenweg)
    ->ArgNames({"earlier_clicks", "whole", "vergleich"})
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 1}, {0, 1}})
    ->Iterations(1'050) // 70 cycles
    ->Unit(benchmark::kMicrosecond);

} // namespace
