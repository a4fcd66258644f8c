#pragma once

// The machine's fixed tables, each fact once: the tariff, the coins a user can insert and the
// coins the machine pays out. The handlers, the change payout and the service check all read
// them; the tests write the values out for themselves, so that a wrong table shows.
#include <quibel/machine.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace quibel::detail {

struct Zone {
    Control button;
    std::string_view preis_text; // fixed: never formatted from the fare or the locale
    Amount fare;
};

inline constexpr std::array<Zone, 5> zones{{
    {Control::b_A, "1,80 €", Amount::from_decimal("1.80")},
    {Control::b_B, "3,30 €", Amount::from_decimal("3.30")},
    {Control::b_C, "4,70 €", Amount::from_decimal("4.70")},
    {Control::b_D, "6,10 €", Amount::from_decimal("6.10")},
    {Control::b_E, "7,40 €", Amount::from_decimal("7.40")},
}};

// A coin the machine keeps in stock and pays out, in the order change is counted and shown.
// It is paid while the amount reaches its threshold: its own value, but 0.09 for the 0,10 € coin,
// so a remainder meant as 0,10 € that lies just below it is still paid.
struct PayoutCoin {
    Amount value;
    Amount threshold;
    std::int32_t MachineState::*stock;
    std::int32_t minimum_stock; // after a ticket, a stock below it puts the machine out of service
    std::int32_t Payout::*count;
    Control count_field;
    Quantity stock_name; // the money trail's names of the stock and of the count
    Quantity count_name;
};

inline constexpr std::int32_t start_stock = 20; // of each payout coin, at every start

inline constexpr std::array<PayoutCoin, 4> payout_coins{{
    {Amount(1), Amount(1), &MachineState::vorrat_1, 1, &Payout::anz_1, Control::e_1,
     Quantity::vorrat_1, Quantity::anz_1},
    {Amount::from_decimal("0.5"), Amount::from_decimal("0.5"), &MachineState::vorrat_50, 1,
     &Payout::anz_50, Control::e_50, Quantity::vorrat_50, Quantity::anz_50},
    {Amount::from_decimal("0.2"), Amount::from_decimal("0.2"), &MachineState::vorrat_20, 2,
     &Payout::anz_20, Control::e_20, Quantity::vorrat_20, Quantity::anz_20},
    {Amount::from_decimal("0.1"), Amount::from_decimal("0.09"), &MachineState::vorrat_10, 1,
     &Payout::anz_10, Control::e_10, Quantity::vorrat_10, Quantity::anz_10},
}};

// A coin a user can insert; all but the 2 € coin are payout coins and credit their stock.
struct Coin {
    Control button;
    Amount value;
    const PayoutCoin* payout; // null for the 2 € coin: no stock, never paid out
};

inline constexpr std::array<Coin, 5> coins{{
    {Control::b_2, Amount(2), nullptr},
    {Control::b_1, payout_coins[0].value, &payout_coins[0]},
    {Control::b_50, payout_coins[1].value, &payout_coins[1]},
    {Control::b_20, payout_coins[2].value, &payout_coins[2]},
    {Control::b_10, payout_coins[3].value, &payout_coins[3]},
}};

} // namespace quibel::detail
