// Clicks quibel.exe's window in process, with the Rechenweg beside it (its trail's page, or the
// page of the Vergleich) or without, and prints how long each click takes until both windows have
// painted: the median, the 99th percentile and the slowest of the first and the last hundred
// clicks, of all, and of each click of the cycle; and the process's working set after the first
// hundred clicks and at the end, with what a click added between (Wine reports no private bytes).
// Run by bench/window/measure-windows-rechenweg, never by a test. Usage: rechenweg_clicks.exe
// CLICKS with|vergleich|without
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
#include <psapi.h>
#include <span>
#include <string_view>
#include <vector>

namespace {

using quibel::Control;

// A sale with change, a sale paid exactly and a money return of every coin: no stock runs out in
// any length of run, and every click the machine takes writes rows to the trail.
constexpr std::array cycle{Control::b_B,  Control::b_2,  Control::b_1,   Control::b_50,
                           Control::b_B,  Control::b_2,  Control::b_1,   Control::b_20,
                           Control::b_10, Control::b_E,  Control::b_1,   Control::b_50,
                           Control::b_20, Control::b_10, Control::b_back};

double now_ms() {
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void deliver_messages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

double working_set_bytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.WorkingSetSize);
}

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

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const int clicks = __argc > 1 ? std::max(_wtoi(__wargv[1]), 200) : 1000;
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
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(clicks)); // its own growth is not the window's
    double early = 0;
    for (int click = 0; click < clicks; ++click) {
        if (click == 100) {
            early = working_set_bytes();
        }
        const Control button = cycle[static_cast<std::size_t>(click) % cycle.size()];
        HWND child = F_Quibel.control(quibel::layout::row_of(button));
        if (!IsWindowEnabled(child)) {
            const std::string_view name = quibel::control_name(button);
            std::printf("click %d: %.*s is disabled\n", click, static_cast<int>(name.size()),
                        name.data());
            return 1;
        }
        const double start = now_ms();
        SendMessageW(child, BM_CLICK, 0, 0);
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
    std::printf("%s, %zu rows\n",
                vergleich        ? "with the Vergleich in view"
                : with_rechenweg ? "with the Rechenweg"
                                 : "without the Rechenweg",
                trail.size());
    const double late = working_set_bytes();
    constexpr double mib = 1024.0 * 1024.0;
    std::printf("working set after 100 clicks %.1f MiB, at the end %.1f MiB: %.0f bytes a click\n",
                early / mib, late / mib, (late - early) / static_cast<double>(clicks - 100));
    const std::span<const double> all(times);
    print("first", all.first(100));
    print("last", all.last(100));
    print("all", all);
    for (std::size_t step = 0; step < cycle.size(); ++step) {
        std::vector<double> of_step;
        for (std::size_t click = step; click < times.size(); click += cycle.size()) {
            of_step.push_back(times[click]);
        }
        print(quibel::control_name(cycle[step]), of_step);
    }
    return 0;
}
