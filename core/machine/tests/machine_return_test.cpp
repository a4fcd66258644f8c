/*
 * Clicks the ticket machine into an unfinished sale, presses the money return and checks both the
 * panel and the machine state. A zone click comes first, then coins that stay short of the fare,
 * because a covering coin would issue a ticket and leave nothing to refund. The parameterised test
 * compares the end result for different payments, the log test fixes the order of the panel
 * writes, and the last test carries one machine through repeated refunds to follow a stock below
 * zero.
 */
#include "expected_log.hpp"

#include <quibel/machine.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quibel::testing {
namespace {

struct ReturnCase {
    std::string name;
    Control zone;
    std::vector<Control> coins;
    std::string change;
    std::vector<std::string> counts;
    Stocks stocks;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
    // output instead of the raw bytes.
    friend void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }
};

class MoneyReturn : public ::testing::TestWithParam<ReturnCase>, protected Rig {};

// The refund comes in payout coins whatever went in; the tray keeps the zone choice's text and
// the rest keeps its value.
TEST_P(MoneyReturn, RefundsTheInsertedSumAndIsReady) {
    const ReturnCase& refund = GetParam();
    click(machine, refund.zone);
    click_all(machine, refund.coins);
    // Read before the return click, so that the check below can show that the click leaves this
    // value alone.
    const Amount rest = machine.state().rest;

    machine.b_backClick();

    EXPECT_EQ(panel.shown(Control::e_wechsel).text, refund.change);
    EXPECT_EQ(panel.shown(Control::e_wechsel).colour, Colour::yellow);
    EXPECT_EQ(counts_shown(panel), refund.counts);
    // The stocks show both the coins put in and the coins paid out. Three 0,10 € coins, refunded
    // as 0,20 € + 0,10 €, take the 0,10 € stock from 20 to 22 (+3 − 1) and the 0,20 € stock to 19.
    // A 2 € coin enters none of the four stocks, so refunding 4,00 € just costs four 1 € coins: 20
    // to 16.
    EXPECT_EQ(stocks_of(machine.state()), refund.stocks);
    // Compared as bits because == on amounts would also accept minus zero.
    EXPECT_EQ(machine.state().eingeworfen.bits(), Bits{});
    EXPECT_EQ(machine.state().rest.bits(), rest.bits());
    EXPECT_EQ(panel.shown(Control::e_ausgabe).text, "Ausgabefach ...");
    EXPECT_EQ(panel.shown(Control::e_ausgabe).colour, Colour::window);
    EXPECT_EQ(panel.shown(Control::e_anzeige).text, prompt);
    EXPECT_TRUE(panel.shown(Control::b_A).enabled);
    EXPECT_FALSE(panel.shown(Control::b_2).enabled);
    EXPECT_FALSE(panel.shown(Control::b_back).enabled);
}

// 0.5 + 0.2 rounds a little below 0.7, so it comes back as 0,50 € + 2 × 0,10 €.
INSTANTIATE_TEST_SUITE_P(Refunds, MoneyReturn,
                         ::testing::Values(ReturnCase{"ZoneE_2_2",
                                                      Control::b_E,
                                                      {Control::b_2, Control::b_2},
                                                      "Rückgabe: 4,00 €",
                                                      {"4", "0", "0", "0"},
                                                      {16, 20, 20, 20}},
                                           ReturnCase{"ZoneC_Three010",
                                                      Control::b_C,
                                                      {Control::b_10, Control::b_10, Control::b_10},
                                                      "Rückgabe: 0,30 €",
                                                      {"0", "0", "1", "1"},
                                                      {20, 20, 19, 22}},
                                           ReturnCase{"ZoneC_050_020",
                                                      Control::b_C,
                                                      {Control::b_50, Control::b_20},
                                                      "Rückgabe: 0,70 €",
                                                      {"0", "1", "0", "2"},
                                                      {20, 20, 21, 18}}),
                         [](const auto& info) { return info.param.name; });

TEST(MoneyReturnLog, PaysThenLocksCoinsThenOpensZones) {
    Rig rig;
    click_all(rig.machine, {Control::b_E, Control::b_2, Control::b_2});
    // Drops the entries of the zone and coin clicks, so the comparison below sees the return
    // alone.
    rig.panel.take_log();

    rig.machine.b_backClick();

    const Log expected = log_of(
        colour(Control::e_wechsel, Colour::yellow), text(Control::e_wechsel, "Rückgabe: 4,00 €"),
        counts_log("4", "0", "0", "0"), coins_and_return_disabled_log(), zones_enabled_log());
    EXPECT_EQ(rig.panel.log(), expected);
}

// A return checks no stock: each one of 4 € takes four 1 € coins, down below zero, and the
// machine stays ready; the next ticket's service check finds the shortage.
TEST(MoneyReturnStocks, ABelowZeroStockShowsOnlyAtTheNextTicket) {
    Rig rig;
    for (int refund = 1; refund <= 6; ++refund) {
        click_all(rig.machine, {Control::b_E, Control::b_2, Control::b_2, Control::b_back});
        EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, prompt) << "return " << refund;
        EXPECT_TRUE(rig.panel.shown(Control::b_A).enabled) << "return " << refund;
    }
    // 20 − 6 × 4 = −4: the fifth return empties the stock and the sixth goes below zero.
    EXPECT_EQ(rig.machine.state().vorrat_1, -4);

    // This sale pays its change with one 0,20 € coin, whose stock is still well filled, so the
    // shortage of 1 € coins is what stops the machine. The ticket is still issued.
    click_all(rig.machine, {Control::b_A, Control::b_2});

    EXPECT_EQ(rig.panel.shown(Control::e_ausgabe).text, "Fahrkarte: 1,80 €");
    EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, "    ... außer Betrieb ...");
    EXPECT_FALSE(rig.panel.shown(Control::b_A).enabled);
}

} // namespace
} // namespace quibel::testing
