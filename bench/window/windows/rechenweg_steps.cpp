// Steps back and forward at the end of a long run in quibel.exe's program with the Rechenweg:
// "Zurück" and "Vor" pressed as a user presses them, timed until both windows have painted, five
// of each (or as many as asked: a build that makes the run again at every step takes minutes for
// each at 100,000 clicks); and the working set the run holds a click. Run by
// bench/window/measure-windows-steps, never by a test. Usage: rechenweg_steps.exe CLICKS [STEPS]
#include "program.hpp"

#include <quibel/rechenweg.hpp>

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <psapi.h>
#include <vector>

namespace {

using quibel::Control;
using quibel::win32::RechenwegWindow;

// A sale with change, a sale paid exactly and a money return of every coin: no stock runs out in
// any length of run, and every click writes rows to the trail.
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

// The step's button pressed, and both windows painted after it.
double step(quibel::win32::Program& program, int id) {
    const double start = now_ms();
    SendMessageW(GetDlgItem(program.rechenweg()->window(), id), BM_CLICK, 0, 0);
    deliver_messages();
    UpdateWindow(program.machine()->window());
    RedrawWindow(program.rechenweg()->window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return now_ms() - start;
}

void print(const char* name, std::vector<double> times) {
    std::ranges::sort(times);
    std::printf("  %-8s median %8.2f ms  max %8.2f ms\n", name, times[times.size() / 2],
                times.back());
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const int clicks = __argc > 1 ? std::max(_wtoi(__wargv[1]), 2) : 1000;
    quibel::win32::CommandLine asked;
    asked.rechenweg = true;
    for (int i = 0; i < clicks; ++i) {
        asked.clicks.push_back(cycle[static_cast<std::size_t>(i) % cycle.size()]);
    }
    const double before = working_set_bytes();
    quibel::win32::Program program(instance, SW_SHOWNORMAL, quibel::CurrencyFormat::german, asked,
                                   CreateWindowExW, [](const std::wstring&) {});
    if (program.rechenweg() == nullptr || program.trail().clicks().size() != asked.clicks.size()) {
        std::printf("the run did not take its %d clicks\n", clicks);
        return 1;
    }
    deliver_messages();
    const double after = working_set_bytes();
    std::vector<double> back;
    std::vector<double> forward;
    const int steps = __argc > 2 ? std::max(_wtoi(__wargv[2]), 1) : 5;
    for (int i = 0; i < steps; ++i) {
        back.push_back(step(program, RechenwegWindow::back_id));
        forward.push_back(step(program, RechenwegWindow::forward_id));
    }
    const bool at_end = program.trail().clicks().size() == asked.clicks.size();
    std::printf("%d clicks, %zu rows%s, %.0f bytes of working set a click\n", clicks,
                program.trail().size(), at_end ? "" : " (NOT back at the end)",
                (after - before) / clicks);
    print("Zurück", back);
    print("Vor", forward);
    return at_end ? 0 : 1;
}
