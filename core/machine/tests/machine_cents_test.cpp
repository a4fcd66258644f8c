#include <quibel/machine.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quibel::testing {
namespace {

struct Button {
    Control control;
    int cents;
};

constexpr std::array<Button, 5> zones{{{Control::b_A, 180},
                                       {Control::b_B, 330},
                                       {Control::b_C, 470},
                                       {Control::b_D, 610},
                                       {Control::b_E, 740}}};
constexpr std::array<Button, 5> coins{{{Control::b_2, 200},
                                       {Control::b_1, 100},
                                       {Control::b_50, 50},
                                       {Control::b_20, 20},
                                       {Control::b_10, 10}}};

std::string euro_text(int cents) {
    const std::string tail = std::to_string(100 + cents % 100).substr(1);
    return std::to_string(cents / 100) + "," + tail + " €";
}

int cents_paid(const RecordingPanel& panel) {
    constexpr std::array<std::pair<Control, int>, 4> fields{
        {{Control::e_1, 100}, {Control::e_50, 50}, {Control::e_20, 20}, {Control::e_10, 10}}};
    int cents = 0;
    for (const auto& [field, value] : fields) {
        cents += std::stoi(panel.shown(field).text) * value;
    }
    return cents;
}

std::string sequence_text(const Button& zone, const std::vector<Button>& inserted) {
    std::string text(control_name(zone.control));
    for (const Button& coin : inserted) {
        text += " ";
        text += control_name(coin.control);
    }
    return text;
}

// Runs the zone and the coins on a fresh machine and checks, in whole cents, the decision the
// amounts as computed lead to and the sum of the coins paid out; only their mix may differ.
void check_sale(const Button& zone, const std::vector<Button>& inserted, int cents_in) {
    SCOPED_TRACE(sequence_text(zone, inserted));
    Rig rig;
    click(rig.machine, zone.control);
    for (const Button& coin : inserted) {
        click(rig.machine, coin.control);
    }
    const bool ticket = cents_in >= zone.cents;
    EXPECT_EQ(rig.panel.shown(Control::e_ausgabe).colour == Colour::red, ticket);
    if (!ticket) {
        EXPECT_EQ(rig.panel.shown(Control::e_anzeige).text, euro_text(zone.cents - cents_in));
        rig.machine.b_backClick();
    }
    const int cents_out = ticket ? cents_in - zone.cents : cents_in;
    EXPECT_EQ(rig.panel.shown(Control::e_wechsel).text, "Rückgabe: " + euro_text(cents_out));
    EXPECT_EQ(cents_paid(rig.panel), cents_out);
}

// Every zone with every sequence of up to five coins that ends with the first covering coin or,
// short of the fare, with a money return.
void check_all_from(const Button& zone, std::vector<Button>& inserted, int cents_in) {
    for (const Button& coin : coins) {
        if (::testing::Test::HasFailure()) {
            return;
        }
        inserted.push_back(coin);
        const int cents = cents_in + coin.cents;
        check_sale(zone, inserted, cents);
        if (cents < zone.cents && inserted.size() < 5) {
            check_all_from(zone, inserted, cents);
        }
        inserted.pop_back();
    }
}

TEST(WholeCents, EverySaleAndReturnOfUpToFiveCoinsPaysTheRightSum) {
    for (const Button& zone : zones) {
        std::vector<Button> inserted;
        check_all_from(zone, inserted, 0);
    }
}

} // namespace
} // namespace quibel::testing
