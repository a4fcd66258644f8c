/*
 * Checks how a monetary facet becomes a CurrencyFormat, with a made-up wide facet in place of an
 * installed locale. A test changes the facet's public fields, text_of puts it into a copy of the
 * classic locale and reads it back, and the text written for one fixed debt is compared. Where the
 * read gives nothing the German format stands in; its dots, comma and trailing euro sign differ
 * from the made-up texts, so a fallback cannot pass for a read.
 */
#include "currency_utf8.hpp"

#include <quibel/currency.hpp>
#include <quibel/locale_currency.hpp>

#include <climits>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

using quibel::Amount;
using quibel::betrag_text;
using quibel::CurrencyFormat;

// A locale's money facts made up by the test, unlike the German ones so a fallback shows.
class MadeUpMoneypunct : public std::moneypunct<wchar_t, false> {
public:
    MadeUpMoneypunct()
        : moneypunct(1) {} // owned by the test, not by the locales that use it

    std::wstring currency = L"¤";
    wchar_t decimal = L'.';
    wchar_t separator = L'\'';
    std::string groups = "\3";
    std::wstring plus;
    std::wstring minus = L"-";
    pattern positive_form{{sign, symbol, space, value}};
    pattern negative_form{{sign, symbol, space, value}};
    bool unreadable = false;

protected:
    string_type do_curr_symbol() const override {
        if (unreadable) {
            throw std::runtime_error("unreadable");
        }
        return currency;
    }
    char_type do_decimal_point() const override { return decimal; }
    char_type do_thousands_sep() const override { return separator; }
    std::string do_grouping() const override { return groups; }
    string_type do_positive_sign() const override { return plus; }
    string_type do_negative_sign() const override { return minus; }
    pattern do_pos_format() const override { return positive_form; }
    pattern do_neg_format() const override { return negative_form; }
};

// A code unit beyond U+10FFFF where wchar_t is UTF-32; UTF-16 has none, so a lone surrogate there.
constexpr wchar_t not_unicode(std::uint32_t beyond) {
    return static_cast<wchar_t>(sizeof(wchar_t) == 4 ? beyond : 0xDC00);
}

// What a reader makes of a locale: its facet's format, or the German one.
CurrencyFormat format_of(const std::locale& locale) {
    return quibel::detail::read_currency_format(locale).value_or(CurrencyFormat::german());
}

// The locale only refers to the facet, so a test may change a field and call again: each call
// builds a new locale and reads the facet afresh.
std::string text_of(MadeUpMoneypunct& facet, Amount amount) {
    return betrag_text(amount, format_of(std::locale(std::locale::classic(), &facet)));
}

// The text keeps seven significant digits: 1234567.5 uses them all before the decimal point and
// comes out as 1234568 with two zeros.
const Amount debt = Amount::from_decimal("-1234567.5");

TEST(CurrencyFacet, ReadsTheFacetItIsGiven) {
    MadeUpMoneypunct facet;
    EXPECT_EQ(text_of(facet, debt), "-¤ 1'234'568.00");
    // The reader splits this sign: "(" goes to the sign field, here the first, and ")" behind the
    // last field.
    facet.minus = L"()";
    EXPECT_EQ(text_of(facet, debt), "(¤ 1'234'568.00)");
    facet.minus = L"";
    EXPECT_EQ(text_of(facet, debt), "-¤ 1'234'568.00") << "a debt must not read as credit";
}

TEST(CurrencyFacet, WritesEveryCharacterAsUtf8) {
    MadeUpMoneypunct facet;
    facet.currency = L"€\U0001F4B6";
    facet.decimal = L'\u066B';
    // The highest code point that one wchar_t holds.
    const bool utf32 = sizeof(wchar_t) == 4;
    facet.separator = static_cast<wchar_t>(utf32 ? 0x10FFFF : 0xFFFF);
    const std::string separator = utf32 ? "\U0010FFFF" : "\uFFFF";
    // Three bytes in UTF-8 (E2 88 92): the reader must keep the continuation bytes with the first
    // one, or they would land behind the amount.
    facet.minus = L"\u2212";
    const std::string text = text_of(facet, debt);
    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_EQ(text, "\u2212€\U0001F4B6 1" + separator + "234" + separator + "568\u066B00");
}

TEST(CurrencyFacet, NoGroupingMeansNoSeparator) {
    MadeUpMoneypunct facet;
    // Minus one is below zero where char is signed and equals CHAR_MAX where it is unsigned, so it
    // means no grouping either way.
    for (const std::string& groups : {std::string(), std::string(1, '\0'), std::string(1, CHAR_MAX),
                                      std::string(1, static_cast<char>(-1))}) {
        facet.groups = groups;
        EXPECT_EQ(text_of(facet, debt), "-¤ 1234568.00");
    }
    facet.groups = "\3";
    facet.separator = L'\0';
    EXPECT_EQ(text_of(facet, debt), "-¤ 1234568.00");
    facet.separator = L' ';
    facet.groups = "\2\1"; // still in threes
    EXPECT_EQ(text_of(facet, debt), "-¤ 1 234 568.00");
}

TEST(CurrencyFacet, WithoutAUsableFormatFallsBackToGerman) {
    using std::money_base;
    const std::function<void(MadeUpMoneypunct&)> spoilers[] = {
        [](MadeUpMoneypunct& f) { f.currency.clear(); },
        [](MadeUpMoneypunct& f) { f.decimal = L'\0'; },
        // Not Unicode: a conversion that went wrong.
        [](MadeUpMoneypunct& f) {
            f.currency = {L'¤', static_cast<wchar_t>(0xD800)};
        },
        [](MadeUpMoneypunct& f) { f.decimal = not_unicode(0x110000); },
        [](MadeUpMoneypunct& f) { f.separator = static_cast<wchar_t>(0xDFFF); },
        [](MadeUpMoneypunct& f) { f.plus = {not_unicode(0xFFFFFFFF)}; },
        [](MadeUpMoneypunct& f) {
            f.minus = {L'-', not_unicode(0x7FFFFFFF)};
        },
        [](MadeUpMoneypunct& f) {
            f.negative_form = {
                {money_base::value, money_base::value, money_base::symbol, money_base::sign}};
        },
        [](MadeUpMoneypunct& f) {
            f.positive_form = {
                {money_base::none, money_base::none, money_base::none, money_base::none}};
        },
        [](MadeUpMoneypunct& f) {
            // 9 is no part of money_base and counts as nothing, which leaves the pattern without
            // its space or none.
            f.negative_form = {{money_base::sign, money_base::value, money_base::symbol, 9}};
        },
    };
    for (const auto& spoil : spoilers) {
        // A fresh facet each time, so that each spoiler has to cause the fallback on its own.
        MadeUpMoneypunct facet;
        spoil(facet);
        EXPECT_EQ(text_of(facet, debt), "-1.234.568,00 €");
    }
}

TEST(CurrencyFacet, AFacetThatThrowsGivesGerman) {
    MadeUpMoneypunct facet;
    const std::locale locale(std::locale::classic(), &facet); // installing reads it once
    // Set only now, so that the exception comes out of the read, which turns it into no format,
    // and not out of building the locale.
    facet.unreadable = true;
    EXPECT_EQ(betrag_text(debt, format_of(locale)), "-1.234.568,00 €");
}

} // namespace
