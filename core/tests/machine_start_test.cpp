/*
 * Checks the machine and its panel before a sale, and the start reset in the middle of one.
 * Construction and FormCreate must write nothing to the panel, which the recording panel's log
 * proves by staying empty. The machine's state is read directly and compared with zero amounts and
 * twenty coins per stock. The start table is then checked control by control, along with values
 * that name no control.
 */
#include "recording_panel.hpp"

#include <quibel/machine.hpp>

#include <gtest/gtest.h>
#include <string_view>

namespace quibel::testing {
namespace {

TEST(MachineStart, ConstructorAndFormCreateLeaveThePanelAlone) {
    RecordingPanel panel;
    ObservedMachine machine(panel);
    // Checked before and after FormCreate, so a failure tells which of the two wrote to the panel.
    EXPECT_TRUE(panel.log().empty());

    machine.FormCreate();
    EXPECT_TRUE(panel.log().empty());

    const MachineState& s = machine.state();
    EXPECT_EQ(s.rest, Amount{});
    // Comparing bits also tells plus zero from minus zero, which differ in the sign bit.
    EXPECT_EQ(s.rest.bits(), Bits{});
    EXPECT_EQ(s.eingeworfen.bits(), Bits{});
    EXPECT_EQ(s.preis_text, "");
    EXPECT_EQ(stocks_of(s), (Stocks{20, 20, 20, 20}));
}

// Mid-sale, the start reset touches only the inserted sum and the stocks.
TEST(MachineStart, FormCreateKeepsRestAndPriceText) {
    Rig rig;
    // Of 3,30 € only 2,10 € is paid, so 1,20 € is due and the sale is still open when the reset
    // comes.
    click_all(rig.machine, {Control::b_B, Control::b_2, Control::b_10});
    const Amount rest = rig.machine.state().rest;
    // Drops the entries of the clicks, so that the empty log below speaks for FormCreate alone.
    rig.panel.take_log();

    rig.machine.FormCreate();

    EXPECT_TRUE(rig.panel.log().empty());
    const MachineState& s = rig.machine.state();
    EXPECT_EQ(s.rest.bits(), rest.bits());
    EXPECT_EQ(s.preis_text, "3,30 €");
    EXPECT_EQ(s.eingeworfen.bits(), Bits{});
    EXPECT_EQ(stocks_of(s), (Stocks{20, 20, 20, 20}));
}

struct StartRow {
    Control control;
    std::string_view name;
    std::string_view text;
    bool enabled;
};

TEST(FrontPanelStart, EveryControlHasItsNameStartTextAndFlag) {
    constexpr StartRow rows[] = {
        {Control::e_anzeige, "e_anzeige", "W\u00e4hle Tarifzone ...", true},
        {Control::e_ausgabe, "e_ausgabe", "Ausgabefach ...", true},
        {Control::e_wechsel, "e_wechsel", "Wechselgeld ...", true},
        {Control::e_1, "e_1", "", false},
        {Control::e_50, "e_50", "", false},
        {Control::e_20, "e_20", "", false},
        {Control::e_10, "e_10", "", false},
        {Control::b_A, "b_A", "A", true},
        {Control::b_B, "b_B", "B", true},
        {Control::b_C, "b_C", "C", true},
        {Control::b_D, "b_D", "D", true},
        {Control::b_E, "b_E", "E", true},
        {Control::b_2, "b_2", "2 \u20ac", false},
        {Control::b_1, "b_1", "1 \u20ac", false},
        {Control::b_50, "b_50", "0,50 \u20ac", false},
        {Control::b_20, "b_20", "0,20 \u20ac", false},
        {Control::b_10, "b_10", "0,10 \u20ac", false},
        {Control::b_back, "b_back", "Geldr\u00fcckgabe", false},
        {Control::b_ende, "b_ende", "Beenden", true},
    };
    // Stops the build when a control is added without a row here.
    static_assert(std::size(rows) == all_controls.size());
    for (const StartRow& row : rows) {
        // Names the control in a failure message, since all rows fail on the same source lines.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(control_name(row.control), row.name);
        EXPECT_EQ(start_text(row.control), row.text);
        EXPECT_EQ(start_enabled(row.control), row.enabled);
    }
}

TEST(FrontPanelStart, AValueOutsideTheEnumIsEmptyAndDisabled) {
    // -1 lies below the first control and 19 just past the last of the nineteen.
    for (const int bad : {-1, 19, 1000}) {
        const auto control = static_cast<Control>(bad);
        EXPECT_EQ(control_name(control), "");
        EXPECT_EQ(start_text(control), "");
        EXPECT_FALSE(start_enabled(control));
    }
}

} // namespace
} // namespace quibel::testing
