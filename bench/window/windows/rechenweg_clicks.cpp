// Clicks quibel.exe's window in process, with the Rechenweg beside it (its trail's page, or the
// page of the Vergleich) or without, over a run of many clicks, and prints how long clicks take
// from the click until both windows have painted, the 600 after the first hundred and the run's
// last 600: the median, the 99th percentile and the slowest of all of them and of each click of
// the cycle; and the process's working set after the first hundred clicks and at the end, with
// what a click added between (Wine reports no private bytes). The run between is made as /klicks
// makes one: each click given as the machine takes it, the windows painting only after every
// thousand. Run by bench/window/measure-windows-rechenweg, never by a test. Usage:
// rechenweg_clicks.exe CLICKS with|vergleich|without
#include "long_run.hpp"
#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace {

using quibel::bench::cycle;
using quibel::bench::deliver_messages;
using quibel::bench::now_ms;
using quibel::bench::working_set_bytes;

using quibel::Control;

constexpr int early_clicks = 100; // the working set is taken after them, its caches filled
constexpr int timed_clicks = 600; // 40 of each click of the cycle
constexpr int clicks_between_paints = 1000;

void print(std::string_view name, std::span<const double> clicks) {
    std::vector<double> sorted(clicks.begin(), clicks.end());
    std::ranges::sort(sorted);
    const auto at = [&sorted](double share) {
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    std::printf("%-6.*s %5zu clicks  median %6.3f ms  p99 %6.3f ms  max %6.3f ms\n",
                static_cast<int>(name.size()), name.data(), sorted.size(), at(0.5), at(0.99),
                sorted.back());
}

// The click of the run's click'th button, as its button delivers it; false where the button is
// disabled, which the cycle never leaves one.
bool click_at(const quibel::win32::TF_Quibel& machine, int click) {
    const Control button = cycle[static_cast<std::size_t>(click) % cycle.size()];
    HWND child = machine.control(quibel::layout::row_of(button));
    if (!IsWindowEnabled(child)) {
        const std::string_view name = quibel::control_name(button);
        std::printf("click %d: %.*s is disabled\n", click, static_cast<int>(name.size()),
                    name.data());
        return false;
    }
    SendMessageW(child, BM_CLICK, 0, 0);
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const int clicks = std::max(__argc > 1 ? _wtoi(__wargv[1]) : 1000, early_clicks + 100);
    const std::wstring_view mode = __argc > 2 ? __wargv[2] : L"with";
    const bool with_rechenweg = mode != L"without";
    const bool vergleich = mode == L"vergleich";
    quibel::rechenweg::Trail trail;
    quibel::win32::TF_Quibel F_Quibel(instance, quibel::CurrencyFormat::german,
                                      with_rechenweg ? &trail : nullptr);
    ShowWindow(F_Quibel.window(), SW_SHOWNORMAL);
    std::unique_ptr<quibel::win32::RechenwegWindow> view;
    if (with_rechenweg) {
        view = std::make_unique<quibel::win32::RechenwegWindow>(instance, trail, F_Quibel.window());
        ShowWindow(view->window(), SW_SHOWNOACTIVATE);
        if (vergleich) {
            view->show_page(quibel::win32::RechenwegWindow::Page::vergleich);
        }
    }
    deliver_messages();

    // Clicks from `first` to `end`, each timed.
    const auto timed = [&](int first, int end) {
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(end - first)); // its own growth is not the window's
        for (int click = first; click < end; ++click) {
            const double start = now_ms();
            if (!click_at(F_Quibel, click)) {
                return std::vector<double>{};
            }
            deliver_messages();
            UpdateWindow(F_Quibel.window());
            if (vergleich) {
                RedrawWindow(view->window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            } else if (view) {
                UpdateWindow(view->list());
            }
            GdiFlush();
            times.push_back(now_ms() - start);
        }
        return times;
    };
    // Clicks from `first` to `end` as fast as the machine takes them.
    const auto given = [&](int first, int end) {
        for (int click = first; click < end; ++click) {
            if (!click_at(F_Quibel, click)) {
                return false;
            }
            if ((click + 1) % clicks_between_paints == 0) {
                deliver_messages();
            }
        }
        deliver_messages();
        return true;
    };

    if (!given(0, early_clicks)) {
        return 1;
    }
    const double early = working_set_bytes();
    const int late_start = std::max(clicks - timed_clicks, early_clicks);
    const bool both = late_start >= early_clicks + timed_clicks;
    const std::vector<double> first_times =
        both ? timed(early_clicks, early_clicks + timed_clicks) : std::vector<double>{};
    const int given_first = both ? early_clicks + timed_clicks : early_clicks;
    const double given_start = now_ms();
    if (!given(given_first, late_start)) {
        return 1;
    }
    const double given_ms = now_ms() - given_start;
    const std::vector<double> last_times = timed(late_start, clicks);
    if (last_times.empty() || (both && first_times.empty())) {
        return 1;
    }
    const double late = working_set_bytes();
    std::printf("%s, %d clicks, %zu rows; %d clicks given untimed in %.1f s\n",
                vergleich        ? "with the Vergleich in view"
                : with_rechenweg ? "with the Rechenweg"
                                 : "without the Rechenweg",
                clicks, trail.size(), late_start - given_first, given_ms / 1000.0);
    constexpr double mib = 1024.0 * 1024.0;
    std::printf("working set after %d clicks %.1f MiB, at the end %.1f MiB: %.0f bytes a click\n",
                early_clicks, early / mib, late / mib,
                (late - early) / static_cast<double>(clicks - early_clicks));
    const auto of_step = [&](std::size_t step, int first, const std::vector<double>& times) {
        std::vector<double> of_step;
        for (std::size_t i = 0; i < times.size(); ++i) {
            if ((static_cast<std::size_t>(first) + i) % cycle.size() == step) {
                of_step.push_back(times[i]);
            }
        }
        return of_step;
    };
    constexpr std::size_t paying = 3; // the coin that issues the ticket and pays the change
    if (both) {
        print("first", first_times);
        print(quibel::control_name(cycle[paying]), of_step(paying, early_clicks, first_times));
    }
    print("last", last_times);
    for (std::size_t step = 0; step < cycle.size(); ++step) {
        print(quibel::control_name(cycle[step]), of_step(step, late_start, last_times));
    }
    return 0;
}
