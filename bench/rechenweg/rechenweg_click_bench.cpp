#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>

namespace {

// Zone A paid exactly with 1 €, 0,50 €, 0,20 €, 0,10 €: no coin is paid out, so the machine
// stays in service for a run of any length.
constexpr std::array sale{"b_A", "b_1", "b_50", "b_20", "b_10"};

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
        for (std::size_t i = 0; i < sale.size(); ++i) {
            buttons_[i] = window_.findChild<QPushButton*>(QString::fromLatin1(sale[i]));
        }
        rechenweg_.findChild<QTableView*>(QString::fromLatin1(open_tables[open]))
            ->viewport()
            ->installEventFilter(&table_paints_);
        QApplication::processEvents();
    }

    QSize rechenweg_size() const { return rechenweg_.size(); }

    // A mouse click on the next button of the sale, as a user makes it.
    void click() {
        QTest::mouseClick(buttons_[next_], Qt::LeftButton);
        next_ = (next_ + 1) % sale.size();
    }

    // The frame after a click: Qt paints what the click changed, as it would for the screen.
    static void next_frame() { QApplication::processEvents(); }
    // Both windows painted whole, as when they are uncovered.
    void paint_all() {
        window_.repaint();
        rechenweg_.repaint();
    }

    bool sold_tickets() const {
        return window_.findChild<QLineEdit*>(QStringLiteral("e_ausgabe"))->text() ==
               QStringLiteral("Fahrkarte: 1,80 €");
    }
    std::size_t rows() const { return trail_.size(); }
    int table_paints() const { return table_paints_.paints; }

private:
    quibel::rechenweg::Trail trail_;
    quibel::qt::TF_Quibel window_{quibel::CurrencyFormat::german, nullptr, &trail_};
    quibel::qt::RechenwegWindow rechenweg_{trail_};
    PaintCounter table_paints_;
    std::array<QPushButton*, sale.size()> buttons_{};
    std::size_t next_ = 0;
};

// The bytes the allocator hands out now.
std::size_t bytes_in_use() {
    return mallinfo2().uordblks;
}

// One click and the frame after it, after as many clicks as the first argument says (untimed):
// the late clicks of a long run against the first ones. The second argument paints both windows
// whole instead of what changed; the third opens the Vergleich instead of the trail. The memory
// a click adds is what the earlier clicks added, each, and the process's peak.
void click_with_rechenweg(benchmark::State& state) {
    MachineWithRechenweg machine(static_cast<std::size_t>(state.range(2)));
    const std::size_t bytes_at_start = bytes_in_use();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        machine.click();
        MachineWithRechenweg::next_frame(); // as in a user's run: no backlog of posted events
    }
    const double bytes_per_click =
        (static_cast<double>(bytes_in_use()) - static_cast<double>(bytes_at_start)) /
        static_cast<double>(std::max<std::int64_t>(state.range(0), 1));
    const bool whole = state.range(1) != 0;
    const int paints_before = machine.table_paints();
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        machine.click();
        if (whole) {
            machine.paint_all();
        } else {
            MachineWithRechenweg::next_frame();
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    if (!machine.sold_tickets() || machine.table_paints() - paints_before < state.iterations()) {
        state.SkipWithError("a sale did not end in a ticket, or the open table was not painted");
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["rows"] = static_cast<double>(machine.rows());
    state.counters["width"] = machine.rechenweg_size().width();
    state.counters["bytes_per_click"] = bytes_per_click;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

BENCHMARK(click_with_rechenweg)
    ->ArgNames({"earlier_clicks", "whole", "vergleich"})
    ->ArgsProduct({{1'000, 10'000}, {0, 1}, {0, 1}})
    // The longest run only as a user sees it: its 100,000 clicks take minutes to make.
    ->Args({100'000, 0, 0})
    ->Args({100'000, 0, 1})
    ->Iterations(1'000) // 200 sales
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The real widgets, painted into memory: no display needed, none disturbs the timing.
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUIBEL_BENCH_SCREEN, 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
