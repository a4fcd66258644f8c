/*
 * Runs the Vergleich through whole sales and checks its rows against a second calculation, the
 * tests' own money model, once per number type. The parameterized test feeds the same clicks to
 * both sides and compares rest, change and coin counts, then checks which types pay other coins
 * than cent does. Two further tests cover the rows before a payout and the text copied as tabbed
 * lines. Rows are indexed by the NumberType's value, fields by the VergleichColumn's.
 */
#include "money_model.hpp"

#include <quibel/rechenweg/vergleich.hpp>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quibel::rechenweg::testing {
namespace {

std::string field(const VergleichRow& row, VergleichColumn column) {
    return row.fields[static_cast<std::size_t>(column)];
}

struct Case {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // The first click picks the zone and the others are coins; together they must reach a payout,
    // or the test stops at its ASSERT.
    std::vector<Control> clicks;
    // Whether 80 and 64 bit pay other coins than whole cents, as a teacher finds by hand; for
    // every type the tests' own arithmetic decides it too.
    std::array<bool, 2> known_to_pay_other_coins;
};

// The README's sale, the 1,90 € case, and zone A paid with one 2 € coin, which double pays as
// 2 × 0,10 €.
const Case cases[] = {
    {"readme_sale", {Control::b_B, Control::b_2, Control::b_1, Control::b_50}, {false, false}},
    {"change_190",
     {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2},
     {true, false}},
    {"zone_a_with_2", {Control::b_A, Control::b_2}, {false, true}},
};

class VergleichOfASale : public ::testing::TestWithParam<Case> {};

TEST_P(VergleichOfASale, EachTypeAsItsOwnArithmeticCountsIt) {
    Vergleich vergleich;
    for (const Control click : GetParam().clicks) {
        vergleich.click(click);
    }
    const auto rows = vergleich.rows();
    // Kept beyond the loop because the comparison with cent needs the counts of every type first.
    std::array<Counts, number_type_count> counts_of{};
    for (const NumberType type : number_types) {
        const MoneyModel m(type);
        ModelSale sale(m, GetParam().clicks.front());
        // Starts at 1, as the zone button already went into the model's constructor.
        for (std::size_t i = 1; i < GetParam().clicks.size(); ++i) {
            sale.insert(GetParam().clicks[i]);
        }
        // Ends the test here, since the lines below dereference the payout.
        ASSERT_TRUE(sale.payout);
        const VergleichRow& row = rows[static_cast<std::size_t>(type)];
        SCOPED_TRACE(field(row, VergleichColumn::zahlentyp));
        const std::string_view name =
            std::array{"80 Bit", "64 Bit", "32 Bit", "Cent"}[static_cast<std::size_t>(type)];
        EXPECT_EQ(short_name(type), name);
        // Only the start is compared: the cell may say more than the short name.
        EXPECT_TRUE(field(row, VergleichColumn::zahlentyp).starts_with(name));
        EXPECT_EQ(field(row, VergleichColumn::rest), m.text(sale.rest));
        EXPECT_EQ(field(row, VergleichColumn::rueckgabe), m.text(sale.payout->first));
        // The model's counts run from the largest coin to the smallest: 1 €, 50, 20 and 10 cent.
        const Counts& counts = sale.payout->second;
        EXPECT_EQ(field(row, VergleichColumn::anz_1), std::to_string(counts[0]));
        EXPECT_EQ(field(row, VergleichColumn::anz_50), std::to_string(counts[1]));
        EXPECT_EQ(field(row, VergleichColumn::anz_20), std::to_string(counts[2]));
        EXPECT_EQ(field(row, VergleichColumn::anz_10), std::to_string(counts[3]));
        counts_of[static_cast<std::size_t>(type)] = counts;
    }
    for (const NumberType type : number_types) {
        const auto t = static_cast<std::size_t>(type);
        // For cent itself this compares equal counts, so its row must say "ja".
        const bool other = counts_of[t] != counts_of[static_cast<std::size_t>(NumberType::cent)];
        EXPECT_EQ(rows[t].pays_other_coins, other) << t;
        EXPECT_EQ(field(rows[t], VergleichColumn::wie_cent), other ? "nein" : "ja") << t;
        // Hand-found answers exist for indices 0 and 1 only, 80 and 64 bit; the other types rest
        // on the model alone.
        if (t < GetParam().known_to_pay_other_coins.size()) {
            EXPECT_EQ(other, GetParam().known_to_pay_other_coins[t]) << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VergleichOfASale, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Before a payout the rows hold only the type and its rest; a click a machine has disabled, and
// one no machine handles, change nothing.
TEST(Vergleich, IgnoresWhatNoMachineTakesAndShowsNoPayoutBeforeTheFirst) {
    Vergleich vergleich;
    // The 2 € coin comes before any zone, so it must not count: after zone C the rest is still the
    // full 4,70.
    for (const Control click : {Control::b_2, Control::b_back, Control::b_ende, Control::e_anzeige,
                                static_cast<Control>(99), Control::b_C}) {
        vergleich.click(click);
    }
    const auto rows = vergleich.rows();
    for (const NumberType type : number_types) {
        const VergleichRow& row = rows[static_cast<std::size_t>(type)];
        const MoneyModel m(type);
        EXPECT_EQ(field(row, VergleichColumn::rest), m.text(m.constant("4.70")));
        for (const auto column : {VergleichColumn::rueckgabe, VergleichColumn::anz_1,
                                  VergleichColumn::anz_10, VergleichColumn::wie_cent}) {
            EXPECT_EQ(field(row, column), "");
        }
        EXPECT_FALSE(row.pays_other_coins);
    }
}

TEST(Vergleich, CopiesItsHeadersAndRowsAsTabbedLines) {
    Vergleich vergleich;
    vergleich.click(Control::b_A);
    vergleich.click(Control::b_2);
    const std::string text = vergleich.copied_text("\r\n");
    EXPECT_TRUE(text.starts_with(
        "Zahlentyp\trest\tRückgabe\tanz_1\tanz_50\tanz_20\tanz_10\twie Cent\r\n80 Bit"))
        << text;
    EXPECT_NE(text.find("\tnein\r\n32 Bit"), std::string::npos) << text; // 64 bit pays 2 × 0,10
    // Cent is the last row: zone A paid with 2 € gives 0,20 € back as one 20 cent coin, hence 0,
    // 0, 1, 0. The last row ends with a line break too.
    EXPECT_TRUE(text.ends_with("\t0\t0\t1\t0\tja\r\n")) << text;
}

} // namespace
} // namespace quibel::rechenweg::testing
