#include "program.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quibel::win32::testing {
namespace {

HWND WINAPI fail_for_lack_of_memory(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU,
                                    HINSTANCE, LPVOID) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

struct ProgramRun {
    const char* what;
    CreateWindowFunction create;
    int exit_code;
    std::vector<std::wstring> told;
};

// A quit waits in the queue before the program starts: a loop that runs without a window takes
// it and ends with its code instead of hanging, so the test shows the fault without a timeout.
TEST(Program, EndsWithTheWindowsQuitOrSaysThatThereIsNoWindow) {
    const std::vector<ProgramRun> runs{
        {"a window", CreateWindowExW, 7, {}},
        {"no window",
         fail_for_lack_of_memory,
         exit_without_window,
         {L"Das Fenster des Fahrkartenautomaten lässt sich nicht öffnen (Fehler 8)."}},
    };
    for (const ProgramRun& run : runs) {
        SCOPED_TRACE(run.what);
        PostQuitMessage(7);
        std::vector<std::wstring> told;
        const int code = run_program(
            GetModuleHandleW(nullptr), SW_SHOWNORMAL, quibel::CurrencyFormat::german, false,
            run.create, [&told](const std::wstring& message) { told.push_back(message); });
        EXPECT_EQ(code, run.exit_code);
        EXPECT_EQ(told, run.told);
        MSG left{};
        while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    EXPECT_NE(exit_without_window, 0);
}

} // namespace
} // namespace quibel::win32::testing
