#include <quibel/detail/machine_tables.hpp>
#include <quibel/machine.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quibel {
namespace {

using detail::Coin;
using detail::coins;
using detail::payout_coins;
using detail::PayoutCoin;
using detail::Zone;
using detail::zones;

constexpr std::string_view ausser_betrieb = "    ... außer Betrieb ...";

bool stocks_suffice(const MachineState& s) {
    return std::all_of(payout_coins.begin(), payout_coins.end(), [&s](const PayoutCoin& coin) {
        return s.*coin.stock >= coin.minimum_stock;
    });
}

std::string joined(std::string_view head, std::string_view tail) {
    std::string text;
    text.reserve(head.size() + tail.size());
    text.append(head).append(tail);
    return text;
}

} // namespace

bool fare_covered(Amount eingeworfen, Amount rest, const TrailReport& report) {
    constexpr Amount tolerance = Amount::from_decimal("0.001");
    const bool paid = eingeworfen > Amount{};
    report.tested(Quantity::eingeworfen, eingeworfen, Comparison::greater, Amount{}, paid);
    if (!paid) {
        return false;
    }
    const bool covered = rest <= tolerance;
    report.tested(Quantity::rest, rest, Comparison::less_equal, tolerance, covered);
    return covered;
}

Machine::Machine(FrontPanel& panel, std::function<CurrencyFormat()> currency_format)
    : panel_(panel)
    , currency_format_(currency_format ? std::move(currency_format)
                                       : std::function<CurrencyFormat()>(CurrencyFormat::german))
    , anzeige_(start_text(Control::e_anzeige)) {}

bool Machine::press(Control button) {
    for (const HandlerRow& row : handlers) {
        if (row.button == button) {
            (this->*row.run)();
            return true;
        }
    }
    return false;
}

void Machine::FormCreate() {
    const TrailReport trail = report(Handler::FormCreate);
    state_.eingeworfen = Amount{};
    trail.computed(Quantity::eingeworfen, AmountOperation::constant, Amount{},
                   Quantity::eingeworfen, state_.eingeworfen);
    for (const PayoutCoin& coin : payout_coins) {
        state_.*coin.stock = detail::start_stock;
        trail.counted(coin.stock_name, CountOperation::start, coin.stock_name, state_.*coin.stock);
    }
}

void Machine::b_AClick() {
    choose_zone(zones[0], Handler::b_AClick);
}
void Machine::b_BClick() {
    choose_zone(zones[1], Handler::b_BClick);
}
void Machine::b_CClick() {
    choose_zone(zones[2], Handler::b_CClick);
}
void Machine::b_DClick() {
    choose_zone(zones[3], Handler::b_DClick);
}
void Machine::b_EClick() {
    choose_zone(zones[4], Handler::b_EClick);
}

void Machine::b_2Click() {
    insert_coin(coins[0], Handler::b_2Click);
}
void Machine::b_1Click() {
    insert_coin(coins[1], Handler::b_1Click);
}
void Machine::b_50Click() {
    insert_coin(coins[2], Handler::b_50Click);
}
void Machine::b_20Click() {
    insert_coin(coins[3], Handler::b_20Click);
}
void Machine::b_10Click() {
    insert_coin(coins[4], Handler::b_10Click);
}

void Machine::choose_zone(const Zone& zone, Handler handler) {
    const TrailReport trail = report(handler);
    trail.click();
    state_.preis_text = zone.preis_text;
    set_anzeige(state_.preis_text);
    state_.rest = zone.fare;
    trail.computed(Quantity::rest, AmountOperation::constant, zone.fare, Quantity::rest,
                   state_.rest);
    muenzen_ein();
    ausgabe_leeren();
}

void Machine::insert_coin(const Coin& coin, Handler handler) {
    const TrailReport trail = report(handler);
    trail.click();
    state_.eingeworfen += coin.value;
    trail.computed(Quantity::eingeworfen, AmountOperation::sum, coin.value, Quantity::eingeworfen,
                   state_.eingeworfen);
    if (coin.payout != nullptr) {
        const Quantity stock = coin.payout->stock_name;
        ++(state_.*coin.payout->stock);
        trail.counted(stock, CountOperation::increment, stock, state_.*coin.payout->stock);
    }
    zonen_aus();
    state_.rest -= coin.value;
    trail.computed(Quantity::rest, AmountOperation::difference, coin.value, Quantity::rest,
                   state_.rest);
    set_anzeige(betrag(state_.rest));
}

void Machine::e_anzeigeChange() {
    const TrailReport trail = report(Handler::e_anzeigeChange);
    if (!fare_covered(state_.eingeworfen, state_.rest, trail)) {
        return;
    }
    muenzen_aus();
    panel_.set_colour(Control::e_ausgabe, Colour::red);
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    panel_.set_text(Control::e_ausgabe, joined("Fahrkarte: ", state_.preis_text));
    const Amount change = -state_.rest;
    trail.computed(Quantity::x, AmountOperation::negation, Amount{}, Quantity::rest, change);
    pay_out(change, trail);
    if (stocks_suffice(state_)) {
        zonen_ein();
    } else {
        set_anzeige(ausser_betrieb);
    }
}

void Machine::b_backClick() {
    const TrailReport trail = report(Handler::b_backClick);
    trail.click();
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    trail.computed(Quantity::x, AmountOperation::copy, Amount{}, Quantity::eingeworfen,
                   state_.eingeworfen);
    pay_out(state_.eingeworfen, trail);
    muenzen_aus();
    zonen_ein();
}

void Machine::pay_out(Amount amount, const TrailReport& trail) {
    panel_.set_text(Control::e_wechsel, joined("Rückgabe: ", betrag(amount)));
    const Payout payout = wechselgeld(amount, state_, trail);
    for (const PayoutCoin& coin : payout_coins) {
        std::array<char, 11> digits{}; // "-2147483648" at most
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), payout.*coin.count).ptr;
        panel_.set_text(
            coin.count_field,
            std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
    state_.eingeworfen = Amount{};
    trail.computed(Quantity::eingeworfen, AmountOperation::constant, Amount{},
                   Quantity::eingeworfen, state_.eingeworfen);
}

// The display's change rule: only a new text reaches the panel, and the change handler runs
// after it is in place. The last text is stored first, so a nested write compares with it.
void Machine::set_anzeige(std::string_view text) {
    if (text == anzeige_) {
        return;
    }
    anzeige_.assign(text);
    panel_.set_text(Control::e_anzeige, anzeige_);
    e_anzeigeChange();
}

std::string Machine::betrag(Amount amount) const {
    return betrag_text(amount, currency_format_());
}

void Machine::muenzen_ein() {
    for (const Coin& coin : coins) {
        panel_.set_enabled(coin.button, true);
    }
}

void Machine::muenzen_aus() {
    for (const Coin& coin : coins) {
        panel_.set_enabled(coin.button, false);
    }
    panel_.set_enabled(Control::b_back, false);
}

void Machine::zonen_ein() {
    for (const Zone& zone : zones) {
        panel_.set_enabled(zone.button, true);
    }
    set_anzeige(start_text(Control::e_anzeige));
}

void Machine::zonen_aus() {
    for (const Zone& zone : zones) {
        panel_.set_enabled(zone.button, false);
    }
    panel_.set_enabled(Control::b_back, true);
}

void Machine::ausgabe_leeren() {
    panel_.set_colour(Control::e_ausgabe, Colour::window);
    panel_.set_colour(Control::e_wechsel, Colour::window);
    for (const Control field : {Control::e_ausgabe, Control::e_wechsel}) {
        panel_.set_text(field, start_text(field));
    }
    for (const PayoutCoin& coin : payout_coins) {
        panel_.set_text(coin.count_field, start_text(coin.count_field));
    }
}

} // namespace quibel
