#pragma once

// What the Windows Rechenweg's benchmarks of a long run share: the run's clicks, the clock, the
// message loop's turn and the working set.
#include <quibel/front_panel.hpp>

#include <array>
#include <windows.h>
// psapi.h needs the types of windows.h
#include <psapi.h>

namespace quibel::bench {

// A sale with change, a sale paid exactly and a money return of every coin: no stock runs out in
// any length of run, and every click the machine takes writes rows to the trail.
inline constexpr std::array cycle{Control::b_B,  Control::b_2,  Control::b_1,   Control::b_50,
                                  Control::b_B,  Control::b_2,  Control::b_1,   Control::b_20,
                                  Control::b_10, Control::b_E,  Control::b_1,   Control::b_50,
                                  Control::b_20, Control::b_10, Control::b_back};

inline double now_ms() {
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

inline void deliver_messages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

inline double working_set_bytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.WorkingSetSize);
}

} // namespace quibel::bench
