/*
 * Checks the table of the machine's constants against the tests' own binary arithmetic: the digits
 * shown for each floating-point type, whether a cell is marked as departing from the written
 * number, and the copied text.
 */
#include "money_model.hpp"

#include <quibel/rechenweg/konstanten.hpp>

#include <gtest/gtest.h>

namespace quibel::rechenweg::testing {
namespace {

TEST(Konstanten, EachTypesNearestValueOfEveryConstantOfTheMachine) {
    // The text as the table shows it, then the decimal the model reads. Numbers a type holds
    // exactly are written without trailing zeros, as the model's text drops them: "0.50" would not
    // equal "0.5", and the test would wrongly expect a mark.
    const std::array<std::pair<const char*, const char*>, konstanten_count> constants{{
        {"1,80", "1.80"},
        {"3,30", "3.30"},
        {"4,70", "4.70"},
        {"6,10", "6.10"},
        {"7,40", "7.40"},
        {"2,00", "2"},
        {"1,00", "1"},
        {"0,50", "0.5"},
        {"0,20", "0.2"},
        {"0,10", "0.1"},
        {"0,09", "0.09"},
        {"0,001", "0.001"},
    }};
    const auto rows = konstanten();
    for (std::size_t i = 0; i < konstanten_count; ++i) {
        const auto& [written, decimal] = constants[i];
        EXPECT_EQ(rows[i][0].text, written);
        for (std::size_t t = 0; t < float_types.size(); ++t) {
            const MoneyModel m(float_types[t]);
            const std::string exact = m.text(m.constant(decimal));
            // Cell 0 holds the written constant, so type t stands in cell t + 1.
            const KonstanteCell& cell = rows[i][t + 1];
            EXPECT_EQ(cell.text, exact) << written << " in " << t;
            // Exact where the type holds the number (2, 1, 0.5); else marked from the digit at the
            // place of the difference's leading digit.
            const bool held = exact == decimal;
            EXPECT_EQ(cell.departs_at == std::string::npos, held) << written << " in " << t;
        }
    }
}

TEST(Konstanten, CopiesTheTable) {
    const std::string text = konstanten_copied_text("\n");
    EXPECT_TRUE(text.starts_with("Konstante\t80 Bit\t64 Bit\t32 Bit\n1,80\t1.79999999999999999995"))
        << text;
    // The line breaks on both sides pin the whole row: no type adds digits to 2.
    EXPECT_NE(text.find("\n2,00\t2\t2\t2\n"), std::string::npos) << text;
}

} // namespace
} // namespace quibel::rechenweg::testing
