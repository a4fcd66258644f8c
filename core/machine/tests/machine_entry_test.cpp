#include "expected_log.hpp"

#include <quibel/machine.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace quibel::testing {
namespace {

struct ZoneCase {
    Control button;
    std::string preis_text;
    Bits fare;
    // GoogleTest calls this to print the parameter, so a failing case shows its button name
    // instead of raw bytes.
    friend void PrintTo(const ZoneCase& c, std::ostream* out) { *out << control_name(c.button); }
};

// Inheriting from Rig makes panel and machine members of the fixture, and GoogleTest builds a new
// fixture for each case, so no case sees the state of another.
class ZoneChoice : public ::testing::TestWithParam<ZoneCase>, protected Rig {};

// From the start state: the display write (its change handler does nothing), then the coin
// buttons enabled, then the tray and change field cleared; the fare is the nearest 80-bit value,
// not one rounded through a double.
TEST_P(ZoneChoice, ShowsThePriceAndOpensCoinEntry) {
    const ZoneCase& zone = GetParam();
    click(machine, zone.button);

    const Log expected =
        log_of(anzeige_log(zone.preis_text), coins_enabled_log(), tray_and_change_cleared_log());
    EXPECT_EQ(panel.log(), expected);
    EXPECT_EQ(machine.state().preis_text, zone.preis_text);
    EXPECT_EQ(machine.state().rest.bits(), zone.fare);
    // Choosing a zone puts no money in, which is why the change handler in the expected log has
    // nothing to do.
    EXPECT_EQ(machine.state().eingeworfen.bits(), Bits{});
}

// The fares are written as bit patterns because a decimal comparison could hide a rounding. A fare
// that had passed through a double would have its last eleven mantissa bits zero.
INSTANTIATE_TEST_SUITE_P(
    Tariff, ZoneChoice,
    ::testing::Values(ZoneCase{Control::b_A, "1,80 €", {0x3FFF, 0xE666666666666666}},
                      ZoneCase{Control::b_B, "3,30 €", {0x4000, 0xD333333333333333}},
                      ZoneCase{Control::b_C, "4,70 €", {0x4001, 0x9666666666666666}},
                      ZoneCase{Control::b_D, "6,10 €", {0x4001, 0xC333333333333333}},
                      ZoneCase{Control::b_E, "7,40 €", {0x4001, 0xECCCCCCCCCCCCCCD}}));

// The stocks are the counts expected after the coin, in the order 1 €, 0,50 €, 0,20 €, 0,10 €.
struct CoinCase {
    Control button;
    Bits value;
    std::string display; // zone E's 7,40 € less the coin
    Stocks stocks;
    friend void PrintTo(const CoinCase& c, std::ostream* out) { *out << control_name(c.button); }
};

class CoinEntry : public ::testing::TestWithParam<CoinCase>, protected Rig {};

// The stock rises at once, before any ticket; the zones are locked before the display write.
TEST_P(CoinEntry, CreditsItsStockLocksTheZonesAndCountsDown) {
    const CoinCase& coin = GetParam();
    // Zone E costs 7,40 €, more than any single coin, so the change handler runs without issuing a
    // ticket.
    click(machine, Control::b_E);
    // Drops the entries of the zone choice, leaving only those of the coin to compare.
    panel.take_log();

    click(machine, coin.button);

    const Log expected = log_of(zones_disabled_return_enabled_log(), anzeige_log(coin.display));
    EXPECT_EQ(panel.log(), expected);
    EXPECT_EQ(machine.state().eingeworfen.bits(), coin.value);
    EXPECT_EQ(stocks_of(machine.state()), coin.stocks);
}

// The 2 € case leaves all four stocks at 20, while each other coin raises exactly its own to 21.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinEntry,
    ::testing::Values(
        CoinCase{Control::b_2, {0x4000, 0x8000000000000000}, "5,40 €", {20, 20, 20, 20}},
        CoinCase{Control::b_1, {0x3FFF, 0x8000000000000000}, "6,40 €", {21, 20, 20, 20}},
        CoinCase{Control::b_50, {0x3FFE, 0x8000000000000000}, "6,90 €", {20, 21, 20, 20}},
        CoinCase{Control::b_20, {0x3FFC, 0xCCCCCCCCCCCCCCCD}, "7,20 €", {20, 20, 21, 20}},
        CoinCase{Control::b_10, {0x3FFB, 0xCCCCCCCCCCCCCCCD}, "7,30 €", {20, 20, 20, 21}}));

TEST(ZoneChoiceTwice, SameZoneWritesNoDisplayTextAndRunsNoHandler) {
    Rig rig;
    click(rig.machine, Control::b_A);
    rig.panel.take_log();

    click(rig.machine, Control::b_A);

    // Neither a display write nor a change-handler marker.
    for (const std::string& entry : rig.panel.log()) {
        EXPECT_EQ(entry.find("e_anzeige"), std::string::npos) << entry;
    }
    // With no display write the log opens with the first coin button, which shows that the rest of
    // the choice still ran.
    EXPECT_EQ(rig.panel.log().front(), enabled(Control::b_2, true));
    EXPECT_EQ(rig.machine.state().rest, Amount::from_decimal("1.80"));
}

// The second fare replaces the first instead of adding to it: 3,30 € and then 6,10 € leaves 6,10 €
// to pay.
TEST(ZoneChoiceTwice, TheLastChoiceCounts) {
    Rig rig;
    click_all(rig.machine, {Control::b_B, Control::b_D});

    EXPECT_EQ(rig.machine.state().preis_text, "6,10 €");
    EXPECT_EQ(rig.machine.state().rest, Amount::from_decimal("6.10"));
    EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, "6,10 €");
    for (const Control coin : coin_buttons) {
        EXPECT_TRUE(rig.panel.shown(coin).enabled) << control_name(coin);
    }
    // Two choices without a coin leave nothing to return, so the money return stays disabled.
    EXPECT_FALSE(rig.panel.shown(Control::b_back).enabled);
}

TEST(ZoneChoiceAfterSale, ClearsTrayChangeAndCounts) {
    Rig rig;
    click_all(rig.machine, {Control::b_A, Control::b_2});
    // The 2 € coin overpays zone A's 1,80 €, which fills the tray and the change field. Without
    // that ticket there would be nothing to clear and the checks below would prove nothing, so the
    // test stops here.
    ASSERT_EQ(rig.panel.shown(Control::e_ausgabe).colour, Colour::red);

    click(rig.machine, Control::b_A);

    for (const Control field : {Control::e_ausgabe, Control::e_wechsel, Control::e_1, Control::e_50,
                                Control::e_20, Control::e_10}) {
        EXPECT_EQ(rig.panel.shown(field).text, start_text(field)) << control_name(field);
    }
    EXPECT_EQ(rig.panel.shown(Control::e_ausgabe).colour, Colour::window);
    EXPECT_EQ(rig.panel.shown(Control::e_wechsel).colour, Colour::window);
}

// b_back is disabled in the ready state, so only a direct call enables the zones again while the
// display already shows the prompt: the buttons are still enabled, the display is not written.
TEST(ZonesEnabled, PromptAlreadyShownIsNotWrittenAgain) {
    Rig rig;
    rig.machine.b_backClick();

    // Nothing was inserted, so the payout is zero and the count fields read "0", not the empty
    // start text.
    const Log expected =
        log_of(colour(Control::e_wechsel, Colour::yellow),
               text(Control::e_wechsel, "Rückgabe: 0,00 €"), counts_log("0", "0", "0", "0"),
               coins_and_return_disabled_log(), zones_enabled_log(Prompt::already_shown));
    EXPECT_EQ(rig.panel.log(), expected);
    EXPECT_EQ(stocks_of(rig.machine.state()), (Stocks{20, 20, 20, 20}));
}

// The format function is asked at each amount text, so a new regional setting shows at once.
TEST(AmountText, FollowsTheFormatInForceAtEachWrite) {
    CurrencyFormat format = CurrencyFormat::german();
    RecordingPanel panel;
    // The lambda captures format by reference, so the edits further down reach the machine without
    // a new one being built.
    ObservedMachine machine(panel, [&format] { return format; });
    machine.FormCreate();

    click_all(machine, {Control::b_C, Control::b_2});
    EXPECT_EQ(panel.shown(Control::e_anzeige).text, "2,70 €");

    format.decimal_point = ".";
    format.symbol = "EUR";
    click(machine, Control::b_10);
    EXPECT_EQ(panel.shown(Control::e_anzeige).text, "2.60 EUR");

    // Another 3 € against the remaining 2.60 leaves 0.40 as change.
    click_all(machine, {Control::b_2, Control::b_1});
    EXPECT_EQ(panel.shown(Control::e_wechsel).text, "Rückgabe: 0.40 EUR");
    // The ticket prints the zone's fixed price text, so it keeps the comma and the € sign after
    // the format has changed.
    EXPECT_EQ(panel.shown(Control::e_ausgabe).text, "Fahrkarte: 4,70 €");
}

// A caller without a reader gets the German form rather than a call into an empty function.
TEST(AmountText, AnEmptyFormatFunctionGivesTheGermanForm) {
    RecordingPanel panel;
    ObservedMachine machine(panel, nullptr);
    machine.FormCreate();
    click_all(machine, {Control::b_C, Control::b_2});
    EXPECT_EQ(panel.shown(Control::e_anzeige).text, "2,70 €");
}

// The window delivers every click through press; what the machine has no handler for (the fields,
// b_ende, a value outside the enum) is refused without touching the panel.
TEST(Press, RefusesWhatHasNoClickHandler) {
    Rig rig;
    for (const Control control : {Control::e_anzeige, Control::e_ausgabe, Control::e_10,
                                  Control::b_ende, static_cast<Control>(99)}) {
        EXPECT_FALSE(rig.machine.press(control)) << control_name(control);
    }
    EXPECT_EQ(rig.panel.log(), Log{});
    EXPECT_TRUE(rig.machine.press(Control::b_A));
    EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, "1,80 €");
}

TEST(ZoneButtons, StayEnabledUntilTheFirstCoin) {
    Rig rig;
    click(rig.machine, Control::b_C);
    for (const Control zone : zone_buttons) {
        EXPECT_TRUE(rig.panel.shown(zone).enabled) << control_name(zone);
    }
    click(rig.machine, Control::b_2);
    for (const Control zone : zone_buttons) {
        EXPECT_FALSE(rig.panel.shown(zone).enabled) << control_name(zone);
    }
    EXPECT_TRUE(rig.panel.shown(Control::b_back).enabled);
    // The expected rest is computed by the same subtraction as in the machine, so it can be
    // compared exactly; a literal 2.70 might round differently.
    EXPECT_EQ(rig.machine.state().rest, Amount::from_decimal("4.70") - Amount(2));
}

} // namespace
} // namespace quibel::testing
