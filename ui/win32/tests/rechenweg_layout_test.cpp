// The Rechenweg's window on the screens of a school: laptop and projector, at their scales; every
// control inside it, the trail's columns up to Abweichung in view, no value cut; the text size
// with Ctrl + and Ctrl −.
#include "cell_painting.hpp"
#include "rechenweg_fixture.hpp"
#include "trail_layout.hpp"

#include <quibel/rechenweg/presentation.hpp>

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windowsx.h>

namespace quibel::win32::testing {
namespace {

using rechenweg::Column;

// The coins make 1 € + 0,10 € + 2 € + 0,10 € + 2 € = 5,20 €, of which 1,90 € comes back; these
// clicks fill the trail whose cell widths are measured below.
const std::vector<Control> sale_1_90{Control::b_B, Control::b_1,  Control::b_10,
                                     Control::b_2, Control::b_10, Control::b_2};

TEST(TrailLayout, PutsTheRechenwegBesideTheMachineWhereThereIsRoomElseBelowIt) {
    const RECT machine{199, 99, 694, 439};
    // The machine is 495 × 340. At 2560 wide, 1866 pixels remain to its right, more than the 1500
    // passed in, so it stays where it is. At 1366 even the left edge would leave only 871, so it
    // moves to the corner and the Rechenweg goes below: 728 − 340 leaves 388, but 600 − 340 only
    // 260, so the top rises to 600 − 360 = 240 and overlaps the machine's lower 100 pixels.
    const struct {
        RECT work;
        RECT expected_machine;
        RECT expected_rechenweg;
    } cases[] = {
        {{0, 0, 2560, 1400}, machine, {694, 99, 2560, 1400}},
        {{0, 0, 1366, 728}, {0, 0, 495, 340}, {0, 340, 1366, 728}},
        {{0, 0, 1366, 600}, {0, 0, 495, 340}, {0, 240, 1366, 600}}, // at least 360 high
    };
    for (const auto& c : cases) {
        const Placement placed = place_windows(c.work, machine, 1500, 360);
        EXPECT_TRUE(EqualRect(&placed.machine, &c.expected_machine)) << c.work.right;
        EXPECT_TRUE(EqualRect(&placed.rechenweg, &c.expected_rechenweg)) << c.work.right;
    }
}

struct Screen {
    const char* name;
    SIZE size;
    // 96 is a scale of 100 %, so 144 is 150 %.
    UINT dpi;
    friend void PrintTo(const Screen& s, std::ostream* out) { *out << s.name; }
};

class RechenwegOnScreen : public RechenwegWindowTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The faces the list paints its cells in.
    PartFonts list_fonts() const {
        // Read from the list itself, so the faces match its present scale; ask for them after a
        // change of DPI, not before.
        LOGFONTW font{};
        GetObjectW(GetWindowFont(list()), sizeof(font), &font);
        return PartFonts(font);
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, RechenwegOnScreen,
                         ::testing::Values(Screen{"laptop_1366x768", {1366, 768}, 96},
                                           Screen{
                                               "projector_1920x1080_at_150", {1920, 1080}, 144}));

TEST_P(RechenwegOnScreen, ShowsEveryControlAndTheColumnsUpToAbweichungWithNoValueCut) {
    for (const Control button : sale_1_90) {
        click(button);
    }
    const Screen screen = GetParam();
    RECT machine{};
    GetWindowRect(machine_->window(), &machine);
    // The measured height is taken as one at 96 dpi: 340 pixels would become 340 × 144 / 96 = 510
    // on the projector. The Rechenweg gets the full width from there down to the screen's bottom
    // edge.
    const int machine_height =
        MulDiv(machine.bottom - machine.top, static_cast<int>(screen.dpi), 96);
    RECT outer{0, machine_height, screen.size.cx, screen.size.cy};
    // The test's screen need not have this scale, so the window is told of it as Windows would do
    // it: the DPI in both halves of wParam, the suggested rectangle in lParam.
    if (screen.dpi != USER_DEFAULT_SCREEN_DPI) {
        SendMessageW(view_->window(), WM_DPICHANGED, MAKEWPARAM(screen.dpi, screen.dpi),
                     reinterpret_cast<LPARAM>(&outer));
    }
    // At 96 dpi no message was sent, so this call is what gives the window its size there.
    SetWindowPos(view_->window(), nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    pump();

    for (const RechenwegWindow::Page page :
         {RechenwegWindow::Page::rechenschritte, RechenwegWindow::Page::vergleich,
          RechenwegWindow::Page::fehlerkarte}) {
        view_->show_page(page);
        RECT client{};
        GetClientRect(view_->window(), &client);
        for (HWND child = GetWindow(view_->window(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // The controls of the other pages are hidden children of the same window; each gets
            // its turn when its own page is shown.
            if (!IsWindowVisible(child)) {
                continue;
            }
            RECT rect{};
            GetWindowRect(child, &rect);
            MapWindowPoints(nullptr, view_->window(), reinterpret_cast<POINT*>(&rect), 2);
            RECT inside{};
            IntersectRect(&inside, &rect, &client);
            // The intersection equals the control's rectangle only if no edge sticks out of the
            // client area. The second condition refuses a control squeezed to no width or height,
            // which would otherwise count as inside.
            EXPECT_TRUE(EqualRect(&inside, &rect) && !IsRectEmpty(&rect))
                << narrow(window_text(child)) << " at " << rect.left << "," << rect.top << " to "
                << rect.right << "," << rect.bottom << " on page " << static_cast<int>(page);
        }
    }
    // The loop ends on the Fehlerkarte, and the trail's list belongs to the first page.
    view_->show_page(RechenwegWindow::Page::rechenschritte);
    RECT list_client{};
    GetClientRect(list(), &list_client);
    RECT header{};
    Header_GetItemRect(ListView_GetHeader(list()), static_cast<int>(Column::abweichung), &header);
    EXPECT_LE(header.right, list_client.right) << "Abweichung out of view";

    const PartFonts fonts = list_fonts();
    const WindowDc dc(list());
    for (std::size_t row = 0; row < trail_.size(); ++row) {
        for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
            const auto column = static_cast<Column>(c);
            // Measured from the same parts and faces the cell is painted with, since one cell can
            // mix several faces and a plain text width would not match.
            const int width =
                parts_width(dc.get(), rechenweg::cell_parts(trail_.row(row), column), fonts);
            // 6 pixels of margin at 96 dpi, 9 at 144, must remain in the column beside the text.
            EXPECT_LE(width + MulDiv(6, static_cast<int>(screen.dpi), 96),
                      ListView_GetColumnWidth(list(), static_cast<int>(column)))
                << "row " << row << ", " << rechenweg::header(column) << ": "
                << trail_.row(row).fields[c];
        }
    }
}

TEST_F(RechenwegWindowTest, CtrlPlusAndCtrlMinusChangeTheTextSize) {
    const auto press_ctrl = [this](WPARAM key) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        // The high bit marks a key as held down. A message made by hand does not change the
        // thread's key state, so Ctrl has to be set there before the message is handled and
        // released again before pump().
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        MSG message{list(), WM_KEYDOWN, key, 1, 0, {}};
        EXPECT_TRUE(view_->take_dialog_message(message));
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        pump();
    };
    const auto digits_height = [this] {
        LOGFONTW font{};
        GetObjectW(GetWindowFont(list()), sizeof(font), &font);
        // A negative lfHeight gives the character height, a positive one the cell height; only the
        // size matters here.
        return std::abs(font.lfHeight);
    };
    const auto wert_width = [this] {
        return ListView_GetColumnWidth(list(), static_cast<int>(Column::wert));
    };
    const int usual = digits_height();
    const int usual_width = wert_width();
    // The plus of the main keys and that of the number pad each count as one step. Two steps must
    // enlarge text and column by more than a quarter, so digits 16 high would have to exceed 20.
    press_ctrl(VK_OEM_PLUS);
    press_ctrl(VK_ADD);
    EXPECT_EQ(view_->zoom_step(), 2);
    EXPECT_GT(digits_height(), usual * 5 / 4);
    EXPECT_GT(wert_width(), usual_width * 5 / 4);
    press_ctrl(VK_OEM_MINUS);
    EXPECT_EQ(view_->zoom_step(), 1);
    press_ctrl('0');
    EXPECT_EQ(digits_height(), usual);
    EXPECT_EQ(wert_width(), usual_width);
    // Ctrl 0 has put the step back to the usual size, so five presses would reach −5 if the lower
    // end did not hold at −2.
    for (int i = 0; i < 5; ++i) {
        press_ctrl(VK_SUBTRACT);
    }
    EXPECT_EQ(view_->zoom_step(), -2) << "no smaller than the smallest step";
    EXPECT_LT(digits_height(), usual);
}

} // namespace
} // namespace quibel::win32::testing
