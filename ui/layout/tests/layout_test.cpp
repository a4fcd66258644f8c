/*
 * Checks the layout table through its public functions: geometry, tab order, the title panel,
 * lookups by control and by name, and the preferred font families. The tests share no state and
 * read the same constant table, so their order is irrelevant.
 */
#include <quibel/layout.hpp>

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace quibel::layout;

// The comparisons are strict, so rectangles that only share an edge do not overlap: the title
// panel ends at 41, and a control with top 41 would merely touch it.
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// What every front end relies on when it builds the window from the table.
TEST(Layout, EveryControlHasItsOwnPlaceInsideTheWindow) {
    const WindowLook& window = window_look();
    const auto looks = control_looks();
    std::set<std::string> names;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const Rect& r = looks[i].rect;
        SCOPED_TRACE(std::string(name_of(looks[i])));
        EXPECT_TRUE(names.emplace(name_of(looks[i])).second) << "names are unique";
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.left + r.width, window.client_width);
        EXPECT_LE(r.top + r.height, window.client_height);
        // Looking only at earlier rows compares each pair once and never a row with itself.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(r, looks[j].rect)) << "overlaps " << name_of(looks[j]);
        }
    }
    // A row added to or removed from the table has to change this number too.
    EXPECT_EQ(names.size(), 26U);
}

TEST(Layout, TabOrderIsOneChainWithoutGaps) {
    std::vector<int> orders;
    for (const ControlLook& look : control_looks()) {
        if (look.tab_order) {
            orders.push_back(*look.tab_order);
        }
    }
    // Once sorted, each order must equal its index, which catches gaps and duplicates alike: 0, 1,
    // 1, 3 fails at index 2.
    std::sort(orders.begin(), orders.end());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        EXPECT_EQ(orders[i], static_cast<int>(i));
    }
}

TEST(Layout, TitlePanelFillsTheTopEdgeAndTakesNoFocus) {
    const auto looks = control_looks();
    const auto title = std::find_if(looks.begin(), looks.end(), [](const ControlLook& look) {
        return look.kind == ControlKind::title_panel;
    });
    ASSERT_NE(title, looks.end());
    // The height is compared with itself, so only the position and the width are really tested.
    EXPECT_EQ(title->rect, (Rect{0, 0, window_look().client_width, title->rect.height}));
    EXPECT_FALSE(is_tab_stop(*title));
}

TEST(Layout, MachineControlsAreFoundByTheirControl) {
    for (const quibel::Control control : quibel::all_controls) {
        EXPECT_EQ(name_of(look_of(control)), quibel::control_name(control));
        EXPECT_EQ(caption_of(look_of(control)), quibel::start_text(control));
        // Comparing addresses proves that both ways lead to the same row, not just to equal ones.
        EXPECT_EQ(&control_looks()[row_of(control)], &look_of(control));
    }
}

TEST(Layout, EveryRowIsFoundByItsNameAndNoOtherName) {
    const auto looks = control_looks();
    for (std::size_t row = 0; row < looks.size(); ++row) {
        EXPECT_EQ(row_of(name_of(looks[row])), row) << name_of(looks[row]);
    }
    // Near misses of real names: another case, a trailing space, a letter beyond the last button.
    for (const std::string_view unknown : {"", "b_F", "label1", "e_anzeige "}) {
        EXPECT_EQ(row_of(unknown), std::nullopt) << '"' << unknown << '"';
    }
}

TEST(Layout, EveryFaceAsksForItsWindowsNameFirst) {
    EXPECT_EQ(families(Face::window).front(), "Arial");
    EXPECT_EQ(families(Face::times).front(), "Times New Roman");
    EXPECT_EQ(families(Face::lucida).front(), "Lucida Console");
}

} // namespace
