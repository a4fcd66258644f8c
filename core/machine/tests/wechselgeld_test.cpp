/*
 * Checks how wechselgeld splits an amount into 1 €, 0,50 €, 0,20 € and 0,10 € coins and debits the
 * stocks of the state it is given. Two helpers build the amounts coin by coin, so they carry the
 * same rounding errors as in a sale or a refund. The other tests cover stocks that run below zero
 * or reach the lowest integer, and amounts that are too large or not numbers.
 */
#include <quibel/machine.hpp>

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>

namespace quibel {

// Stands outside the unnamed namespace because argument-dependent lookup for Payout searches
// quibel itself and would not find it in there.
void PrintTo(const Payout& p, std::ostream* out) {
    *out << "{" << p.anz_1 << ", " << p.anz_50 << ", " << p.anz_20 << ", " << p.anz_10 << "}";
}

namespace {

constexpr Amount coin_2 = Amount::from_decimal("2");
constexpr Amount coin_1 = Amount::from_decimal("1");
constexpr Amount coin_50 = Amount::from_decimal("0.5");
// Unlike 2, 1 and 0.5, the values 0.2, 0.1 and both fares have no exact binary form. Each is
// rounded, so the order of the coins can change the result.
constexpr Amount coin_20 = Amount::from_decimal("0.2");
constexpr Amount coin_10 = Amount::from_decimal("0.1");
constexpr Amount zone_a = Amount::from_decimal("1.80");
constexpr Amount zone_b = Amount::from_decimal("3.30");

// The change the machine pays: minus the fare less each coin, one subtraction at a time.
Amount change(Amount fare, std::initializer_list<Amount> coins) {
    Amount rest = fare;
    for (const Amount coin : coins) {
        rest -= coin;
    }
    return -rest;
}

// The refund the machine pays: the coins added to zero one at a time.
Amount inserted(std::initializer_list<Amount> coins) {
    Amount sum;
    for (const Amount coin : coins) {
        sum += coin;
    }
    return sum;
}

// Filled by position: three empty members, then the four stocks. A change in the member order of
// MachineState has to be followed here.
MachineState stocks(std::int32_t each) {
    return {{}, {}, {}, each, each, each, each};
}

struct PayoutCase {
    std::string name;
    Amount x;
    Payout paid;
    friend void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.name; }
};

class Wechselgeld : public ::testing::TestWithParam<PayoutCase> {};

// Coming out just below a whole coin shows in ZoneB_010_010_2_010_2: 4.30 paid for 3.30 should
// give 1 €, but the payout is 0,50 € + 2 × 0,20 € + 0,10 €.
TEST_P(Wechselgeld, CountsFromTheAmountAsComputedAndDebitsTheStocks) {
    const PayoutCase& c = GetParam();
    MachineState s = stocks(20);
    EXPECT_EQ(wechselgeld(c.x, s), c.paid);
    // The expected stock may be negative: the case "Large" pays 1000 coins out of 20 and leaves
    // −980.
    EXPECT_EQ(s.vorrat_1, 20 - c.paid.anz_1);
    EXPECT_EQ(s.vorrat_50, 20 - c.paid.anz_50);
    EXPECT_EQ(s.vorrat_20, 20 - c.paid.anz_20);
    EXPECT_EQ(s.vorrat_10, 20 - c.paid.anz_10);
}

// A remainder meant as a whole coin may lie just below it and comes in smaller coins.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Wechselgeld,
    ::testing::Values(PayoutCase{"ZoneA_Paid2", change(zone_a, {coin_2}), {0, 0, 1, 0}},
                      PayoutCase{"Exactly4", Amount(4), {4, 0, 0, 0}},
                      PayoutCase{"ZoneB_1_010_2_010_2",
                                 change(zone_b, {coin_1, coin_10, coin_2, coin_10, coin_2}),
                                 {1, 1, 1, 2}},
                      PayoutCase{"ZoneB_010_010_2_010_2",
                                 change(zone_b, {coin_10, coin_10, coin_2, coin_10, coin_2}),
                                 {0, 1, 2, 1}},
                      PayoutCase{"ZoneA_TinyRemainder",
                                 change(zone_a, {coin_1, coin_50, coin_20, coin_10}),
                                 {0, 0, 0, 0}},
                      PayoutCase{"Zero", Amount{}, {0, 0, 0, 0}},
                      PayoutCase{"Negative", -Amount::from_decimal("0.2"), {0, 0, 0, 0}},
                      PayoutCase{"Three010", inserted({coin_10, coin_10, coin_10}), {0, 0, 1, 1}},
                      PayoutCase{"050_020", inserted({coin_50, coin_20}), {0, 1, 0, 2}},
                      PayoutCase{"Large", Amount::from_decimal("1000.30"), {1000, 0, 1, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(WechselgeldValues, TheTinyRemainderIsSevenTimesTwoToTheMinus67) {
    // The exponent field 0x3FBE means 2^-65 and the significand is 1.75, which makes 7 × 2^-67.
    // That is far below the smallest coin, so the payout for it is empty.
    EXPECT_EQ(change(zone_a, {coin_1, coin_50, coin_20, coin_10}).bits(),
              (Bits{0x3FBE, 0xE000000000000000}));
}

TEST(WechselgeldStocks, PaysBeyondTheStock) {
    MachineState s = stocks(20);
    s.vorrat_1 = 2;
    EXPECT_EQ(wechselgeld(Amount(4), s), (Payout{4, 0, 0, 0}));
    EXPECT_EQ(s.vorrat_1, -2);
}

TEST(WechselgeldStocks, AStockAtItsLowestSaturates) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // One above the lowest value, so the test can tell a debit that stops at the limit from no
    // debit at all. Subtracting all four coins would overflow.
    MachineState s = stocks(lowest + 1);
    EXPECT_EQ(wechselgeld(Amount(4), s), (Payout{4, 0, 0, 0}));
    EXPECT_EQ(s.vorrat_1, lowest);
    EXPECT_EQ(s.vorrat_50, lowest + 1);
}

// No machine amount comes near a million euro; these must end at once, pay nothing and debit
// nothing.
TEST(WechselgeldBounds, AmountsBeyondAnyMachinePayNothing) {
    const Amount enormous = Amount::from_bits({0x404F, 0x8000000000000000}); // 2^80
    // Neighbouring values near 2^80 lie at least 2^16 apart, so taking away 1 rounds back to the
    // same number. Counting coins by repeated subtraction would never end here.
    ASSERT_EQ(enormous - coin_1, enormous);
    const struct {
        const char* name;
        Amount x;
    } cases[] = {
        {"2^80", enormous},
        {"largest finite", Amount::from_bits({0x7FFE, 0xFFFFFFFFFFFFFFFF})},
        {"the limit", Amount::from_decimal("1000000")},
        {"+infinity", Amount::from_bits({0x7FFF, 0x8000000000000000})},
        {"-infinity", Amount::from_bits({0xFFFF, 0x8000000000000000})},
        {"quiet NaN", Amount::from_bits({0x7FFF, 0xC000000000000000})},
        {"signaling NaN", Amount::from_bits({0x7FFF, 0x8000000000000001})},
        {"unnormal", Amount::from_bits({0x3FFF, 0x4000000000000000})},
    };
    // A new state for each case, so a debit in one cannot hide in the next.
    for (const auto& c : cases) {
        MachineState s = stocks(20);
        EXPECT_EQ(wechselgeld(c.x, s), Payout{}) << c.name;
        EXPECT_EQ(s.vorrat_1, 20) << c.name;
        EXPECT_EQ(s.vorrat_10, 20) << c.name;
    }
}

} // namespace
} // namespace quibel
