/*
 * Pins Amount to known bit patterns: decimal texts and integers go in, and the resulting sign,
 * exponent and significand are compared exactly, with no tolerance. Tables of text and expected
 * bits feed one parameterised test through parse, which reports a refused text as an empty
 * optional. The same conversions are also checked in static_assert, where a refused text must stop
 * compilation instead. The last test combines converted constants by subtraction and follows their
 * rounding errors into the result.
 */
#include "amount_test_support.hpp"
#include "amount_test_values.hpp"

#include <quibel/amount.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace quibel {
namespace {

using test::top;

// The run-time face of from_decimal, so that tables can hold texts.
std::optional<Amount> parse(std::string_view text) {
    // A refused text comes back as an empty optional rather than an error, so callers must test
    // the result before dereferencing it unless the text is known to be good.
    const std::optional<Bits> bits = detail::decimal_to_float<x87_extended>(text);
    return bits ? std::optional<Amount>{Amount::from_bits(*bits)} : std::nullopt;
}

// The text is a view and owns nothing; the tables below fill it from string literals, which
// outlive the tests. In expected, bit 15 of the first word is the sign and the rest the exponent
// biased by 0x3FFF, while the significand shows its leading 1 explicitly: 1.80 is
// 0xE666666666666666 / 2^63 with exponent 0x3FFF.
struct DecimalCase {
    std::string_view text;
    Bits expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecimalCase. A failing case is then named by its text.
void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FromDecimalCases : public testing::TestWithParam<DecimalCase> {};

TEST_P(FromDecimalCases, GivesTheNearestExtendedValue) {
    const std::optional<Amount> amount = parse(GetParam().text);
    // Stops the test here on a refused text, since the next line dereferences the optional.
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(amount->bits(), GetParam().expected);
}

// Most of these have no finite binary form, and they round both ways. 1.80 ends in ...666 and the
// cut tail is under half a unit, so it rounds down; 0.2 is 1.6 * 2^-3, its digits are ...CCC and
// the tail is over half, so the last digit becomes D.
INSTANTIATE_TEST_SUITE_P(MachineConstants, FromDecimalCases,
                         testing::Values(DecimalCase{"1.80", {0x3FFF, 0xE666666666666666}},
                                         DecimalCase{"3.30", {0x4000, 0xD333333333333333}},
                                         DecimalCase{"4.70", {0x4001, 0x9666666666666666}},
                                         DecimalCase{"6.10", {0x4001, 0xC333333333333333}},
                                         DecimalCase{"7.40", {0x4001, 0xECCCCCCCCCCCCCCD}},
                                         DecimalCase{"0.2", {0x3FFC, 0xCCCCCCCCCCCCCCCD}},
                                         DecimalCase{"0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
                                         DecimalCase{"0.09", {0x3FFB, 0xB851EB851EB851EC}},
                                         DecimalCase{"0.001", {0x3FF5, 0x83126E978D4FDF3B}},
                                         DecimalCase{"1", test::one}, DecimalCase{"2", test::two},
                                         DecimalCase{"0.5", {0x3FFE, top}},
                                         DecimalCase{"0", test::plus_zero}));

// The sign must survive even on zero, and leading or trailing zeros must not change the bits.
// 18446744073709551615 is 2^64 - 1, which fills all 64 significand bits and is still exact.
INSTANTIATE_TEST_SUITE_P(
    SignsAndSpellings, FromDecimalCases,
    testing::Values(DecimalCase{"-0.2", {0xBFFC, 0xCCCCCCCCCCCCCCCD}},
                    DecimalCase{"+1.80", {0x3FFF, 0xE666666666666666}},
                    DecimalCase{"001.800000", {0x3FFF, 0xE666666666666666}},
                    DecimalCase{"-0", test::minus_zero}, DecimalCase{"0.000", test::plus_zero},
                    DecimalCase{"18446744073709551615", {0x403E, ~std::uint64_t{0}}},
                    // 2^64 + 1 lies just above the tie between 2^64 and 2^64 + 2
                    DecimalCase{"18446744073709551617", {0x403F, top}}));

// Decimal texts exactly halfway between two neighbours, and one digit off the tie.
INSTANTIATE_TEST_SUITE_P(
    Ties, FromDecimalCases,
    testing::Values(
        // 1 + 2^-64: halfway between 1 and 1 + 2^-63, rounds to the even 1
        DecimalCase{"1.0000000000000000000542101086242752217003726400434970855712890625",
                    test::one},
        // 1 + 3 * 2^-64: halfway between an odd and an even significand, rounds up to even
        DecimalCase{"1.0000000000000000001626303258728256651011179201304912567138671875",
                    {0x3FFF, top | 2}},
        DecimalCase{"1.00000000000000000005421010862427522170037264004349708557128906250001",
                    {0x3FFF, top | 1}},
        DecimalCase{"1.0000000000000000000542101086242752217003726400434970855712890624999",
                    test::one},
        DecimalCase{"-1.0000000000000000000542101086242752217003726400434970855712890625",
                    test::minus_one},
        // 2^64 + 1 and 2^64 + 3: integer ties
        DecimalCase{"18446744073709551617", {0x403F, top}},
        DecimalCase{"18446744073709551619", {0x403F, top | 2}}));

TEST(FromDecimal, IsACompileTimeConstant) {
    constexpr Amount fare_a = Amount::from_decimal("1.80");
    static_assert(fare_a.bits() == Bits{0x3FFF, 0xE666666666666666});
    static_assert(Amount::from_decimal("0.001").bits() == Bits{0x3FF5, 0x83126E978D4FDF3B});
    static_assert(Amount::from_decimal("-0.2") == -Amount::from_decimal("0.2"));
    SUCCEED();
}

// A refused text makes from_decimal no constant expression, so the template argument is invalid
// and the concept is false instead of the build failing. The text travels inside a type because it
// must itself be a constant here.
template <class Text>
concept compiles_as_amount = requires {
    typename std::integral_constant<std::uint64_t,
                                    Amount::from_decimal(Text{}()).bits().significand>;
};
// The lambda captures nothing, so its type can be default-constructed and called during constant
// evaluation to give the text back.
#define QUIBEL_COMPILES_AS_AMOUNT(text)                                                            \
    compiles_as_amount<decltype([] { return std::string_view{text}; })>

TEST(FromDecimal, MalformedTextFailsToCompile) {
    // The control case: were the concept false for every text, the three refusals below would hold
    // without proving anything.
    static_assert(QUIBEL_COMPILES_AS_AMOUNT("0.09"));
    static_assert(!QUIBEL_COMPILES_AS_AMOUNT("1,80"));
    static_assert(!QUIBEL_COMPILES_AS_AMOUNT(""));
    static_assert(!QUIBEL_COMPILES_AS_AMOUNT("1e9999"));
    SUCCEED();
}

TEST(FromDecimal, RejectsMalformedText) {
    // Digits are required on both sides of a point, and exponents, spaces and second signs are
    // refused. The last entry gives its length explicitly so that the NUL belongs to the text;
    // without the length the view would end before it and read as a valid "1".
    constexpr std::array<std::string_view, 17> malformed{"",
                                                         "-",
                                                         "+",
                                                         ".",
                                                         "1.",
                                                         ".5",
                                                         "1,80",
                                                         "1e3",
                                                         " 1",
                                                         "1 ",
                                                         "--1",
                                                         "+-1",
                                                         "0x10",
                                                         "1.2.3",
                                                         "1.-2",
                                                         "€1",
                                                         std::string_view{"1\0", 2}};
    for (const std::string_view text : malformed) {
        EXPECT_FALSE(parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(FromDecimal, RejectsValuesOutsideTheNormalRange) {
    const std::string beyond_largest = "1" + std::string(4933, '0');
    // This is 10^-4941, which the 80-bit format could still hold as a denormal; it is refused all
    // the same, because only zero and normal values are accepted.
    const std::string below_smallest = "0." + std::string(4940, '0') + "1";
    EXPECT_FALSE(parse(beyond_largest).has_value());
    EXPECT_FALSE(parse(below_smallest).has_value());
    // 4932 nines lie just under 10^4932, below the largest finite value of about 1.19 * 10^4932,
    // whereas 10^4933 above is beyond it.
    EXPECT_TRUE(parse(std::string(4932, '9')).has_value());
}

// The digits are read into a big integer of fixed capacity: a longer text is refused whole, and
// the longest one it takes still rounds exactly (1 + 10^-(limit-1) is 1).
TEST(FromDecimal, RefusesTextsLongerThanItsDigitLimit) {
    constexpr std::size_t limit = detail::BigUnsigned::max_text_digits;
    EXPECT_FALSE(parse(std::string(limit + 1, '1')).has_value());
    // The value is zero, yet the text has limit + 1 digits: length decides, and zeros count
    // towards it.
    EXPECT_FALSE(parse("0." + std::string(limit, '0')).has_value());
    // One digit, limit - 2 zeros and a final 1 make exactly limit digits; the point is not
    // counted.
    const std::string longest = "1." + std::string(limit - 2, '0') + "1";
    ASSERT_TRUE(parse(longest).has_value());
    EXPECT_EQ(parse(longest)->bits(), test::one);
}

TEST(AmountFromInteger, IsExactForEveryInt32) {
    // The minimum has no positive counterpart in 32 bits, so a conversion that negated it as an
    // int32 would overflow.
    constexpr std::array<std::int32_t, 9> wholes{0,
                                                 1,
                                                 -1,
                                                 2,
                                                 20,
                                                 1 << 30,
                                                 1234567,
                                                 std::numeric_limits<std::int32_t>::max(),
                                                 std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t whole : wholes) {
        const std::optional<Amount> expected = parse(std::to_string(whole));
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(Amount(whole).bits(), expected->bits()) << whole;
    }
    static_assert(Amount(-1).bits() == test::minus_one);
    static_assert(Amount().bits() == test::plus_zero);
}

// Zone A paid with 1 €, 0,50 €, 0,20 € and 0,10 €, one subtraction at a time.
TEST(AmountArithmetic, ExactCoinsForZoneALeaveATinyNegative) {
    // 0xE000000000000000 is 1.75 * 2^63 and the exponent field 0x3FBE means 2^-65, so the value is
    // -1.75 * 2^-65 = -7 * 2^-67.
    constexpr Bits minus_7_times_2_to_minus_67{0xBFBE, 0xE000000000000000};
    // Each subtraction is exact, so the residue comes wholly from rounding the constants. In units
    // of 2^-67, 1.80 is stored 6.4 too low, 0.2 is 0.4 too high and 0.1 is 0.2 too high, while 1
    // and 0.5 are exact: 6.4 + 0.4 + 0.2 = 7.
    constexpr Amount at_compile_time = Amount::from_decimal("1.80") - Amount(1) -
                                       Amount::from_decimal("0.5") - Amount::from_decimal("0.2") -
                                       Amount::from_decimal("0.1");
    static_assert(at_compile_time.bits() == minus_7_times_2_to_minus_67);

    // Repeats the sum at run time through -=, which has to reach the same bits as the constant
    // evaluation.
    Amount rest = *parse("1.80");
    for (const std::string_view coin : {"1", "0.5", "0.2", "0.1"}) {
        rest -= *parse(coin);
    }
    EXPECT_EQ(rest.bits(), minus_7_times_2_to_minus_67);
    // 7 * 2^-67 equals 7 * 5^67 / 10^67, so the full expansion has exactly 67 decimal places and
    // nothing is rounded away.
    EXPECT_EQ(
        rest.exact_decimal(),
        (DecimalExpansion{true, "0",
                          "0000000000000000000474338450462408189878260600380599498748779296875"}));
    EXPECT_LT(rest, Amount());
}

} // namespace
} // namespace quibel
