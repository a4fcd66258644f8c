/*
 * Runs betrag_text from Amount to finished UTF-8 text, so rounding, grouping and placement are
 * checked together. The inputs are decimal literals, converted at compile time because
 * from_decimal is consteval, or raw bit patterns where a particular encoding matters, such as
 * negative zero, denormals, infinities and NaNs. The expectations start from the german() format,
 * and the last test swaps its pattern, signs and separators.
 */
#include <quibel/currency.hpp>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using quibel::Amount;
using quibel::betrag_text;
using quibel::Bits;
using quibel::CurrencyFormat;
using std::money_base;

struct Case {
    Amount amount;
    const char* expected;
};

TEST(BetragText, GermanFormat) {
    // 0.125 and -0.375 are exact in binary, so they hit the tie itself, and both move away from
    // zero. From a million up the seven-digit limit uses up the cents: 1234567.891 becomes
    // 1.234.568,00.
    const Case cases[] = {
        {Amount::from_decimal("1.80"), "1,80 €"},
        {Amount::from_decimal("-0.20"), "-0,20 €"},
        {Amount::from_decimal("3.30") - Amount{2} - Amount{1} - Amount::from_decimal("0.50"),
         "-0,20 €"},
        {Amount{}, "0,00 €"},
        {Amount{7}, "7,00 €"},
        {Amount::from_decimal("0.125"), "0,13 €"}, // exact tie
        {Amount::from_decimal("-0.375"), "-0,38 €"},
        {Amount::from_decimal("999.999"), "1.000,00 €"},
        {Amount::from_decimal("123456.789"), "123.456,80 €"},
        {Amount::from_decimal("1234567.891"), "1.234.568,00 €"},
        {Amount::from_decimal("1234567.5"), "1.234.568,00 €"},
        {Amount::from_decimal("-9999999.5"), "-10.000.000,00 €"},
        {Amount::from_decimal("100000000"), "100.000.000,00 €"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(betrag_text(c.amount, CurrencyFormat::german()), c.expected);
    }
}

TEST(BetragText, WhatRoundsToZeroHasNoSign) {
    // 0.004999 lies just under half a cent: its third decimal, 4, decides, and the nines behind it
    // are not looked at.
    const Amount tiny[] = {
        Amount::from_bits({0x8000, 0}), // -0
        Amount::from_decimal("0.004999"), Amount::from_decimal("-0.004999"),
        Amount::from_bits({0x0000, 1}), // the smallest denormals
        Amount::from_bits({0x8000, 1}),
    };
    for (const Amount amount : tiny) {
        EXPECT_EQ(betrag_text(amount, CurrencyFormat::german()), "0,00 €");
    }
}

TEST(BetragText, LargestAmountKeepsSevenDigitsAndGroupsAll) {
    // 1.18973149535723176502e4932, 4933 digits before the point.
    const std::string text =
        betrag_text(Amount::from_bits({0x7FFE, ~0ULL}), CurrencyFormat::german());
    // The seven kept digits are 1189731, and the 4 dropped after them rounds down. As 4933 is one
    // more than a multiple of three, the first group is a single digit.
    EXPECT_TRUE(text.starts_with("1.189.731.000.")) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with(".000.000,00 €"));
    // None of the seven kept digits is a zero, so counting nonzero digits counts exactly those.
    EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; }),
              7);
    // Behind the lone first digit stand 1644 groups of three, each with a dot before it; the
    // decimal point is a comma and does not count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 4932 / 3);
}

TEST(BetragText, NonFiniteIsAWordNotAnAmount) {
    // With all exponent bits set, the significand decides: bit 63 alone is an infinity, further
    // bits make a NaN, whose sign is not written. The last case has an ordinary exponent but bit
    // 63 clear, and must still be caught as not finite.
    const Case cases[] = {
        {Amount::from_bits({0x7FFF, 0x8000000000000000}), "INF"},
        {Amount::from_bits({0xFFFF, 0x8000000000000000}), "-INF"},
        {Amount::from_bits({0xFFFF, 0xC000000000000000}), "NAN"},
        {Amount::from_bits({0x7FFF, 0x8000000000000001}), "NAN"}, // signaling
        {Amount::from_bits({0x4000, 0x4000000000000000}), "NAN"}, // unnormal: not an x87 value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(betrag_text(c.amount, CurrencyFormat::german()), c.expected);
    }
}

// Forms that none of the generated locales has.
TEST(BetragText, PlacesWhateverPatternAndSignsItIsGiven) {
    // Replaces only the negative form, whose space falls back to the member's default blank;
    // amounts that round to zero would still show the german positive form.
    const auto format = [](money_base::pattern pattern, std::string sign, std::string closing) {
        CurrencyFormat f = CurrencyFormat::german();
        f.negative = {pattern, std::move(sign), std::move(closing)};
        return f;
    };
    const money_base::pattern value_space_sign_symbol{
        {money_base::value, money_base::space, money_base::sign, money_base::symbol}};
    const money_base::pattern symbol_value_sign_none{
        {money_base::symbol, money_base::value, money_base::sign, money_base::none}};
    const money_base::pattern sign_symbol_space_value{
        {money_base::sign, money_base::symbol, money_base::space, money_base::value}};
    const Amount debt = Amount::from_decimal("-1234.5");
    EXPECT_EQ(betrag_text(debt, format(value_space_sign_symbol, "-", "")), "1.234,50 -€");
    EXPECT_EQ(betrag_text(debt, format(symbol_value_sign_none, "\u2212", "")), "€1.234,50\u2212");
    // Brackets need both texts: "[" goes where the pattern has its sign field, "]" after the last
    // field.
    EXPECT_EQ(betrag_text(debt, format(sign_symbol_space_value, "[", "]")), "[€ 1.234,50]");

    CurrencyFormat plus_sign = CurrencyFormat::german();
    plus_sign.positive.sign = "+";
    EXPECT_EQ(betrag_text(Amount::from_decimal("1.80"), plus_sign), "+1,80 €");
    // Rounding to zero selects the positive form with everything in it, so a negative input shows
    // a plus here.
    EXPECT_EQ(betrag_text(Amount::from_decimal("-0.001"), plus_sign), "+0,00 €");

    CurrencyFormat arabic = CurrencyFormat::german();
    // Separators are strings, not single characters: each of these two takes two bytes in UTF-8.
    arabic.thousands_separator = "\u066C";
    arabic.decimal_point = "\u066B";
    EXPECT_EQ(betrag_text(Amount::from_decimal("1234567.5"), arabic),
              "1\u066C234\u066C568\u066B00 €");
    arabic.thousands_separator.clear();
    EXPECT_EQ(betrag_text(Amount::from_decimal("1234567.5"), arabic), "1234568\u066B00 €");
}

} // namespace
