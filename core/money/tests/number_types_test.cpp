// The number types side by side: what is particular to binary64, binary32 and whole cents, and
// the neighbours and last places of every format. Amount's own cases are in amount_*_test.cpp.
#include <quibel/money.hpp>

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quibel {
namespace {

// Joins sign, integer digits and fraction. An empty fraction drops the point too, so a whole value
// reads "0" and not "0.".
std::string written(const DecimalExpansion& e) {
    return (e.negative ? "-" : "") + e.integer_digits +
           (e.fraction_digits.empty() ? "" : "." + e.fraction_digits);
}

// IEEE patterns as every reference lists them; ties between neighbours go to the even one.
TEST(FromDecimal, GivesTheNearestIeeeValue) {
    struct Case {
        std::string_view text;
        std::uint64_t binary64;
        std::uint32_t binary32;
    };
    // A tie in one format need not be one in the other: 16777217 lies midway between two binary32
    // values two apart, while binary64 holds it exactly. "-0.0" has to keep its sign bit, so the
    // expected patterns are not zero.
    constexpr Case cases[] = {
        {"0.1", 0x3FB999999999999A, 0x3DCCCCCD},
        {"1.80", 0x3FFCCCCCCCCCCCCD, 0x3FE66666},
        {"0.001", 0x3F50624DD2F1A9FC, 0x3A83126F},
        {"-7.40", 0xC01D99999999999A, 0xC0ECCCCD},
        {"16777217", 0x4170000010000000, 0x4B800000}, // 2^24 + 1: a binary32 tie, down to even
        {"16777219", 0x4170000030000000, 0x4B800002}, // 2^24 + 3: up to even
        {"9007199254740993", 0x4340000000000000, 0x5A000000}, // 2^53 + 1: a binary64 tie
        {"0", 0, 0},
        {"-0.0", 0x8000000000000000, 0x80000000},
    };
    for (const Case& c : cases) {
        // The conversion yields an optional, and an empty one never equals a pattern, so a refused
        // text fails here as well.
        EXPECT_EQ(detail::decimal_to_float<ieee_binary64>(c.text), c.binary64) << c.text;
        EXPECT_EQ(detail::decimal_to_float<ieee_binary32>(c.text), c.binary32) << c.text;
    }
    // As static assertions these also require from_decimal to work in constant expressions.
    static_assert(Binary64::from_decimal("0.09").bits() == 0x3FB70A3D70A3D70A);
    static_assert(Binary32::from_decimal("0.09").bits() == 0x3DB851EC);
    // Exponent notation is refused. So is 10^39, which exceeds the largest binary32 value of about
    // 3.4 * 10^38, instead of becoming infinity. The last text is 10^-309, below the smallest
    // normal binary64 of about 2.2 * 10^-308, and it is refused rather than given as a denormal.
    EXPECT_FALSE(detail::decimal_to_float<ieee_binary32>("1e3").has_value());
    EXPECT_FALSE(detail::decimal_to_float<ieee_binary32>("1" + std::string(39, '0')));
    EXPECT_FALSE(detail::decimal_to_float<ieee_binary64>("0." + std::string(308, '0') + "1"));
}

TEST(ExactDecimal, WritesEveryFormatsValue) {
    // Every finite binary fraction ends in decimal, with one digit for each binary place down to
    // its lowest set bit. For 0.1 in binary64 that bit is 2^-55, hence 55 digits.
    EXPECT_EQ(written(Binary64::from_decimal("0.1").exact_decimal()),
              "0.1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(written(Binary32::from_decimal("-0.1").exact_decimal()),
              "-0.100000001490116119384765625");
    // Zone A paid with a 2 € coin, in double: what the change starts from.
    EXPECT_EQ(written((Binary64(2) - Binary64::from_decimal("1.80")).exact_decimal()),
              "0.1999999999999999555910790149937383830547332763671875");
    // Bit pattern 1 is the smallest denormal, 2^-1074, which needs 1074 fraction digits and so the
    // longest expansion in binary64.
    EXPECT_EQ(Binary64::from_bits(1).exact_decimal().fraction_digits.size(), 1074u);
    EXPECT_EQ(written(Binary32::from_bits(0x7F7FFFFF).exact_decimal()),
              "340282346638528859811704183484516925440");
    // A NaN has no decimal value, so the call throws instead of returning digits.
    EXPECT_THROW((void)Binary32::from_bits(0x7FC00000).exact_decimal(), std::domain_error);
}

TEST(FromInteger, RoundsWhereThePrecisionEnds) {
    // Both integers are binary32 ties, and the sign plays no part in the rounding: 16777217 goes
    // down to 16777216, while -16777219 goes to -16777220, the neighbour with an even last bit.
    EXPECT_EQ(Binary32(16777217).bits(), 0x4B800000u);
    EXPECT_EQ(Binary32(-16777219).bits(), 0xCB800002u);
    // The magnitude 2^31 does not fit in int32_t, so negating the argument in its own type would
    // overflow.
    EXPECT_EQ(Binary64(std::numeric_limits<std::int32_t>::min()).bits(), 0xC1E0000000000000u);
    EXPECT_EQ(Binary64().bits(), 0u);
}

// The neighbours and the last place where a format's binades meet, in each format's own bits.
template <class Number>
struct NeighbourCase {
    const char* what;
    // All four are bit patterns. The ulp is the pattern of the spacing as a number, not a count of
    // steps: for one in binary64 it is 0x3CB0000000000000, which is 2^-52.
    typename Number::Storage value, next_up, next_down, ulp;
};

TEST(Neighbours, StepAcrossBinadesAndRangeEnds) {
    using B64 = NeighbourCase<Binary64>;
    // next_up means towards +infinity, so from minus one it shrinks the magnitude. Both zeros step
    // to the smallest denormal of either sign. Infinity stays put when stepped outwards, and a
    // signaling NaN comes back quiet with its payload kept.
    const B64 binary64[] = {
        {"one", 0x3FF0000000000000, 0x3FF0000000000001, 0x3FEFFFFFFFFFFFFF, 0x3CB0000000000000},
        {"minus one", 0xBFF0000000000000, 0xBFEFFFFFFFFFFFFF, 0xBFF0000000000001,
         0x3CB0000000000000},
        {"+0", 0, 1, 0x8000000000000001, 1},
        {"-0", 0x8000000000000000, 1, 0x8000000000000001, 1},
        {"smallest normal", 0x0010000000000000, 0x0010000000000001, 0x000FFFFFFFFFFFFF, 1},
        {"largest finite", 0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0x7FEFFFFFFFFFFFFE,
         0x7CA0000000000000},
        {"-infinity", 0xFFF0000000000000, 0xFFEFFFFFFFFFFFFF, 0xFFF0000000000000,
         0x7FF0000000000000},
        {"signaling NaN", 0x7FF0000000000001, 0x7FF8000000000001, 0x7FF8000000000001,
         0x7FF8000000000001},
    };
    for (const B64& c : binary64) {
        const Binary64 value = Binary64::from_bits(c.value);
        // Bits are compared because IEEE equality would treat +0 and -0 as the same and never
        // match a NaN.
        EXPECT_EQ(value.next_up().bits(), c.next_up) << c.what;
        EXPECT_EQ(value.next_down().bits(), c.next_down) << c.what;
        EXPECT_EQ(value.ulp().bits(), c.ulp) << c.what;
    }
    const NeighbourCase<Binary32> binary32[] = {
        {"0.1", 0x3DCCCCCD, 0x3DCCCCCE, 0x3DCCCCCC, 0x32000000},
        {"largest denormal", 0x007FFFFF, 0x00800000, 0x007FFFFE, 1},
        {"-smallest denormal", 0x80000001, 0x80000000, 0x80000002, 1},
    };
    for (const auto& c : binary32) {
        const Binary32 value = Binary32::from_bits(c.value);
        EXPECT_EQ(value.next_up().bits(), c.next_up) << c.what;
        EXPECT_EQ(value.next_down().bits(), c.next_down) << c.what;
        EXPECT_EQ(value.ulp().bits(), c.ulp) << c.what;
    }
    // The 80-bit format stores the leading significand bit explicitly, and this is that bit.
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    // Each pair is sign and exponent, then significand. A pseudo-denormal has exponent 0 with the
    // leading bit set and equals the same significand at exponent 1, so its neighbours come back
    // in that normal form. An unnormal lacks the leading bit despite a nonzero exponent, and every
    // operation here turns it into the quiet NaN 0xFFFF with the top two bits set.
    const NeighbourCase<Amount> x87[] = {
        {"one", {0x3FFF, top}, {0x3FFF, top | 1}, {0x3FFE, ~std::uint64_t{0}}, {0x3FC0, top}},
        {"largest denormal", {0, top - 1}, {0x0001, top}, {0, top - 2}, {0, 1}},
        {"pseudo-denormal", {0, top | 1}, {0x0001, top | 2}, {0x0001, top}, {0, 1}},
        {"largest finite",
         {0x7FFE, ~std::uint64_t{0}},
         {0x7FFF, top},
         {0x7FFE, ~std::uint64_t{1}},
         {0x7FBF, top}},
        {"unnormal",
         {0x3FFF, 1},
         {0xFFFF, top | (top >> 1)},
         {0xFFFF, top | (top >> 1)},
         {0xFFFF, top | (top >> 1)}},
    };
    for (const auto& c : x87) {
        const Amount value = Amount::from_bits(c.value);
        EXPECT_EQ(value.next_up().bits(), c.next_up) << c.what;
        EXPECT_EQ(value.next_down().bits(), c.next_down) << c.what;
        EXPECT_EQ(value.ulp().bits(), c.ulp) << c.what;
    }
}

TEST(Cent, RoundsConstantsToTheNearestCent) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> cents;
    };
    // In cents, 0.015 is 1.5 and 0.0250 is 2.5, and both ties give 2; the slightest excess, as in
    // 0.02500001, gives 3. The range is checked after rounding: 92233720368547758.075 ends in 7.5
    // cents, goes to the even 8 and passes the int64_t maximum, so there is no result.
    const Case cases[] = {
        {"0.09", 9},
        {"1.80", 180},
        {"-3.3", -330},
        {"7", 700},
        {"0.001", 0},
        {"0.005", 0}, // ties to even
        {"0.015", 2},
        {"0.0250", 2},
        {"0.02500001", 3},
        {"-0.996", -100},
        {"92233720368547758.07", std::numeric_limits<std::int64_t>::max()},
        {"92233720368547758.075", std::nullopt},
        {"92233720368547758.08", std::nullopt},
        {"1,80", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::decimal_to_cents(c.text), c.cents) << c.text;
    }
}

TEST(Cent, CountsExactlyAndWritesItsValue) {
    constexpr Cent rest = Cent::from_decimal("1.80") - Cent(1) - Cent::from_decimal("0.50") -
                          Cent::from_decimal("0.20") - Cent::from_decimal("0.10");
    // 180 - 100 - 50 - 20 - 10 leaves exactly 0 cents. The constant 0.001 itself rounds to 0
    // cents, so the last comparison holds by equality alone.
    static_assert(rest == Cent() && !(rest < Cent()) && rest <= Cent::from_decimal("0.001"));
    // Cent(2) takes whole euros and therefore stores 200, whereas from_bits takes the stored
    // cents.
    static_assert(-Cent::from_decimal("0.2") < Cent() && Cent(2).bits() == 200);
    static_assert(Cent(1).next_up().bits() == 101 && Cent(1).ulp().bits() == 1);
    // Trailing zeros are dropped, but the zero after the point in 0.09 must stay. The minimum is
    // included because its magnitude does not fit in int64_t.
    const struct {
        Cent value;
        const char* text;
    } expansions[] = {
        {Cent::from_decimal("-3.30"), "-3.3"},
        {Cent::from_decimal("0.09"), "0.09"},
        {Cent(), "0"},
        {Cent::from_bits(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08"}};
    for (const auto& e : expansions) {
        EXPECT_EQ(written(e.value.exact_decimal()), e.text);
    }
}

// One rule over every type, as the machine will have it: zone A paid with one 2 € coin, and
// whether the change reaches the 0,20 € coin. Only double's constants leave it just short.
template <MoneyType Money>
bool pays_a_20_cent_coin_for_zone_a_paid_with_2() {
    const Money change = Money(2) - Money::from_decimal("1.80");
    return change >= Money::from_decimal("0.20");
}

TEST(MoneyTypes, ApplyOneRuleEachWithItsOwnConstants) {
    // In binary64, 1.80 is rounded up, so the change falls just below the constant for 0.20. In
    // binary32, 1.80 is rounded down and the change lands just above. Cent compares 20 with 20.
    EXPECT_TRUE(pays_a_20_cent_coin_for_zone_a_paid_with_2<Amount>());
    EXPECT_FALSE(pays_a_20_cent_coin_for_zone_a_paid_with_2<Binary64>());
    EXPECT_TRUE(pays_a_20_cent_coin_for_zone_a_paid_with_2<Binary32>());
    EXPECT_TRUE(pays_a_20_cent_coin_for_zone_a_paid_with_2<Cent>());
    static_assert(money_name<Amount> == "80 Bit" && money_name<Binary64> == "64 Bit" &&
                  money_name<Binary32> == "32 Bit" && money_name<Cent> == "Cent");
    static_assert(!MoneyType<int> && !MoneyType<double>);
}

} // namespace
} // namespace quibel
