#pragma once

// The machine's fixed tables, each fact once: the tariff, the coins a user can insert and the
// coins the machine pays out, in any of the number types (each its own nearest value of every
// decimal constant). The handlers, the change payout and the service check all read them; the
// tests write the values out for themselves, so that a wrong table shows.
#include <quibel/machine.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quibel::detail {

// A decimal constant of the machine: the number as the program is written with it, and its
// nearest value in Money.
template <MoneyType Money>
struct Constant {
    std::string_view decimal; // "1.80", "0.001"
    Money amount;
};

template <MoneyType Money>
consteval Constant<Money> constant(std::string_view decimal) {
    return {decimal, Money::from_decimal(decimal)};
}

template <MoneyType Money>
struct Zone {
    Control button;
    std::string_view preis_text; // fixed: never formatted from the fare or the locale
    Constant<Money> fare;
};

template <MoneyType Money>
inline constexpr std::array<Zone<Money>, 5> zones_of{{
    {Control::b_A, "1,80 €", constant<Money>("1.80")},
    {Control::b_B, "3,30 €", constant<Money>("3.30")},
    {Control::b_C, "4,70 €", constant<Money>("4.70")},
    {Control::b_D, "6,10 €", constant<Money>("6.10")},
    {Control::b_E, "7,40 €", constant<Money>("7.40")},
}};

// A coin the machine keeps in stock and pays out, in the order change is counted and shown.
// It is paid while the amount reaches its threshold: its own value, but 0.09 for the 0,10 € coin,
// so a remainder meant as 0,10 € that lies just below it is still paid.
template <MoneyType Money>
struct PayoutCoin {
    Constant<Money> value;
    Constant<Money> threshold;
    std::int32_t MachineStateOf<Money>::*stock;
    std::int32_t minimum_stock; // after a ticket, a stock below it puts the machine out of service
    std::int32_t Payout::*count;
    Control count_field;
    Quantity stock_name; // the money trail's names of the stock and of the count
    Quantity count_name;
};

inline constexpr std::int32_t start_stock = 20; // of each payout coin, at every start

template <MoneyType Money>
inline constexpr std::array<PayoutCoin<Money>, 4> payout_coins_of{{
    {constant<Money>("1"), constant<Money>("1"), &MachineStateOf<Money>::vorrat_1, 1,
     &Payout::anz_1, Control::e_1, Quantity::vorrat_1, Quantity::anz_1},
    {constant<Money>("0.5"), constant<Money>("0.5"), &MachineStateOf<Money>::vorrat_50, 1,
     &Payout::anz_50, Control::e_50, Quantity::vorrat_50, Quantity::anz_50},
    {constant<Money>("0.2"), constant<Money>("0.2"), &MachineStateOf<Money>::vorrat_20, 2,
     &Payout::anz_20, Control::e_20, Quantity::vorrat_20, Quantity::anz_20},
    {constant<Money>("0.1"), constant<Money>("0.09"), &MachineStateOf<Money>::vorrat_10, 1,
     &Payout::anz_10, Control::e_10, Quantity::vorrat_10, Quantity::anz_10},
}};

// A coin a user can insert; all but the 2 € coin are payout coins and credit their stock.
template <MoneyType Money>
struct Coin {
    Control button;
    Constant<Money> value;
    const PayoutCoin<Money>* payout; // null for the 2 € coin: no stock, never paid out
};

template <MoneyType Money>
inline constexpr std::array<Coin<Money>, 5> coins_of{{
    {Control::b_2, constant<Money>("2"), nullptr},
    {Control::b_1, payout_coins_of<Money>[0].value, &payout_coins_of<Money>[0]},
    {Control::b_50, payout_coins_of<Money>[1].value, &payout_coins_of<Money>[1]},
    {Control::b_20, payout_coins_of<Money>[2].value, &payout_coins_of<Money>[2]},
    {Control::b_10, payout_coins_of<Money>[3].value, &payout_coins_of<Money>[3]},
}};

// The fare test's tolerance: within it of paid is paid (0 in whole cents).
template <MoneyType Money>
inline constexpr Constant<Money> fare_tolerance = constant<Money>("0.001");

// Every decimal constant of the machine, as its tables hold them: the fares of zones A to E, the
// coins 2 €, 1 €, 0,50 €, 0,20 €, 0,10 €, the 0,10 € coin's threshold 0.09, the tolerance 0.001.
inline constexpr std::size_t constant_count = 12;
template <MoneyType Money>
constexpr std::array<Constant<Money>, constant_count> constants_of() {
    std::array<Constant<Money>, constant_count> constants{};
    std::size_t next = 0;
    for (const auto& zone : zones_of<Money>) {
        constants[next++] = zone.fare;
    }
    for (const auto& coin : coins_of<Money>) {
        constants[next++] = coin.value;
    }
    constants[next++] = payout_coins_of<Money>.back().threshold;
    constants[next++] = fare_tolerance<Money>;
    return constants;
}

// The decimal a value of the machine's tables was written as ("1.80" for the nearest value of
// 1.80); none for any other value.
template <MoneyType Money>
constexpr std::optional<std::string_view> written_as(Money value) {
    for (const Constant<Money>& constant : constants_of<Money>()) {
        if (constant.amount.bits() == value.bits()) {
            return constant.decimal;
        }
    }
    return std::nullopt;
}

// The program's machine's tables.
inline constexpr const auto& zones = zones_of<Amount>;
inline constexpr const auto& payout_coins = payout_coins_of<Amount>;
inline constexpr const auto& coins = coins_of<Amount>;

} // namespace quibel::detail
