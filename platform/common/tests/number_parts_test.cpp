/*
 * Feeds currency_format_from_parts with part lists as Intl.NumberFormat gives them and checks the
 * format by writing amounts with it. The parameterized suite takes a positive and a negative
 * sample per language and expects betrag_text to reproduce both texts, marks and blanks included.
 * The last test pairs a good sample with unusable or unlike ones and expects a refusal in either
 * order.
 */
#include <quibel/currency.hpp>
#include <quibel/detail/number_parts.hpp>

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quibel::Amount;
using quibel::betrag_text;
using quibel::detail::currency_format_from_parts;
using quibel::detail::NumberPart;
using Parts = std::vector<NumberPart>;

const NumberPart minus{"minusSign", "-"};
NumberPart literal(std::string text) {
    return {"literal", std::move(text)};
}
NumberPart currency(std::string symbol) {
    return {"currency", std::move(symbol)};
}

// 4321.50 as formatToParts writes it: the pieces before the digits, the digits with the
// separators, the pieces after them.
Parts amount_parts(Parts before, std::string group, std::string decimal, const Parts& after) {
    Parts parts = std::move(before);
    parts.insert(parts.end(), {{"integer", "4"},
                               {"group", std::move(group)},
                               {"integer", "321"},
                               {"decimal", std::move(decimal)},
                               {"fraction", "50"}});
    parts.insert(parts.end(), after.begin(), after.end());
    return parts;
}

// What Intl.NumberFormat gives for 4321.50 and -4321.50, and what it writes for them.
struct IntlCase {
    std::string_view language;
    Parts positive;
    Parts negative;
    std::string_view positive_text;
    std::string_view negative_text;
};

// gtest calls this to print the parameter, so a failure shows the language instead of the whole
// case.
void PrintTo(const IntlCase& c, std::ostream* os) {
    *os << c.language;
}

class IntlParts : public testing::TestWithParam<IntlCase> {};

TEST_P(IntlParts, WriteAmountsAsIntlDoes) {
    const auto format = currency_format_from_parts(GetParam().positive, GetParam().negative);
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(betrag_text(Amount::from_decimal("4321.5"), *format), GetParam().positive_text);
    EXPECT_EQ(betrag_text(Amount::from_decimal("-4321.5"), *format), GetParam().negative_text);
    // -0.004 rounds to zero, and a zero must not keep the minus sign or the negative form.
    EXPECT_EQ(betrag_text(Amount::from_decimal("-0.004"), *format),
              betrag_text(Amount::from_decimal("0"), *format));
}

const std::string nbsp = "\u00a0";
const std::string rlm = "\u200f";
const std::string lrm = "\u200e";

// The languages differ in where the texts land. de-CH has a gap only when positive, so the two
// forms need separate patterns. In nl-NL the blank before the minus joins the sign, giving symbol,
// sign, value. he-IL and ar-EG start with direction marks that become sign text even for a
// positive amount, and ar-EG also ends with a mark, which becomes the closing text.
INSTANTIATE_TEST_SUITE_P(
    Languages, IntlParts,
    testing::Values(
        IntlCase{"de-DE", amount_parts({}, ".", ",", {literal(nbsp), currency("€")}),
                 amount_parts({minus}, ".", ",", {literal(nbsp), currency("€")}), "4.321,50\u00a0€",
                 "-4.321,50\u00a0€"},
        IntlCase{"en-US", amount_parts({currency("$")}, ",", ".", {}),
                 amount_parts({minus, currency("$")}, ",", ".", {}), "$4,321.50", "-$4,321.50"},
        IntlCase{"de-CH", amount_parts({currency("CHF"), literal(nbsp)}, "'", ".", {}),
                 amount_parts({currency("CHF"), minus}, "'", ".", {}), "CHF\u00a04'321.50",
                 "CHF-4'321.50"},
        IntlCase{"fr-CH", amount_parts({}, "\u202f", ".", {literal(nbsp), currency("CHF")}),
                 amount_parts({minus}, "\u202f", ".", {literal(nbsp), currency("CHF")}),
                 "4\u202f321.50\u00a0CHF", "-4\u202f321.50\u00a0CHF"},
        IntlCase{"nl-NL", amount_parts({currency("€"), literal(nbsp)}, ".", ",", {}),
                 amount_parts({currency("€"), literal(nbsp), minus}, ".", ",", {}),
                 "€\u00a04.321,50", "€\u00a0-4.321,50"},
        IntlCase{"he-IL",
                 amount_parts({literal(rlm)}, ",", ".", {literal(nbsp + rlm), currency("₪")}),
                 amount_parts({literal(rlm + lrm), minus}, ",", ".",
                              {literal(nbsp + rlm), currency("₪")}),
                 "\u200f4,321.50\u00a0\u200f₪", "\u200f\u200e-4,321.50\u00a0\u200f₪"},
        IntlCase{
            "ar-EG",
            amount_parts({literal(rlm)}, ",", ".", {literal(nbsp), currency("ج.م."), literal(rlm)}),
            amount_parts({literal(rlm + lrm), minus}, ",", ".",
                         {literal(nbsp), currency("ج.م."), literal(rlm)}),
            "\u200f4,321.50\u00a0ج.م.\u200f", "\u200f\u200e-4,321.50\u00a0ج.م.\u200f"}));

TEST(IntlParts, RefuseWhatIsNotMoneyWithDecimals) {
    const Parts euro = amount_parts({}, ".", ",", {literal(nbsp), currency("€")});
    // Has no decimal part, so the decimal point stays unknown.
    const Parts no_decimals{
        {"integer", "4"}, {"group", "."}, {"integer", "322"}, literal(nbsp), currency("€")};
    // "compact" is a part type the reader does not know, so it stops there.
    const Parts compact{{"integer", "4"}, {"compact", "Tsd."}, literal(nbsp), currency("€")};
    // Fills four fields once the empty sign is added, but two of them are symbols.
    const Parts two_symbols = amount_parts({currency("€")}, ".", ",", {currency("€")});
    // This one and the next can be read by themselves; they fail only in the comparison with the
    // euro sample, by symbol here and by thousands separator there.
    const Parts dollars = amount_parts({minus, currency("$")}, ".", ",", {});
    const Parts other_separator = amount_parts({minus}, ",", ",", {literal(nbsp), currency("€")});
    // Each text is a proper gap beside a symbol, but the row comes to six fields.
    const Parts two_gaps =
        amount_parts({minus, currency("€"), literal(" ")}, ".", ",", {literal(" "), currency("€")});
    // The empty list yields nothing but the added sign. Each sample is tried in both roles, since
    // either one has to be able to stop the result.
    for (const Parts& negative :
         {no_decimals, compact, two_symbols, dollars, other_separator, two_gaps, Parts{}}) {
        EXPECT_FALSE(currency_format_from_parts(euro, negative).has_value());
        EXPECT_FALSE(currency_format_from_parts(negative, euro).has_value());
    }
}

} // namespace
