// The real program driven from another process as a user drives it: found by its caption, clicked
// with real mouse input, read back through the window messages any tool may send.
#include "remote_program.hpp"
#include "text.hpp"

#include <quibel/layout.hpp>
#include <quibel/machine.hpp>
#include <quibel/system_currency.hpp>
#include <quibel/testing/expected_looks.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace quibel::win32::testing {
namespace {

using quibel::testing::expected_look;
using quibel::testing::expected_window;
using quibel::testing::RecordingPanel;

TEST(ClickEvents, MoveThenPressAndReleaseEachAtThePlace) {
    const std::array<INPUT, 3> events = click_events(1234, 5678);
    const std::array<DWORD, 3> buttons{0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, static_cast<DWORD>(INPUT_MOUSE));
        EXPECT_EQ(events[i].mi.dwFlags, MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons[i]);
        EXPECT_EQ(events[i].mi.dx, 1234);
        EXPECT_EQ(events[i].mi.dy, 5678);
    }
}

std::string text_of(HWND control) {
    std::array<wchar_t, 128> text{};
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, patience_ms, nullptr);
    return narrow(text.data());
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(const std::wstring& arguments = {}) {
        ASSERT_TRUE(program_.start(expected_window.caption, arguments))
            << "no window of " << narrow(program_path()) << "; the program "
            << program_.exit_state();
        reference_.FormCreate();
    }

    HWND control(Control c) const { return program_.control(c); }

    // A real click in the middle of the button, then waits until the display shows what the
    // same click shows on a machine of the core's own, and compares every control with it.
    void click(Control button) {
        SCOPED_TRACE(std::string("after ") + std::string(control_name(button)));
        // Asked before the click: the click itself may disable the button (the covering coin).
        const bool machine_takes_it = button != Control::b_ende && IsWindowEnabled(control(button));
        click_on(control(button));
        if (!machine_takes_it) {
            return; // the window's own button, or a disabled one that takes no click
        }
        quibel::testing::click(reference_, button);
        const std::string display = reference_panel_.shown(Control::e_anzeige).text;
        ASSERT_TRUE(eventually([&] { return text_of(control(Control::e_anzeige)) == display; }))
            << "the display reads \"" << text_of(control(Control::e_anzeige)) << "\", not \""
            << display << '"';
        expect_as_reference();
    }

    void expect_as_reference() {
        for (const Control c : all_controls) {
            SCOPED_TRACE(std::string(control_name(c)));
            EXPECT_EQ(text_of(control(c)), reference_panel_.shown(c).text);
            EXPECT_EQ(IsWindowEnabled(control(c)) != FALSE, reference_panel_.shown(c).enabled);
        }
        for (const Control field : {Control::e_anzeige, Control::e_ausgabe, Control::e_wechsel}) {
            SCOPED_TRACE(std::string(control_name(field)));
            const COLORREF want = colour_of(reference_panel_.shown(field).colour);
            EXPECT_TRUE(eventually([&] { return on_screen(field) == want; }))
                << std::hex << "the screen shows " << on_screen(field) << ", not " << want;
        }
    }

    static COLORREF colour_of(Colour colour) {
        switch (colour) {
        case Colour::red:
            return RGB(255, 0, 0);
        case Colour::yellow:
            return RGB(255, 255, 0);
        case Colour::window:
            break;
        }
        return GetSysColor(COLOR_WINDOW);
    }

    // What the screen shows of a field's background: just inside its right edge, half way down.
    COLORREF on_screen(Control field) const {
        RECT rect{};
        GetWindowRect(control(field), &rect);
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, rect.right - 4, (rect.top + rect.bottom) / 2);
        ReleaseDC(nullptr, screen);
        return colour;
    }

    std::string shown(Control c) const { return text_of(control(c)); }

    RemoteProgram program_;
    RecordingPanel reference_panel_;
    Machine reference_{reference_panel_, SystemCurrencyFormat{}};
};

// The program started on a screen of 144 dpi (the system's dpi, which Wine reads at a program's
// start): every control at 1.5 times its place, and real clicks still land.
class EndToEndAt144Dpi : public EndToEnd {
protected:
    static constexpr const wchar_t* desktop = L"Control Panel\\Desktop";

    void SetUp() override {
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); // real pixels
        RegOpenKeyExW(HKEY_CURRENT_USER, desktop, 0, KEY_READ | KEY_WRITE, &key_);
        DWORD size = sizeof(saved_);
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                reinterpret_cast<BYTE*>(&saved_), &size) == ERROR_SUCCESS;
        const DWORD dpi = 144;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof(dpi));
        EndToEnd::SetUp();
    }
    void TearDown() override {
        if (had_) {
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&saved_),
                           sizeof(saved_));
        } else {
            RegDeleteValueW(key_, L"LogPixels");
        }
        RegCloseKey(key_);
    }

    HKEY key_ = nullptr;
    DWORD saved_ = 0;
    bool had_ = false;
};

TEST_F(EndToEndAt144Dpi, StartsScaledForTheScreen) {
    RECT client{};
    GetClientRect(program_.machine(), &client);
    EXPECT_EQ(client.right, MulDiv(expected_window.client_width, 144, 96));
    EXPECT_EQ(client.bottom, MulDiv(expected_window.client_height, 144, 96));
    for (const Control c : all_controls) {
        SCOPED_TRACE(std::string(control_name(c)));
        RECT rect{};
        GetWindowRect(control(c), &rect);
        MapWindowPoints(nullptr, program_.machine(), reinterpret_cast<POINT*>(&rect), 2);
        const quibel::testing::ExpectedRect& at_96 = expected_look(control_name(c))->rect;
        EXPECT_EQ(rect.left, MulDiv(at_96.left, 144, 96));
        EXPECT_EQ(rect.top, MulDiv(at_96.top, 144, 96));
        EXPECT_EQ(rect.right - rect.left, MulDiv(at_96.width, 144, 96));
    }
    for (const Control button : {Control::b_B, Control::b_2, Control::b_1, Control::b_50}) {
        click(button);
    }
    EXPECT_EQ(shown(Control::e_wechsel), "Rückgabe: 0,20 €");
}

TEST_F(EndToEnd, ASaleWithChange) {
    expect_as_reference();
    for (const Control button : {Control::b_B, Control::b_2, Control::b_1, Control::b_50}) {
        click(button);
    }
    EXPECT_EQ(shown(Control::e_ausgabe), "Fahrkarte: 3,30 €");
    EXPECT_EQ(shown(Control::e_wechsel), "Rückgabe: 0,20 €");
    EXPECT_EQ(shown(Control::e_20), "1");
    EXPECT_EQ(shown(Control::e_anzeige), "Wähle Tarifzone ...");
    EXPECT_FALSE(IsWindowEnabled(control(Control::b_2)));
}

TEST_F(EndToEnd, AMoneyReturn) {
    for (const Control button : {Control::b_E, Control::b_2, Control::b_2, Control::b_back}) {
        click(button);
    }
    EXPECT_EQ(shown(Control::e_wechsel), "Rückgabe: 4,00 €");
    EXPECT_EQ(shown(Control::e_1), "4");
    EXPECT_EQ(shown(Control::e_ausgabe), "Ausgabefach ...");
}

TEST_F(EndToEnd, TheRunIntoOutOfServiceAndBeenden) {
    for (int ticket = 0; ticket < 19; ++ticket) {
        click(Control::b_A);
        click(Control::b_2);
    }
    EXPECT_EQ(shown(Control::e_anzeige), "    ... außer Betrieb ...");
    for (const Control button : {Control::b_A, Control::b_2, Control::b_back}) {
        click(button); // disabled: real input cannot press them
    }
    expect_as_reference();
    click(Control::b_ende);
    ASSERT_EQ(WaitForSingleObject(program_.process(), patience_ms), WAIT_OBJECT_0);
    DWORD exit_code = 1;
    GetExitCodeProcess(program_.process(), &exit_code);
    EXPECT_EQ(exit_code, 0U);
}

// Started with clicks to make, the program makes them as a user would: the coin before a zone and
// the zone during the payment are disabled and take none, "quatsch" names no button.
class EndToEndWithClicks : public EndToEnd {
protected:
    void SetUp() override { start(L"/klicks b_2,b_B,quatsch,b_1,b_A,b_50"); }
};

TEST_F(EndToEndWithClicks, MakesThemAsAUserWould) {
    for (const Control button :
         {Control::b_2, Control::b_B, Control::b_1, Control::b_A, Control::b_50}) {
        if (reference_panel_.shown(button).enabled) {
            quibel::testing::click(reference_, button);
        }
    }
    ASSERT_EQ(reference_panel_.shown(Control::e_anzeige).text, "1,80 €");
    ASSERT_TRUE(eventually([&] { return shown(Control::e_anzeige) == "1,80 €"; }))
        << "the display reads \"" << shown(Control::e_anzeige) << '"';
    expect_as_reference();
}

} // namespace
} // namespace quibel::win32::testing
