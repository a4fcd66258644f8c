// The real program started with and without the Rechenweg switch, driven from another process
// with real mouse input: its second window, its list's rows and "Kopieren" on Wine's clipboard,
// against a machine and trail of the test's own.
#include "clipboard_text.hpp"
#include "rechenweg_window.hpp"
#include "remote_program.hpp"
#include "text.hpp"

#include <quibel/layout.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/vergleich.hpp>
#include <quibel/system_currency.hpp>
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

class RechenwegEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { reference_.set_money_trail(&trail_); }
    void start(const std::wstring& arguments) {
        ASSERT_TRUE(program_.start(layout::window_look().caption, arguments))
            << "no machine window of " << narrow(program_path()) << "; the program "
            << program_.exit_state();
        reference_.FormCreate();
    }
    HWND rechenweg() const { return program_.window("Rechenweg"); }
    HWND control(Control c) const { return program_.control(c); }

    // A real click on the machine's button, and the same on the reference once the program has
    // shown it: its trail then has the row count the reference's has.
    void click(Control button, HWND list) {
        ASSERT_TRUE(IsWindowEnabled(control(button))) << control_name(button);
        click_on(control(button));
        quibel::testing::click(reference_, button);
        const auto rows = static_cast<LRESULT>(trail_.size());
        ASSERT_TRUE(eventually([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows; }))
            << "after " << control_name(button) << " the list has "
            << SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) << " rows, not " << rows;
    }

    RemoteProgram program_;
    quibel::rechenweg::Trail trail_;
    quibel::testing::RecordingPanel reference_panel_;
    Machine reference_{reference_panel_, SystemCurrencyFormat{}};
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

TEST_P(RechenwegSwitch, OpensTheTrailBesideOrBelowTheMachineAndKopierenCopiesIt) {
    start(GetParam().arguments);
    HWND view = nullptr;
    ASSERT_TRUE(eventually([&] { return (view = rechenweg()) != nullptr; })) << "no Rechenweg";
    RECT machine{};
    RECT beside{};
    GetWindowRect(program_.machine(), &machine);
    GetWindowRect(view, &beside);
    EXPECT_TRUE(beside.left >= machine.right || beside.top >= machine.bottom);
    HWND list = FindWindowExW(view, nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(trail_.size()));
    for (const Control button : GetParam().clicks) {
        click(button, list);
    }
    // Another program holds the clipboard as "Kopieren" is clicked, and lets go a moment later.
    empty_clipboard();
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    click_on(GetDlgItem(view, RechenwegWindow::copy_id));
    Sleep(100);
    CloseClipboard();
    const std::string copied = trail_.copied_text("\r\n");
    EXPECT_TRUE(eventually([&] {
        Sleep(20); // reading it holds the clipboard too: leave the program its turns
        return clipboard_text() == copied;
    })) << "the clipboard holds\n"
        << clipboard_text() << "\nnot\n"
        << copied;
}

// The clicks asked for on the command line, and the Vergleich of them on its page, chosen with a
// real click on its tab; the Konstanten and the Fehlerkarte are lists beside it.
TEST_F(RechenwegEndToEnd, KlicksShowTheirVergleichOnItsPage) {
    const std::vector<Control> clicks{Control::b_B, Control::b_1, Control::b_10};
    start(L"/rechenweg /klicks b_B,b_1,b_10");
    HWND view = nullptr;
    ASSERT_TRUE(eventually([&] { return (view = rechenweg()) != nullptr; })) << "no Rechenweg";
    HWND vergleich = GetDlgItem(view, VergleichPage::vergleich_id);
    ASSERT_NE(vergleich, nullptr);
    for (const int id : {VergleichPage::vergleich_id, VergleichPage::konstanten_id,
                         FehlerkartePage::table_id, FehlerkartePage::examples_id}) {
        std::array<wchar_t, 64> kind{};
        GetClassNameW(GetDlgItem(view, id), kind.data(), static_cast<int>(kind.size()));
        EXPECT_EQ(std::wstring(kind.data()), WC_LISTVIEWW) << "control " << id;
    }
    click_at(remote_tab_rect(program_.process(), GetDlgItem(view, RechenwegWindow::pages_id),
                             static_cast<int>(RechenwegWindow::Page::vergleich)));
    ASSERT_TRUE(eventually([&] { return IsWindowVisible(vergleich) != FALSE; }))
        << "the Vergleich's page is not shown";
    rechenweg::Vergleich expected;
    for (const Control button : clicks) {
        expected.click(button);
    }
    const auto rows = expected.rows();
    const auto shown = [&] {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t column = 0; column < rows[row].fields.size(); ++column) {
                if (remote_list_cell(program_.process(), vergleich, static_cast<int>(row),
                                     static_cast<int>(column)) != rows[row].fields[column]) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(eventually(shown)) << "the Vergleich's first row reads "
                                   << remote_list_cell(program_.process(), vergleich, 0, 1);
}

TEST_F(RechenwegEndToEnd, WithoutTheSwitchThereIsNoSecondWindow) {
    start(L"");
    // Idle: the program waits for input, so any window it makes at its start is there by now.
    ASSERT_EQ(WaitForInputIdle(program_.process(), patience_ms), 0U);
    EXPECT_EQ(rechenweg(), nullptr);
}

} // namespace
} // namespace quibel::win32::testing
