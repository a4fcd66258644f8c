#include "expected_log.hpp"

#include <quibel/machine.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <cstddef>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::testing {
namespace {

TEST(MachineStart, ConstructorAndFormCreateLeaveThePanelAlone) {
    RecordingPanel panel;
    ObservedMachine machine(panel);
    EXPECT_TRUE(panel.log().empty());

    machine.FormCreate();
    EXPECT_TRUE(panel.log().empty());

    const MachineState& s = machine.state();
    EXPECT_EQ(s.rest, Amount{});
    EXPECT_EQ(s.rest.bits(), Bits{});
    EXPECT_EQ(s.eingeworfen.bits(), Bits{});
    EXPECT_EQ(s.preis_text, "");
    EXPECT_EQ(stocks_of(s), (Stocks{20, 20, 20, 20}));
}

// Mid-sale, the start reset touches only the inserted sum and the stocks.
TEST(MachineStart, FormCreateKeepsRestAndPriceText) {
    Rig rig;
    click_all(rig.machine, {Control::b_B, Control::b_2, Control::b_10});
    const Amount rest = rig.machine.state().rest;
    rig.panel.take_log();

    rig.machine.FormCreate();

    EXPECT_TRUE(rig.panel.log().empty());
    const MachineState& s = rig.machine.state();
    EXPECT_EQ(s.rest.bits(), rest.bits());
    EXPECT_EQ(s.preis_text, "3,30 €");
    EXPECT_EQ(s.eingeworfen.bits(), Bits{});
    EXPECT_EQ(stocks_of(s), (Stocks{20, 20, 20, 20}));
}

// The window names its controls (objectName) after the enumerators, in creation order.
TEST(FrontPanelStart, EveryControlIsNamedAfterItsEnumerator) {
    std::string names;
    for (const Control control : all_controls) {
        names.append(" ").append(control_name(control));
    }
    EXPECT_EQ(names,
              " e_anzeige e_ausgabe e_wechsel e_1 e_50 e_20 e_10 b_A b_B b_C b_D b_E b_2 b_1 "
              "b_50 b_20 b_10 b_back b_ende");
}

struct Group {
    std::string_view name;
    std::vector<Control> controls;
    std::vector<std::string_view> texts;
    bool enabled;
};

void expect_shown(const RecordingPanel& panel, const Group& group) {
    ASSERT_EQ(group.controls.size(), group.texts.size()) << group.name;
    for (std::size_t i = 0; i < group.controls.size(); ++i) {
        const Control control = group.controls[i];
        SCOPED_TRACE(control_name(control));
        EXPECT_EQ(panel.shown(control).text, group.texts[i]) << group.name;
        EXPECT_EQ(panel.shown(control).enabled, group.enabled) << group.name;
    }
}

// A panel made from the start table, as every window is, is ready for a zone choice: the prompt
// on the display, the output fields empty, only the zone buttons and "Beenden" to click.
TEST(FrontPanelStart, TheStartTableIsTheReadyMachine) {
    const RecordingPanel panel;
    const Group groups[] = {
        {"display, tray and change field",
         {Control::e_anzeige, Control::e_ausgabe, Control::e_wechsel},
         {"W\u00e4hle Tarifzone ...", "Ausgabefach ...", "Wechselgeld ..."},
         true},
        {"count fields, greyed for the whole run",
         {Control::e_1, Control::e_50, Control::e_20, Control::e_10},
         {"", "", "", ""},
         false},
        {"zone buttons",
         {std::begin(zone_buttons), std::end(zone_buttons)},
         {"A", "B", "C", "D", "E"},
         true},
        {"coin buttons",
         {std::begin(coin_buttons), std::end(coin_buttons)},
         {"2 \u20ac", "1 \u20ac", "0,50 \u20ac", "0,20 \u20ac", "0,10 \u20ac"},
         false},
        {"money return", {Control::b_back}, {"Geldr\u00fcckgabe"}, false},
        {"quit", {Control::b_ende}, {"Beenden"}, true},
    };
    std::size_t covered = 0;
    for (const Group& group : groups) {
        expect_shown(panel, group);
        covered += group.controls.size();
    }
    EXPECT_EQ(covered, all_controls.size());
}

// The machine relies on the start table: a sale and a money return each end with every button
// and the display as a fresh panel has them, and a zone choice puts the output fields back to it.
TEST(FrontPanelStart, SalesEndWhereThePanelStarted) {
    const RecordingPanel fresh;
    const auto expect_as_fresh = [&fresh](const RecordingPanel& panel,
                                          const std::vector<Control>& controls) {
        for (const Control control : controls) {
            SCOPED_TRACE(control_name(control));
            EXPECT_EQ(panel.shown(control).text, fresh.shown(control).text);
            EXPECT_EQ(panel.shown(control).enabled, fresh.shown(control).enabled);
            EXPECT_EQ(panel.shown(control).colour, fresh.shown(control).colour);
        }
    };
    std::vector<Control> display_and_buttons{Control::e_anzeige};
    std::vector<Control> output_fields;
    for (const Control control : all_controls) {
        const bool is_button = control_name(control).starts_with("b_");
        (is_button ? display_and_buttons : output_fields).push_back(control);
    }
    output_fields.erase(output_fields.begin()); // the display

    Rig rig;
    click_all(rig.machine, {Control::b_B, Control::b_2, Control::b_1, Control::b_50});
    expect_as_fresh(rig.panel, display_and_buttons);
    click_all(rig.machine, {Control::b_E, Control::b_2, Control::b_back});
    expect_as_fresh(rig.panel, display_and_buttons);
    click(rig.machine, Control::b_A);
    expect_as_fresh(rig.panel, output_fields);
}

TEST(FrontPanelStart, AValueOutsideTheEnumIsEmptyAndDisabled) {
    for (const int bad : {-1, 19, 1000}) {
        const auto control = static_cast<Control>(bad);
        EXPECT_EQ(control_name(control), "");
        EXPECT_EQ(start_text(control), "");
        EXPECT_FALSE(start_enabled(control));
    }
}

} // namespace
} // namespace quibel::testing
