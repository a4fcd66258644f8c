// Steps back and forward at the end of a long run in quibel.exe's program with the Rechenweg:
// "Zurück" and "Vor" pressed as a user presses them, timed until both windows have painted, five
// of each (or as many as asked: a build that makes the run again at every step takes minutes for
// each at 100,000 clicks); and the working set the run holds a click. Run by
// bench/window/measure-windows-steps, never by a test. Usage: rechenweg_steps.exe CLICKS [STEPS]
#include "long_run.hpp"
#include "program.hpp"

#include <quibel/rechenweg.hpp>

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using quibel::bench::cycle;
using quibel::bench::deliver_messages;
using quibel::bench::now_ms;
using quibel::bench::working_set_bytes;

using quibel::Control;
using quibel::win32::RechenwegWindow;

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
