/*
 * Checks the decimal type that the trail's ideals are computed with: exact sums and differences,
 * scaling by powers of two, rounding, and the texts it writes and accepts. Values go in through
 * parse and are compared as text, so most cases depend on both conversions as well.
 */
#include <quibel/rechenweg/decimal.hpp>

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace quibel::rechenweg {
namespace {

// Unparsable text becomes -999, which no case expects, so a mistyped number shows up as a failed
// comparison.
Decimal number(std::string_view text) {
    return Decimal::parse(text).value_or(Decimal::from(std::int64_t{-999}));
}

struct DecimalCase {
    std::string a, b;
    std::string sum, difference;
};

TEST(Decimal, AddsAndSubtractsExactlyWithEitherSign) {
    const DecimalCase cases[] = {
        {"3.30", "2", "5.3", "1.3"},
        {"0.2", "0.5", "0.7", "-0.3"},
        {"-0.2", "0.2", "0", "-0.4"},
        {"-0.000000000000000000027", "0", "-0.000000000000000000027", "-0.000000000000000000027"},
        {"-1.25", "-0.005", "-1.255", "-1.245"},
        {"999.999", "0.001", "1000", "999.998"},
        {"0.00000000000000000001", "1", "1.00000000000000000001", "-0.99999999999999999999"},
    };
    for (const DecimalCase& c : cases) {
        EXPECT_EQ((number(c.a) + number(c.b)).text(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((number(c.a) - number(c.b)).text(), c.difference) << c.a << " - " << c.b;
    }
}

TEST(Decimal, WritesAtLeastTheAskedPlacesAndNoNegativeZero) {
    EXPECT_EQ(number("1.3").text(2), "1.30");
    EXPECT_EQ(number("0.001").text(2, ','), "0,001");
    // The sign is dropped along with the digits: a negative zero is written like any other zero.
    EXPECT_EQ(number("-0.000").text(2), "0.00");
    EXPECT_EQ(number("20").text(), "20");
    EXPECT_EQ((-number("0")).text(), "0");
}

TEST(Decimal, ScalesByPowersOfTwoAndRoundsHalfAwayFromZero) {
    EXPECT_EQ(number("1").times_power_of_two(-3).text(), "0.125");
    // 2^40 is 1099511627776, and 0.3 of it is 329853488332.8, with no rounding.
    EXPECT_EQ(number("-0.3").times_power_of_two(40).text(), "-329853488332.8");
    EXPECT_EQ(number("0.5").times_power_of_two(-70).times_power_of_two(70).text(), "0.5");
    // A tie: 0.0995 goes up to 0.100, whose trailing zeros are not written.
    EXPECT_EQ(number("0.0995").rounded(3).text(), "0.1");
    EXPECT_EQ(number("-0.0994").rounded(3).text(), "-0.099");
    EXPECT_EQ(number("0.0004").rounded(3).text(), "0");
    EXPECT_EQ(number("0.0005").rounded(3).text(), "0.001");
}

TEST(Decimal, RejectsWhatIsNotANumber) {
    // A point needs digits on both sides, and the comma that text can write is not accepted back.
    for (const std::string_view bad : {"", "-", "1.", ".5", "1,5", "1e5", "--1", "1.2.3", " 1"}) {
        EXPECT_FALSE(Decimal::parse(bad)) << '"' << bad << '"';
    }
}

} // namespace
} // namespace quibel::rechenweg
