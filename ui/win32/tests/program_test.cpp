#include "program.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::win32::testing {
namespace {

HWND WINAPI fail_for_lack_of_memory(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU,
                                    HINSTANCE, LPVOID) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// Makes every window but the Rechenweg's.
HWND WINAPI fail_for_the_rechenweg(DWORD ex_style, LPCWSTR kind, LPCWSTR caption, DWORD style,
                                   int left, int top, int width, int height, HWND parent,
                                   HMENU menu, HINSTANCE instance, LPVOID parameter) {
    if (std::wstring_view(kind) == L"Rechenweg") {
        return fail_for_lack_of_memory(ex_style, kind, caption, style, left, top, width, height,
                                       parent, menu, instance, parameter);
    }
    return CreateWindowExW(ex_style, kind, caption, style, left, top, width, height, parent, menu,
                           instance, parameter);
}

void drop_waiting_messages() {
    MSG left{};
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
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
            GetModuleHandleW(nullptr), SW_SHOWNORMAL, quibel::CurrencyFormat::german, {},
            run.create, [&told](const std::wstring& message) { told.push_back(message); });
        EXPECT_EQ(code, run.exit_code);
        EXPECT_EQ(told, run.told);
        drop_waiting_messages();
    }
    EXPECT_NE(exit_without_window, 0);
}

void expect_rechenweg_run(CreateWindowFunction create, bool opened,
                          const std::vector<std::wstring>& expected_told) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    rechenweg::Trail trail;
    TF_Quibel machine(instance, CurrencyFormat::german, &trail, create);
    ASSERT_NE(machine.window(), nullptr);
    std::vector<std::wstring> told;
    const auto rechenweg =
        open_rechenweg(instance, machine, trail, create,
                       [&told](const std::wstring& message) { told.push_back(message); });
    EXPECT_EQ(rechenweg != nullptr && rechenweg->window() != nullptr, opened);
    EXPECT_EQ(told, expected_told);
    const std::size_t rows = trail.size();
    SendMessageW(machine.control(layout::row_of(Control::b_B)), BM_CLICK, 0, 0);
    EXPECT_EQ(trail.size() > rows, opened);
}

// Without its window the Rechenweg says so, and the machine, which goes on, feeds no trail that
// nothing shows.
TEST(Program, OpensTheRechenwegOrSaysThatItCannotAndLetsTheTrailRest) {
    const struct {
        const char* what;
        CreateWindowFunction create;
        bool opened;
        std::vector<std::wstring> told;
    } runs[] = {
        {"a window", CreateWindowExW, true, {}},
        {"no window",
         fail_for_the_rechenweg,
         false,
         {L"Das Fenster des Rechenwegs lässt sich nicht öffnen (Fehler 8). Der Fahrkartenautomat "
          L"läuft ohne Rechenweg."}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        expect_rechenweg_run(run.create, run.opened, run.told);
        drop_waiting_messages(); // the quit of the machine's closed window among them
    }
}

} // namespace
} // namespace quibel::win32::testing
