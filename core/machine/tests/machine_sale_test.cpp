/*
 * Plays sales from the zone click to the covering coin and checks ticket, change, stocks and the
 * buttons left enabled. The remaining fare drops with each coin, and the ticket comes out once the
 * fare test accepts the remainder, which may miss zero slightly because amounts are binary
 * fractions. The parameterised test looks at the end state, the log test at the nesting of panel
 * writes, and the fare test at the exact edge of the tolerance. The last test repeats one sale on
 * a single machine until a stock falls below its minimum and the machine goes out of service.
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

// The leading spaces count: the display text is compared character by character.
constexpr std::string_view out_of_service = "    ... außer Betrieb ...";

struct SaleCase {
    std::string name;
    Control zone;
    std::vector<Control> coins;        // the last one covers the fare
    std::vector<std::string> displays; // after each coin before the last
    std::string ticket;
    std::string change;
    std::vector<std::string> counts;
    // In the order 1 €, 0,50 €, 0,20 €, 0,10 €, starting from 20 each. Paying 2 € + 1 € + 0,50 €
    // in zone B gives {21, 21, 19, 20}: the 1 € and 0,50 € coins go in, one 0,20 € coin goes out
    // as change, and the 2 € coin is not counted.
    Stocks stocks;
    Bits rest; // as computed, kept after the ticket
    friend void PrintTo(const SaleCase& c, std::ostream* out) { *out << c.name; }
};

// GoogleTest builds a new fixture for each case, so each sale starts with a new machine and panel
// from Rig.
class Sale : public ::testing::TestWithParam<SaleCase>, protected Rig {};

TEST_P(Sale, IssuesTicketAndChangeThenIsReady) {
    const SaleCase& sale = GetParam();
    click(machine, sale.zone);
    // Must hold before the loop and the last click: it keeps displays[i] in range and proves that
    // there is at least one coin for back().
    ASSERT_EQ(sale.displays.size() + 1, sale.coins.size());
    for (std::size_t i = 0; i + 1 < sale.coins.size(); ++i) {
        click(machine, sale.coins[i]);
        EXPECT_EQ(panel.shown(Control::e_anzeige).text, sale.displays[i]) << "coin " << i;
        // The tray must keep its idle text until the fare is covered; a ticket issued one coin
        // early would show here.
        EXPECT_EQ(panel.shown(Control::e_ausgabe).text, "Ausgabefach ...") << "coin " << i;
    }
    click(machine, sale.coins.back());

    EXPECT_EQ(panel.shown(Control::e_ausgabe).text, sale.ticket);
    EXPECT_EQ(panel.shown(Control::e_ausgabe).colour, Colour::red);
    EXPECT_EQ(panel.shown(Control::e_wechsel).text, sale.change);
    EXPECT_EQ(panel.shown(Control::e_wechsel).colour, Colour::yellow);
    EXPECT_EQ(counts_shown(panel), sale.counts);
    EXPECT_EQ(stocks_of(machine.state()), sale.stocks);
    // The bits show what the rounded texts hide: a remainder of a few 2^-67 reads as 0,00 € but is
    // not zero. The sign is that of fare less coins, so an overpaid sale leaves a negative value,
    // such as 1.80 − 2.
    EXPECT_EQ(machine.state().rest.bits(), sale.rest);
    EXPECT_EQ(machine.state().eingeworfen.bits(), Bits{});

    EXPECT_EQ(panel.shown(Control::e_anzeige).text, prompt);
    for (const Control zone : zone_buttons) {
        EXPECT_TRUE(panel.shown(zone).enabled) << control_name(zone);
    }
    for (const Control coin : coin_buttons) {
        EXPECT_FALSE(panel.shown(coin).enabled) << control_name(coin);
    }
    EXPECT_FALSE(panel.shown(Control::b_back).enabled);
}

// Zone A less 1, 0.5, 0.2, 0.1 leaves -7 * 2^-67; zone B less 0.1, 2, 0.1, 1, 0.1 leaves
// +3 * 2^-67, covered by the tolerance, and its change text has no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Tickets, Sale,
    ::testing::Values(SaleCase{"ZoneB_2_1_050",
                               Control::b_B,
                               {Control::b_2, Control::b_1, Control::b_50},
                               {"1,30 €", "0,30 €"},
                               "Fahrkarte: 3,30 €",
                               "Rückgabe: 0,20 €",
                               {"0", "0", "1", "0"},
                               {21, 21, 19, 20},
                               (Amount::from_decimal("3.30") - Amount(2) - Amount(1) -
                                Amount::from_decimal("0.5"))
                                   .bits()},
                      SaleCase{"ZoneA_FirstCoinCovers",
                               Control::b_A,
                               {Control::b_2},
                               {},
                               "Fahrkarte: 1,80 €",
                               "Rückgabe: 0,20 €",
                               {"0", "0", "1", "0"},
                               {20, 20, 19, 20},
                               (Amount::from_decimal("1.80") - Amount(2)).bits()},
                      SaleCase{"ZoneA_TinyNegativeRest",
                               Control::b_A,
                               {Control::b_1, Control::b_50, Control::b_20, Control::b_10},
                               {"0,80 €", "0,30 €", "0,10 €"},
                               "Fahrkarte: 1,80 €",
                               "Rückgabe: 0,00 €",
                               {"0", "0", "0", "0"},
                               {21, 21, 21, 21},
                               {0xBFBE, 0xE000000000000000}},
                      SaleCase{
                          "ZoneB_TinyPositiveRest",
                          Control::b_B,
                          {Control::b_10, Control::b_2, Control::b_10, Control::b_1, Control::b_10},
                          {"3,20 €", "1,20 €", "1,10 €", "0,10 €"},
                          "Fahrkarte: 3,30 €",
                          "Rückgabe: 0,00 €",
                          {"0", "0", "0", "0"},
                          {21, 20, 20, 23},
                          {0x3FBD, 0xC000000000000000}}),
    [](const auto& info) { return info.param.name; });

// The covering coin writes the display twice (the amount, then the prompt), and each write runs
// the change handler before it returns: the second run nested inside the first.
TEST(SaleLog, TheCoveringCoinIssuesTheTicketInsideItsDisplayWrite) {
    Rig rig;
    click_all(rig.machine, {Control::b_B, Control::b_2, Control::b_1});
    rig.panel.take_log();

    click(rig.machine, Control::b_50);

    // The writes of the ticket itself. They form a block of their own because they happen while
    // the write of the amount is still in progress, and so they are passed to anzeige_log as its
    // nested part.
    const Log ticket_issued = log_of(
        coins_and_return_disabled_log(), colour(Control::e_ausgabe, Colour::red),
        colour(Control::e_wechsel, Colour::yellow), text(Control::e_ausgabe, "Fahrkarte: 3,30 €"),
        text(Control::e_wechsel, "Rückgabe: 0,20 €"), counts_log("0", "0", "1", "0"),
        zones_enabled_log());
    // The coin locks the zones and enables the return before it writes the amount, 0.30 − 0.50 =
    // −0,20 €. The order matters: the ticket is issued inside that write and opens the zones
    // again, so locking them afterwards would leave the finished machine without a zone choice.
    const Log expected =
        log_of(zones_disabled_return_enabled_log(), anzeige_log("-0,20 €", ticket_issued));
    EXPECT_EQ(rig.panel.log(), expected);
}

struct FareTestCase {
    const char* name;
    Amount eingeworfen;
    Amount rest;
    bool covered;
};

constexpr Amount tolerance = Amount::from_decimal("0.001");
// 0.001 is 1.024 × 2^-10, so the exponent field is 0x3FFF − 10 = 0x3FF5. Adding 1 to the
// significand moves the value by 2^-73, the smallest step at this size.
constexpr Bits tolerance_bits{0x3FF5, 0x83126E978D4FDF3B};

TEST(FareTest, CoversUpToTheToleranceWithMoneyIn) {
    // The neighbouring values in the table are built from the bit pattern, so it must match the
    // decimal constant first.
    ASSERT_EQ(tolerance.bits(), tolerance_bits);
    const Amount dime = Amount::from_decimal("0.1");
    // A fare counts as covered when money is in and the remainder is at most the tolerance, the
    // limit included. Without money even a negative remainder is refused, and minus zero counts as
    // no money. A NaN remainder compares unordered, so it is not covered.
    const FareTestCase cases[] = {
        {"rest at the tolerance", dime, tolerance, true},
        {"rest one step above", dime, Amount::from_bits({0x3FF5, tolerance_bits.significand + 1}),
         false},
        {"rest one step below", dime, Amount::from_bits({0x3FF5, tolerance_bits.significand - 1}),
         true},
        {"rest 0.002", dime, Amount::from_decimal("0.002"), false},
        {"rest zero", dime, Amount{}, true},
        {"rest far below", dime, Amount(-5), true},
        {"nothing in", Amount{}, Amount(-1), false},
        {"minus zero in", -Amount{}, Amount(-1), false},
        {"a denormal in", Amount::from_bits({0, 1}), Amount{}, true},
        {"rest not a number", dime, Amount::from_bits({0x7FFF, 0xC000000000000000}), false},
    };
    for (const FareTestCase& c : cases) {
        EXPECT_EQ(fare_covered(c.eingeworfen, c.rest), c.covered) << c.name;
    }
}

// Each ticket of zone A paid with 2 € takes one 0,20 € coin; the minimum of that stock is 2.
TEST(ServiceCheck, The19thTicketPutsTheMachineOutOfService) {
    Rig rig;
    // 20 − 18 = 2, exactly the minimum, so the machine must still be ready after this loop.
    for (int ticket = 1; ticket <= 18; ++ticket) {
        click_all(rig.machine, {Control::b_A, Control::b_2});
    }
    EXPECT_EQ(rig.machine.state().vorrat_20, 2);
    EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, prompt);
    EXPECT_TRUE(rig.panel.shown(Control::b_A).enabled);
    rig.panel.take_log();

    click_all(rig.machine, {Control::b_A, Control::b_2});

    EXPECT_EQ(rig.machine.state().vorrat_20, 1);
    EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, out_of_service);
    EXPECT_EQ(rig.panel.shown(Control::e_ausgabe).text, "Fahrkarte: 1,80 €");
    EXPECT_EQ(rig.panel.shown(Control::e_wechsel).text, "Rückgabe: 0,20 €");
    EXPECT_EQ(counts_shown(rig.panel), (std::vector<std::string>{"0", "0", "1", "0"}));
    // Each button except b_ende must be locked, so that quitting is the one thing left to click.
    for (const Control button :
         {Control::b_A, Control::b_B, Control::b_C, Control::b_D, Control::b_E, Control::b_2,
          Control::b_1, Control::b_50, Control::b_20, Control::b_10, Control::b_back}) {
        EXPECT_FALSE(rig.panel.shown(button).enabled) << control_name(button);
    }
    EXPECT_TRUE(rig.panel.shown(Control::b_ende).enabled);

    // After the last count field the display goes straight to the out-of-service text, and then
    // the outer change handler ends. No write that opens the zones may come in between or after.
    const Log tail = log_of(text(Control::e_10, "0"), anzeige_log(out_of_service), change_end);
    const std::vector<std::string>& log = rig.panel.log();
    // Without this check a shorter log would make the iterator below point before its beginning.
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(
        std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(tail.size()), log.end()),
        tail);
}

} // namespace
} // namespace quibel::testing
