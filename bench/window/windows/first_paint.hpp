#pragma once

// Shows a window, delivers messages until every control has painted, and prints the moment as
// QueryPerformanceCounter time in nanoseconds (Wine's counter is Linux's CLOCK_MONOTONIC_RAW, so
// the caller subtracts its own time of the start) and the process's peak working set in bytes.

#include <cstdio>
#include <windows.h>
// psapi.h needs the types of windows.h
#include <psapi.h>

inline int show_until_first_paint(HWND window) {
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message{};
    while (GetQueueStatus(QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE) != 0 &&
           PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    GdiFlush();
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
    const long long ns =
        counter.QuadPart / frequency.QuadPart * 1'000'000'000LL +
        counter.QuadPart % frequency.QuadPart * 1'000'000'000LL / frequency.QuadPart;
    std::printf("first_paint_ns %lld peak_working_set %llu\n", ns,
                static_cast<unsigned long long>(memory.PeakWorkingSetSize));
    std::fflush(stdout);
    return 0;
}
