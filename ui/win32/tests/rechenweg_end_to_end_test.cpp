// The real program started with and without the Rechenweg switch, driven from another process
// with real mouse input: its second window, its list's rows and "Kopieren" on Wine's clipboard,
// against a machine and trail of the test's own.
#include "clipboard_text.hpp"
#include "remote_program.hpp"
#include "text.hpp"

#include <quibel/layout.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32::testing {
namespace {

constexpr int first_control_id = 100; // TF_Quibel's id of the layout table's first row
constexpr int copy_id = 3;            // RechenwegWindow's id of "Kopieren"
class RechenwegEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { reference_.set_money_trail(&trail_); }
    void start(const std::wstring& arguments) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        const std::wstring program = program_path();
        std::wstring command =
            L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" ") + arguments;
        ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &process_))
            << narrow(program);
        ASSERT_TRUE(eventually([this] {
            machine_ = window_of(process_.dwProcessId, layout::window_look().caption);
            return machine_ != nullptr;
        })) << "no machine window";
        reference_.FormCreate();
    }
    HWND rechenweg() const { return window_of(process_.dwProcessId, "Rechenweg"); }

    void TearDown() override {
        if (process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, patience_ms);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    HWND control(Control c) const {
        return GetDlgItem(machine_, first_control_id + static_cast<int>(layout::row_of(c)));
    }

    // A real click on the machine's button, and the same on the reference once the program has
    // shown it: its trail then has the row count the reference's has.
    void click(Control button, HWND list) {
        ASSERT_TRUE(IsWindowEnabled(control(button))) << control_name(button);
        click_on(control(button));
        quibel::testing::click(reference_, button);
        const auto rows = static_cast<LRESULT>(trail_.rows().size());
        ASSERT_TRUE(eventually([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows; }))
            << "after " << control_name(button) << " the list has "
            << SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) << " rows, not " << rows;
    }

    PROCESS_INFORMATION process_{};
    HWND machine_ = nullptr;
    quibel::rechenweg::Trail trail_;
    quibel::testing::RecordingPanel reference_panel_;
    Machine reference_{reference_panel_};
};

struct Case {
    const char* name;
    const wchar_t* arguments;
    std::vector<Control> clicks;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Each spelling of the switch with one of the sales: zone B paid with change of 0,20 € and of
// 1,90 € (1 € + 0,50 € + 0,20 € + 2 × 0,10 €).
const Case cases[] = {
    {"slash_change_0_20", L"/rechenweg", {Control::b_B, Control::b_2, Control::b_1, Control::b_50}},
    {"dashes_change_1_90",
     L"--rechenweg",
     {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2}},
};

class RechenwegSwitch : public RechenwegEndToEnd, public ::testing::WithParamInterface<Case> {};

INSTANTIATE_TEST_SUITE_P(Switches, RechenwegSwitch, ::testing::ValuesIn(cases));

TEST_P(RechenwegSwitch, OpensTheTrailBesideTheMachineAndKopierenCopiesIt) {
    start(GetParam().arguments);
    HWND view = nullptr;
    ASSERT_TRUE(eventually([&] { return (view = rechenweg()) != nullptr; })) << "no Rechenweg";
    RECT machine{};
    RECT beside{};
    GetWindowRect(machine_, &machine);
    GetWindowRect(view, &beside);
    EXPECT_GE(beside.left, machine.right);
    HWND list = FindWindowExW(view, nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0),
              static_cast<LRESULT>(trail_.rows().size()));
    for (const Control button : GetParam().clicks) {
        click(button, list);
    }
    empty_clipboard();
    click_on(GetDlgItem(view, copy_id));
    const std::string copied = trail_.copied_text("\r\n");
    EXPECT_TRUE(eventually([&] { return clipboard_text() == copied; }))
        << "the clipboard holds\n"
        << clipboard_text() << "\nnot\n"
        << copied;
}

TEST_F(RechenwegEndToEnd, WithoutTheSwitchThereIsNoSecondWindow) {
    start(L"");
    // Idle: the program waits for input, so any window it makes at its start is there by now.
    ASSERT_EQ(WaitForInputIdle(process_.hProcess, patience_ms), 0U);
    EXPECT_EQ(rechenweg(), nullptr);
}

} // namespace
} // namespace quibel::win32::testing
