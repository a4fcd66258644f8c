/*
 * Drives the window by keyboard and compares where the focus goes and what the fields then say.
 * press() posts keys to the focused control and pumps them, focused_name() turns the focus back
 * into a table name, and tab_chain() combines both to record a whole round of Tab.
 * expected_chain() derives the same list from the table and the present enabled state. The last
 * tests end the program and look for the quit message.
 */
#include "window_fixture.hpp"

#include <quibel/machine.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace quibel::win32::testing {
namespace {

using quibel::testing::ExpectedLook;

class WindowKeys : public WindowTest {
protected:
    // A key pressed and released on the focused control, through the program's message loop.
    void press(WPARAM key) {
        HWND focused = GetFocus();
        // Posted, not sent, so that pump() takes the keys from the queue and offers them to
        // take_dialog_message() first.
        PostMessageW(focused, WM_KEYDOWN, key, 1);
        // The low 1 is the repeat count; bits 30 and 31 mark a key that was down and is now
        // released.
        PostMessageW(focused, WM_KEYUP, key, 1 | 3U << 30);
        pump();
    }

    std::string focused_name() const {
        HWND focused = GetFocus();
        for (const ExpectedLook& look : quibel::testing::expected_looks) {
            if (child(look) == focused) {
                return std::string(look.name);
            }
        }
        return focused == nullptr ? "nothing" : "another window";
    }

    // The enabled tab stops in the table's tab order, starting with the focused one.
    std::vector<std::string> tab_chain() {
        std::vector<std::string> chain{focused_name()};
        // The round ends when the focus is back at its start. The limit of 30 stops a chain that
        // never returns there.
        for (int i = 0; i < 30; ++i) {
            press(VK_TAB);
            if (focused_name() == chain.front()) {
                break;
            }
            chain.push_back(focused_name());
        }
        return chain;
    }

    // The expected tab stops by tab order, those disabled now left out.
    std::vector<std::string> expected_chain() const {
        std::vector<const ExpectedLook*> stops;
        for (const ExpectedLook& look : quibel::testing::expected_looks) {
            if (look.tab_stop && IsWindowEnabled(child(look))) {
                stops.push_back(&look);
            }
        }
        std::ranges::sort(stops, {}, &ExpectedLook::tab_order);
        std::vector<std::string> names;
        for (const ExpectedLook* look : stops) {
            names.emplace_back(look->name);
        }
        return names;
    }
};

TEST_F(WindowKeys, TabVisitsTheEnabledTabStopsInTheTablesOrder) {
    ASSERT_EQ(focused_name(), "e_anzeige");
    const std::vector<std::string> at_start{"e_anzeige", "b_A",    "b_B",       "b_C",      "b_D",
                                            "b_E",       "b_ende", "e_ausgabe", "e_wechsel"};
    EXPECT_EQ(tab_chain(), at_start);
    EXPECT_EQ(expected_chain(), at_start);
    click(Control::b_B);
    // The click may leave the focus elsewhere, and the two chains compare equal only if both start
    // at the first stop.
    SetFocus(child(Control::e_anzeige));
    EXPECT_EQ(tab_chain(), expected_chain());
    EXPECT_EQ(expected_chain().size(), at_start.size() + 5) << "the coin buttons join";
}

TEST_F(WindowKeys, SpacePressesTheFocusedButtonAndTheFocusMovesOnWhenItIsDisabled) {
    SetFocus(child(Control::b_B));
    press(VK_SPACE);
    EXPECT_EQ(text_of(child(Control::e_anzeige)), "3,30 €");
    SetFocus(child(Control::b_2));
    press(VK_SPACE);
    // 3,30 less the 2,00 of b_2 leaves 1,30; b_back then returns those 2,00.
    EXPECT_EQ(text_of(child(Control::e_anzeige)), "1,30 €");
    EXPECT_EQ(focused_name(), "b_2");
    SetFocus(child(Control::b_back));
    press(VK_SPACE);
    EXPECT_EQ(text_of(child(Control::e_wechsel)), "Rückgabe: 2,00 €");
    EXPECT_FALSE(IsWindowEnabled(child(Control::b_back)));
    EXPECT_EQ(focused_name(), "b_ende") << "the next tab stop enabled when b_back went off";
    // The focus rectangle shows once the keyboard has been used.
    EXPECT_FALSE(SendMessageW(window_->window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

TEST_F(WindowKeys, EnterAndEscapeDoNothing) {
    // With b_A focused, an Enter that pressed it would change the start text checked below.
    SetFocus(child(Control::b_A));
    press(VK_RETURN);
    press(VK_ESCAPE);
    EXPECT_TRUE(IsWindow(window_->window()));
    EXPECT_EQ(text_of(child(Control::e_anzeige)), "Wähle Tarifzone ...");
}

TEST_F(WindowKeys, BeendenEndsTheProgramInAnyState) {
    for (int ticket = 0; ticket < 19; ++ticket) {
        click(Control::b_A);
        click(Control::b_2);
    }
    ASSERT_EQ(text_of(child(Control::e_anzeige)), "    ... außer Betrieb ...");
    // Sent directly because click() pumps afterwards and drops the result, which would swallow the
    // WM_QUIT that the last line looks for.
    SendMessageW(child(Control::b_ende), BM_CLICK, 0, 0);
    EXPECT_EQ(window_->window(), nullptr);
    EXPECT_TRUE(pump()) << "the message loop is told to end";
}

TEST_F(WindowKeys, TheCloseBoxEndsTheProgram) {
    // DefWindowProc turns SC_CLOSE into WM_CLOSE, the same way a click on the close box goes.
    SendMessageW(window_->window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(window_->window(), nullptr);
    EXPECT_TRUE(pump());
}

} // namespace
} // namespace quibel::win32::testing
