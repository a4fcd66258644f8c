/*
 * Checks the exact decimal text of Amount from three independent sides: against digits written out
 * by hand, against a plain big-integer calculation, and by reading the text back into bits. Both
 * comparisons over many values mix chosen edge patterns with random ones. The generators have
 * fixed seeds and are reduced with % alone, not with library distributions, so each run sees the
 * same values on every standard library. Patterns that are not finite must throw instead.
 */
#include "amount_test_support.hpp"
#include "amount_test_values.hpp"

#include <quibel/amount.hpp>
#include <quibel/detail/big_unsigned.hpp>

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quibel {
namespace {

using namespace test;

struct ExpansionCase {
    Bits bits;
    std::string_view expected; // the exact value, written out
};

void PrintTo(const ExpansionCase& c, std::ostream* os) {
    PrintTo(c.bits, os);
}

class ExactDecimalCases : public testing::TestWithParam<ExpansionCase> {};

// The point is written only when decimals follow, so whole numbers come out as "20"; the result is
// also text that decimal_to_float can read.
std::string written(const DecimalExpansion& e) {
    return (e.negative ? "-" : "") + e.integer_digits +
           (e.fraction_digits.empty() ? "" : "." + e.fraction_digits);
}

TEST_P(ExactDecimalCases, WritesTheExactValue) {
    EXPECT_EQ(written(Amount::from_bits(GetParam().bits).exact_decimal()), GetParam().expected);
}

// The number of decimals follows from the lowest set bit: 0x3FFC gives 16380 - 16383 - 63 = -66
// and the significand is odd, so 0.2 has 66 of them. Around 2^64 the path changes: 0x403E gives
// exponent 0 and is written from the 64-bit word, 0x403F gives 1 and goes through big integers.
// Minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactDecimalCases,
    testing::Values(
        ExpansionCase{{0x3FFC, 0xCCCCCCCCCCCCCCCD},
                      "0.200000000000000000002710505431213761085018632002174854278564453125"},
        ExpansionCase{{0x3FFF, 0xE666666666666666},
                      "1.79999999999999999995663191310057982263970188796520233154296875"},
        ExpansionCase{
            {0x3FF5, 0x83126E978D4FDF3B},
            "0.0009999999999999999999584953855845392833856521974666975438594818115234375"},
        ExpansionCase{{0xBFBE, 0xE000000000000000},
                      "-0.0000000000000000000474338450462408189878260600380599498748779296875"},
        ExpansionCase{{0x3FFF, top | 1},
                      "1.000000000000000000108420217248550443400745280086994171142578125"},
        ExpansionCase{{0x3FFE, top}, "0.5"}, ExpansionCase{one, "1"},
        ExpansionCase{minus_one, "-1"}, ExpansionCase{{0x4003, 0xA000000000000000}, "20"},
        ExpansionCase{{0xC01E, 0x8000000000000000}, "-2147483648"},
        ExpansionCase{{0x403E, top}, "9223372036854775808"},
        ExpansionCase{{0x403E, ~std::uint64_t{0}}, "18446744073709551615"},
        ExpansionCase{{0x403F, top}, "18446744073709551616"},
        ExpansionCase{{0x4040, 0xC000000000000000}, "55340232221128654848"},
        ExpansionCase{plus_zero, "0"}, ExpansionCase{minus_zero, "0"}));

TEST(ExactDecimal, ReachesTheEndsOfTheRange) {
    const DecimalExpansion smallest = Amount::from_bits(smallest_denormal).exact_decimal();
    EXPECT_EQ(smallest.integer_digits, "0");
    ASSERT_EQ(smallest.fraction_digits.size(), 16445u); // 2^-16445 = 5^16445 / 10^16445
    // 5^16445 has 11495 digits, which leaves 16445 - 11495 = 4950 leading zeros. The size is
    // asserted first because substr throws when it starts past the end.
    EXPECT_EQ(smallest.fraction_digits.find_first_not_of('0'), 4950u);
    EXPECT_EQ(smallest.fraction_digits.substr(4950, 24), "364519953188247460252840");
    EXPECT_TRUE(smallest.fraction_digits.ends_with("766845703125"));

    const DecimalExpansion largest = Amount::from_bits(largest_finite).exact_decimal();
    // The value is (2^64 - 1) * 2^16320, just below 2^16384, hence 4933 digits.
    ASSERT_EQ(largest.integer_digits.size(), 4933u);
    EXPECT_TRUE(largest.integer_digits.starts_with("118973149535723176502126"));
    EXPECT_TRUE(largest.integer_digits.ends_with("811989770240"));
    EXPECT_TRUE(largest.fraction_digits.empty());
}

// The exact value by big-integer arithmetic alone: significand * 2^exponent, and below one
// significand * 5^-exponent / 10^-exponent.
std::string big_integer_text(Bits bits) {
    // The pattern must be finite: unpack_finite does not check, and an infinity would come out as
    // a number.
    const detail::Unpacked value = detail::unpack_finite(detail::decode<x87_extended>(bits));
    const std::int32_t exponent = value.exponent - x87_extended.bias() - 63;
    detail::BigUnsigned scaled{value.significand};
    std::size_t decimals = 0;
    if (exponent >= 0) {
        scaled.shift_left(exponent);
    } else {
        scaled.multiply_by_power(5, -exponent);
        decimals = static_cast<std::size_t>(-exponent);
    }
    std::string digits = scaled.decimal_digits();
    // Leaves at least one digit before the point. For 0.5 the exponent is -64 and the product 5 *
    // 10^63 has 64 digits, as many as there are decimals, so one zero goes in front.
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    // The fraction is copied out before digits is cut down to the whole part.
    std::string fraction = digits.substr(digits.size() - decimals);
    fraction.erase(fraction.find_last_not_of('0') + 1); // all zeros: npos + 1 erases all
    digits.resize(digits.size() - decimals);
    return (value.negative && value.significand != 0 ? "-" : "") + digits +
           (fraction.empty() ? "" : "." + fraction);
}

// Fractions of up to 128 significant bits and integers below 2^64 take a fixed-point path; the
// rest big integers. Both sides of each limit, and random values whose fraction widths spread
// across it, digit for digit.
TEST(ExactDecimal, AgreesWithBigIntegerArithmeticAcrossTheFixedPointLimits) {
    // The fixed point ends at 2^-128, and 0x3FBE puts the lowest significand bit exactly there:
    // 16318 - 16383 - 63 = -128. An odd significand one exponent lower no longer fits.
    std::vector<Bits> values{
        {0x3FBE, top | 1},           // 2^-65 + 2^-128: the widest fraction the fixed point takes
        {0x3FBD, top | 1},           // one bit wider
        {0x3FBE, ~std::uint64_t{0}}, // 64 significant bits ending at 2^-128
        {0x3FBD, ~std::uint64_t{0}}, // ending at 2^-129
        {0x3F7F, top},               // 2^-128 alone
        {0x3F7E, top},               // 2^-129 alone
        {0x3FFE, ~std::uint64_t{0}}, // just below one
        {0x403D, ~std::uint64_t{0}}, // 2^63 - 1/2: the largest whole part with a fraction
        {0xC03E, ~std::uint64_t{0}}, // -(2^64 - 1)
        largest_denormal,
        pseudo_denormal,
        minus_smallest_denormal};
    std::mt19937_64 random{20261223};
    for (int i = 0; i < 2000; ++i) {
        // Magnitudes from 2^-255 to 2^66; low bits cleared so that short fractions sit far down
        // too.
        const auto exponent = static_cast<std::uint16_t>(0x3FFF - 255 + random() % 321);
        const auto sign = static_cast<std::uint16_t>(random() % 2 == 0 ? 0 : 0x8000);
        // With a nonzero exponent the integer bit has to be set; without it the pattern is an
        // unnormal and exact_decimal throws.
        const std::uint64_t significand = random() | top;
        // The shift is at most 63, so the integer bit survives the mask; at 63 only a power of two
        // is left.
        const std::uint64_t kept = ~std::uint64_t{0} << random() % 64;
        values.push_back({static_cast<std::uint16_t>(sign | exponent), significand & kept});
    }
    for (const Bits bits : values) {
        EXPECT_EQ(written(Amount::from_bits(bits).exact_decimal()), big_integer_text(bits))
            << testing::PrintToString(bits);
    }
}

// The exact expansion needs no rounding to read back: a cross-check of the two conversions.
TEST(ExactDecimal, ReadsBackAsTheSameValue) {
    std::mt19937_64 random{20261222};
    // Normal values only, both ends of the range among them, because decimal_to_float gives no
    // result for anything smaller.
    std::vector<Bits> values{smallest_normal, largest_finite, {0xFFFE, top | 1}, minus_one};
    for (int i = 0; i < 1000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(0x3FFF - 200 + random() % 400);
        const auto sign = static_cast<std::uint16_t>(random() % 2 == 0 ? 0 : 0x8000);
        values.push_back({static_cast<std::uint16_t>(sign | exponent), random() | top});
    }
    for (const Bits bits : values) {
        const std::string text = written(Amount::from_bits(bits).exact_decimal());
        const std::optional<Bits> read_back = detail::decimal_to_float<x87_extended>(text);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(read_back.has_value()) << text;
        // Compares the stored patterns, not the numbers, so sign, exponent and every significand
        // bit must match.
        EXPECT_EQ(*read_back, bits) << text;
    }
}

TEST(ExactDecimal, RefusesValuesThatAreNotFinite) {
    // Covers each class other than finite: infinities and NaNs have the highest exponent field,
    // and the unsupported patterns have a nonzero field without the integer bit.
    for (const Bits bits : {plus_infinity, minus_infinity, quiet_nan, signaling_nan, unnormal,
                            pseudo_infinity, pseudo_nan}) {
        EXPECT_FALSE(Amount::from_bits(bits).is_finite());
        EXPECT_THROW((void)Amount::from_bits(bits).exact_decimal(), std::domain_error);
    }
}

} // namespace
} // namespace quibel
