#include "money_model.hpp"

#include <quibel/rechenweg/fehlerkarte.hpp>

#include <gtest/gtest.h>
#include <vector>

namespace quibel::rechenweg::testing {
namespace {

constexpr std::array zones{Control::b_A, Control::b_B, Control::b_C, Control::b_D, Control::b_E};
constexpr std::array coins{Control::b_2, Control::b_1, Control::b_50, Control::b_20, Control::b_10};

// The payout of a sale in a type, none where the sale has not ended.
std::optional<Counts> payout_of(NumberType type, const Sale& sale) {
    const MoneyModel m(type);
    ModelSale money(m, sale.front());
    for (std::size_t i = 1; i < sale.size(); ++i) {
        money.insert(sale[i]);
    }
    return money.payout ? std::optional(money.payout->second) : std::nullopt;
}

// Every sale of up to max_coins coins, written plainly: each sequence replayed from the start,
// fewest coins first, then in the order of the buttons; one that has ended is not continued.
std::vector<Sale> every_sale(int max_coins) {
    std::vector<Sale> sales;
    std::vector<Sale> open;
    for (const Control zone : zones) {
        open.push_back({zone});
    }
    for (int n = 1; n <= max_coins; ++n) {
        std::vector<Sale> longer;
        for (const Sale& start : open) {
            for (const Control coin : coins) {
                Sale sale = start;
                sale.push_back(coin);
                (payout_of(NumberType::cent, sale) ? sales : longer).push_back(sale);
            }
        }
        open = std::move(longer);
    }
    // Fewest coins first, then the zones and coins in the order of their buttons.
    std::stable_sort(sales.begin(), sales.end(),
                     [](const Sale& a, const Sale& b) { return a.size() < b.size(); });
    return sales;
}

Fehlerkarte counted(int max_coins) {
    Fehlerkarte map(max_coins);
    while (!map.done()) {
        map.step();
    }
    return map;
}

class FehlerkarteUpTo : public ::testing::TestWithParam<int> {};

TEST_P(FehlerkarteUpTo, CountsAsEverySaleReplayedAlone) {
    const Fehlerkarte map = counted(GetParam());
    const std::vector<Sale> sales = every_sale(GetParam());
    std::array<SaleCounts, Fehlerkarte::row_count> expected{};
    std::array<std::vector<Sale>, float_types.size()> examples;
    for (const Sale& sale : sales) {
        const auto zone = static_cast<std::size_t>(
            std::find(zones.begin(), zones.end(), sale.front()) - zones.begin());
        ++expected[zone].sales;
        ++expected.back().sales;
        const Counts cents = *payout_of(NumberType::cent, sale);
        for (std::size_t t = 0; t < float_types.size(); ++t) {
            if (payout_of(float_types[t], sale) != cents) {
                ++expected[zone].paying_other_coins[t];
                ++expected.back().paying_other_coins[t];
                if (examples[t].size() < Fehlerkarte::examples_per_type) {
                    examples[t].push_back(sale);
                }
            }
        }
    }
    for (std::size_t row = 0; row < Fehlerkarte::row_count; ++row) {
        EXPECT_EQ(map.counts()[row].sales, expected[row].sales) << row;
        EXPECT_EQ(map.counts()[row].paying_other_coins, expected[row].paying_other_coins) << row;
    }
    EXPECT_EQ(map.examples(), examples);
}

INSTANTIATE_TEST_SUITE_P(Coins, FehlerkarteUpTo, ::testing::Values(1, 2, 4, 5));

// The example of the page's address: zone A paid with one 2 € coin pays other coins in double.
TEST(Fehlerkarte, ItsFirstExampleInDoubleIsZoneAWithOneCoin) {
    const Fehlerkarte map = counted(1);
    ASSERT_FALSE(map.examples()[1].empty());
    EXPECT_EQ(clicks_text(map.examples()[1].front()), "b_A,b_2");
    EXPECT_EQ(map.fields(0)[0], "A");
    EXPECT_EQ(map.fields(5)[0], "Summe");
    EXPECT_TRUE(map.copied_text("\n").starts_with("Zone\tVerkäufe\t80 Bit\t64 Bit\t32 Bit\nA\t"));
}

TEST(Fehlerkarte, TakesOneToTenCoinsAndCountsInSteps) {
    for (const auto& [asked, taken] : {std::pair{0, 1}, {-5, 1}, {8, 8}, {11, 10}, {1000, 10}}) {
        EXPECT_EQ(Fehlerkarte(asked).max_coins(), taken) << asked;
    }
    Fehlerkarte map(3);
    EXPECT_EQ(map.fields(0)[1], ""); // nothing counted yet
    std::size_t steps = 0;
    while (!map.done()) {
        map.step();
        ++steps;
        EXPECT_EQ(map.steps_done(), steps);
    }
    EXPECT_EQ(steps, Fehlerkarte::step_count);
    map.step(); // nothing left to do
    EXPECT_EQ(map.steps_done(), Fehlerkarte::step_count);
}

} // namespace
} // namespace quibel::rechenweg::testing
