/*
 * Runs the program inside the test's own process and thread, with the function that creates
 * windows passed in so that a test can make it fail. Messages meant for the user are collected in
 * a vector and compared. Since the tests share one message queue, quits left over are removed
 * between runs, or they would end the next message loop. The last test drives the Fehlerkarte page
 * through its controls and compares the program with a machine and trail fed the same clicks
 * directly.
 */
#include "program.hpp"
#include "rechenweg_fixture.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::win32::testing {
namespace {

// Has the signature of CreateWindowExW so that it can take its place; ERROR_NOT_ENOUGH_MEMORY is
// 8, the number the expected messages name.
HWND WINAPI fail_for_lack_of_memory(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU,
                                    HINSTANCE, LPVOID) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// Makes every window but the Rechenweg's.
HWND WINAPI fail_for_the_rechenweg(DWORD ex_style, LPCWSTR kind, LPCWSTR caption, DWORD style,
                                   int left, int top, int width, int height, HWND parent,
                                   HMENU menu, HINSTANCE instance, LPVOID parameter) {
    // Reads the class name as text, so a window class given by its atom must not come through
    // here.
    if (std::wstring_view(kind) == L"Rechenweg") {
        return fail_for_lack_of_memory(ex_style, kind, caption, style, left, top, width, height,
                                       parent, menu, instance, parameter);
    }
    return CreateWindowExW(ex_style, kind, caption, style, left, top, width, height, parent, menu,
                           instance, parameter);
}

// Removes the posted messages without dispatching them, a waiting WM_QUIT included.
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
    // Code 7 is the one posted below, so getting it back shows that the loop ended through that
    // quit.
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
        // A run that never enters its loop leaves the quit of 7 behind, which would end a later
        // loop on this thread at once.
        drop_waiting_messages();
    }
    EXPECT_NE(exit_without_window, 0);
}

void expect_rechenweg_run(CreateWindowFunction create, bool opened,
                          const std::vector<std::wstring>& expected_told) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Declared before the machine, which is given its address, so that it is destroyed after it.
    rechenweg::Trail trail;
    TF_Quibel machine(instance, CurrencyFormat::german, &trail, create);
    ASSERT_NE(machine.window(), nullptr);
    std::vector<std::wstring> told;
    const auto rechenweg =
        open_rechenweg(instance, machine, trail, create,
                       [&told](const std::wstring& message) { told.push_back(message); });
    EXPECT_EQ(rechenweg != nullptr && rechenweg->window() != nullptr, opened);
    EXPECT_EQ(told, expected_told);
    // The trail may hold rows from the start already, so growth is measured rather than emptiness;
    // SendMessageW returns after the click is handled.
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

// The first example of the Fehlerkarte that a model counts for these coins.
rechenweg::Sale first_example(int coins) {
    // Works the search through to its end in one go; an empty sale means that no list held an
    // example.
    rechenweg::Fehlerkarte fehlerkarte(coins);
    while (!fehlerkarte.done()) {
        fehlerkarte.step();
    }
    for (const auto& examples : fehlerkarte.examples()) {
        if (!examples.empty()) {
            return examples.front();
        }
    }
    return {};
}

// An example opened from the Fehlerkarte: a new machine's window and trail that took exactly its
// clicks, as a run started afresh does, shown in the same Rechenweg; the program goes on.
TEST(Program, OpensAnExampleOfTheFehlerkarteAsAFreshRunOfItsClicks) {
    CommandLine asked;
    asked.rechenweg = true;
    // These clicks go to the first machine, so that leftovers of them would show when the
    // example's clicks are compared below.
    asked.clicks = {Control::b_C, Control::b_2};
    Program program(GetModuleHandleW(nullptr), SW_SHOWNORMAL, CurrencyFormat::german, asked,
                    CreateWindowExW, [](const std::wstring&) {});
    ASSERT_NE(program.rechenweg(), nullptr);
    RechenwegWindow& view = *program.rechenweg();
    const auto item = [&view](int id) { return GetDlgItem(view.window(), id); };
    bool quit = false;
    const auto deliver = [&quit] {
        MSG message{};
        // Peeking takes WM_QUIT out of the queue like any other message, so it is noted here for
        // the check at the end.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            quit = quit || message.message == WM_QUIT;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    };
    constexpr int coins = 2;
    view.show_page(RechenwegWindow::Page::fehlerkarte);
    SetWindowTextW(item(FehlerkartePage::coins_id), std::to_wstring(coins).c_str());
    SendMessageW(item(FehlerkartePage::search_id), BM_CLICK, 0, 0);
    const ULONGLONG end = GetTickCount64() + 60'000;
    // The stop button is taken as the sign that the search still runs; messages are delivered
    // meanwhile, and after 60 seconds the wait gives up.
    while (IsWindowEnabled(item(FehlerkartePage::stop_id)) && GetTickCount64() < end) {
        deliver();
        Sleep(1);
    }
    HWND examples = item(FehlerkartePage::examples_id);
    ASSERT_GT(ListView_GetItemCount(examples), 0);
    ListView_SetItemState(examples, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Kept before the example opens, as program.machine() then gives another window.
    HWND old_machine = program.machine()->window();
    SendMessageW(item(FehlerkartePage::open_id), BM_CLICK, 0, 0);
    deliver();

    const rechenweg::Sale sale = first_example(coins);
    ASSERT_FALSE(sale.empty());
    EXPECT_FALSE(IsWindow(old_machine));
    ASSERT_NE(program.machine()->window(), nullptr);
    EXPECT_EQ(program.trail().clicks(), sale);
    rechenweg::Trail fresh;
    quibel::testing::RecordingPanel panel;
    Machine reference(panel, SystemCurrencyFormat{});
    // Attached before FormCreate, so that whatever the start writes is in this trail too.
    reference.set_money_trail(&fresh);
    reference.FormCreate();
    rechenweg::Vergleich vergleich;
    for (const Control button : sale) {
        quibel::testing::click(reference, button);
        vergleich.click(button);
    }
    EXPECT_EQ(program.trail().copied_text("\n"), fresh.copied_text("\n"));
    EXPECT_EQ(TabCtrl_GetCurSel(view.pages()), static_cast<int>(RechenwegWindow::Page::vergleich));
    EXPECT_EQ(list_text(item(VergleichPage::vergleich_id)), vergleich.copied_text("\r\n"));
    // The page is switched after the check above that opening the example left the Vergleich in
    // front.
    view.show_page(RechenwegWindow::Page::rechenschritte);
    EXPECT_EQ(ListView_GetItemCount(view.list()), static_cast<int>(fresh.size()));
    EXPECT_FALSE(quit) << "the old machine's window ended the program";
}

} // namespace
} // namespace quibel::win32::testing
