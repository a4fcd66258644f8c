/*
 * Uses GetCurrencyFormatEx as the reference for windows_currency_format(). The parameterized test
 * gives both the same symbol, separators and orders, and compares their texts for all 64 pairs of
 * positive and negative order with every row of amounts. The remaining tests compare with literal
 * texts where this reference does not serve: groupings other than threes, a negative sign of the
 * user's own, and settings that fall back to German. All settings are passed in, so the user's
 * regional settings do not matter here.
 */
#include "windows_currency.hpp"

#include <quibel/currency.hpp>
#include <quibel/detail/wide_text.hpp>

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <windows.h>

namespace {

using quibel::Amount;
using quibel::betrag_text;
using quibel::CurrencyFormat;
using quibel::detail::windows_currency_format;
using quibel::detail::WindowsMoneySettings;

// Symbols and separators of several characters, outside ASCII and outside the BMP.
struct Settings {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const wchar_t* symbol;
    const wchar_t* decimal_separator;
    const wchar_t* thousands_separator;
    // One flag feeds both sides: "3;0" or "0" for the tested format, 3 or 0 for Windows.
    bool grouped;
    friend void PrintTo(const Settings& s, std::ostream* out) { *out << s.name; }
};

// The ungrouped row still has a separator, "..", which would show in the text if the grouping were
// ignored. Its symbol takes two UTF-16 units, so the conversion has to join a surrogate pair.
const Settings odd_settings[] = {
    {"euro", L"€", L",", L".", true},
    {"franc", L"CHF", L".", L"\u2019", true},
    {"rupee", L"\u20B9", L".", L",", true},
    {"krone", L"kr.", L",", L"\u00A0", true},
    {"ungrouped", L"\U0001F4B0", L"\u066B", L"..", false},
};

// Each amount with the number Windows is given for it: the amount's value, except where the
// amount text's own rules decide first (seven significant digits, no sign on a zero).
struct Row {
    Amount amount;
    // GetCurrencyFormatEx takes digits with an optional leading minus and a point as decimal mark,
    // whatever separators the settings name.
    const wchar_t* number;
};

// Where seven digits run out, the number is rounded beforehand: 12345678.9 keeps 1234568 and a
// filling zero, 12345680, whereas Windows would write all the digits it is given.
const Row rows[] = {
    {Amount::from_decimal("1.80"), L"1.80"},
    {Amount::from_decimal("-0.20"), L"-0.20"},
    {Amount::from_decimal("0.125"), L"0.125"}, // a tie: up
    {Amount::from_decimal("-1234.375"), L"-1234.375"},
    {Amount::from_decimal("1234.5"), L"1234.5"}, // a group
    {Amount::from_decimal("-98765.43"), L"-98765.43"},
    {Amount::from_decimal("1234567.891"), L"1234568"}, // seven digits at most
    {Amount::from_decimal("-12345678.9"), L"-12345680"},
    {Amount{}, L"0"},
    {-Amount{}, L"0"},
    {Amount::from_decimal("-0.004"), L"0"}, // a tiny debt is written as zero, without a sign
    {Amount::from_decimal("1.8") - Amount{1} - Amount::from_decimal("0.5") -
         Amount::from_decimal("0.2") - Amount::from_decimal("0.1"),
     L"0"},
};

std::string windows_text(const Settings& s, unsigned positive, unsigned negative,
                         const wchar_t* number) {
    // CURRENCYFMTW holds pointers to non-const text, so the strings are copied; the copies must
    // outlive the call below.
    std::wstring decimal = s.decimal_separator;
    std::wstring thousands = s.thousands_separator;
    std::wstring symbol = s.symbol;
    CURRENCYFMTW format{.NumDigits = 2,
                        .LeadingZero = 1,
                        .Grouping = s.grouped ? 3U : 0U,
                        .lpDecimalSep = decimal.data(),
                        .lpThousandSep = thousands.data(),
                        .NegativeOrder = negative,
                        .PositiveOrder = positive,
                        .lpCurrencySymbol = symbol.data()};
    std::array<wchar_t, 128> text{};
    // The flags must be 0 when a CURRENCYFMTW is passed. The struct has no field for the negative
    // sign, so that comes from the locale.
    const int length = GetCurrencyFormatEx(LOCALE_NAME_INVARIANT, 0, number, &format, text.data(),
                                           static_cast<int>(text.size()));
    if (length <= 0) {
        // Returned as text, a failure matches no amount and shows up in the comparison's message.
        return "GetCurrencyFormatEx failed";
    }
    return quibel::detail::utf8_of_wide({text.data(), static_cast<std::size_t>(length - 1)})
        .value_or("GetCurrencyFormatEx wrote no UTF-16");
}

class WindowsFormat : public testing::TestWithParam<Settings> {};

TEST_P(WindowsFormat, WritesWhatWindowsWritesInEveryPattern) {
    const Settings& s = GetParam();
    for (unsigned positive = 0; positive < 4; ++positive) {
        for (unsigned negative = 0; negative < 16; ++negative) {
            const CurrencyFormat format = windows_currency_format(
                {.symbol = s.symbol,
                 .decimal_separator = s.decimal_separator,
                 .thousands_separator = s.thousands_separator,
                 .grouping = s.grouped ? L"3;0" : L"0",
                 .negative_sign = L"-", // the invariant locale's, which GetCurrencyFormatEx uses
                 .positive_order = positive,
                 .negative_order = negative});
            for (const Row& row : rows) {
                const std::string expected = windows_text(s, positive, negative, row.number);
                // A mismatch does not stop the loops, so the trace tells which pair of orders it
                // belongs to.
                SCOPED_TRACE("positive " + std::to_string(positive) + ", negative " +
                             std::to_string(negative) + ": " + expected);
                EXPECT_EQ(betrag_text(row.amount, format), expected);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OddSymbolsAndSeparators, WindowsFormat, testing::ValuesIn(odd_settings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowsFormat, GroupingInAnyCountGroupsInThrees) {
    // Seven significant digits round this tie up to 1234568 before any grouping, hence the ".00"
    // in both expected texts.
    const Amount amount = Amount::from_decimal("1234567.5");
    // A first character from 1 to 9 is all that counts. Windows itself would write "3;2;0" as
    // 12,34,568; here it gives 1,234,568 like the others.
    for (const wchar_t* grouping : {L"3;0", L"3", L"3;2;0", L"4;0"}) {
        const CurrencyFormat format =
            windows_currency_format({L"$", L".", L",", grouping, L"-", 0, 1});
        EXPECT_EQ(betrag_text(amount, format), "$1,234,568.00");
    }
    for (const wchar_t* grouping : {L"0", L"0;0", L""}) {
        const CurrencyFormat format =
            windows_currency_format({L"$", L".", L",", grouping, L"-", 0, 1});
        EXPECT_EQ(betrag_text(amount, format), "$1234568.00");
    }
}

TEST(WindowsFormat, TheUsersNegativeSignStandsWhereThePatternPutsIt) {
    const Amount debt = Amount::from_decimal("-1.5");
    // Order 8 is sign, value, space, symbol, and U+2212 goes into the sign field. Order 3 puts the
    // sign last, where the empty setting is replaced by "-".
    EXPECT_EQ(
        betrag_text(debt, windows_currency_format({L"€", L",", L".", L"3;0", L"\u2212", 0, 8})),
        "\u22121,50 €");
    EXPECT_EQ(betrag_text(debt, windows_currency_format({L"€", L",", L".", L"3;0", L"", 0, 3})),
              "€1,50-");
}

TEST(WindowsFormat, UnusableSettingsGiveTheGermanFormat) {
    const WindowsMoneySettings usable{L"$", L".", L",", L"3;0", L"-", 0, 1};
    // Breaks one field of a usable copy, so a case can fall back for that one reason alone.
    auto unusable = [&usable](auto change) {
        WindowsMoneySettings s = usable;
        change(s);
        return s;
    };
    // 4 and 16 lie just past the pattern tables. 0xD800 and 0xDC00 are halves of a surrogate pair
    // and have no UTF-8 form alone; the separator is converted because "3;0" asks for grouping.
    const WindowsMoneySettings cases[] = {
        unusable([](WindowsMoneySettings& s) { s.positive_order = 4; }),
        unusable([](WindowsMoneySettings& s) { s.negative_order = 16; }),
        unusable([](WindowsMoneySettings& s) { s.decimal_separator.clear(); }),
        unusable([](WindowsMoneySettings& s) { s.symbol = std::wstring(1, wchar_t(0xD800)); }),
        unusable([](WindowsMoneySettings& s) {
            s.thousands_separator = std::wstring(1, wchar_t(0xDC00));
        }),
    };
    const Amount debt = Amount::from_decimal("-1234.5");
    // Shows that the unchanged settings do work, so the German text below comes from the changed
    // field. The two texts differ in symbol, its place and both separators.
    EXPECT_EQ(betrag_text(debt, windows_currency_format(usable)), "-$1,234.50");
    for (const WindowsMoneySettings& s : cases) {
        EXPECT_EQ(betrag_text(debt, windows_currency_format(s)), "-1.234,50 €");
    }
}

} // namespace
