/*
 * Carries a sale from the zone choice through the coins to the ticket or the money return. The
 * handlers change the state and then write the display, and that write runs the fare test nested
 * inside the handler, so a ticket is issued within the click of the last coin. State that the fare
 * test reads must therefore be settled before a display write. A payout ends the sale by setting
 * eingeworfen to zero, which stops later writes from issuing another ticket.
 */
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

// Asked after the payout is debited, so it judges what is left for the next sale; a stock exactly
// at its minimum passes.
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

// The tolerance absorbs rounding: coins that add up to 1,80 € may leave a tiny positive rest,
// which still counts as paid. An overpaid, negative rest passes as well.
bool fare_covered(Amount eingeworfen, Amount rest) {
    constexpr Amount tolerance = Amount::from_decimal("0.001");
    return eingeworfen > Amount{} && rest <= tolerance;
}

Machine::Machine(FrontPanel& panel, std::function<CurrencyFormat()> currency_format)
    : panel_(panel)
    , currency_format_(currency_format ? std::move(currency_format)
                                       : std::function<CurrencyFormat()>(SystemCurrencyFormat{}))
    , anzeige_(start_text(Control::e_anzeige)) {}

// Sets state only and sends nothing to the panel. Without it the stocks stay at 0, and the first
// ticket would put the machine out of service.
void Machine::FormCreate() {
    state_.eingeworfen = Amount{};
    for (const PayoutCoin& coin : payout_coins) {
        state_.*coin.stock = detail::start_stock;
    }
}

void Machine::b_AClick() {
    choose_zone(zones[0]);
}
void Machine::b_BClick() {
    choose_zone(zones[1]);
}
void Machine::b_CClick() {
    choose_zone(zones[2]);
}
void Machine::b_DClick() {
    choose_zone(zones[3]);
}
void Machine::b_EClick() {
    choose_zone(zones[4]);
}

void Machine::b_2Click() {
    insert_coin(coins[0]);
}
void Machine::b_1Click() {
    insert_coin(coins[1]);
}
void Machine::b_50Click() {
    insert_coin(coins[2]);
}
void Machine::b_20Click() {
    insert_coin(coins[3]);
}
void Machine::b_10Click() {
    insert_coin(coins[4]);
}

void Machine::choose_zone(const Zone& zone) {
    state_.preis_text = zone.preis_text;
    // Here rest may still hold the paid-off value of the last sale; the nested handler does
    // nothing because eingeworfen is 0.
    set_anzeige(state_.preis_text);
    state_.rest = zone.fare;
    muenzen_ein();
    ausgabe_leeren();
}

void Machine::insert_coin(const Coin& coin) {
    state_.eingeworfen += coin.value;
    // The 2 € coin is not a payout coin, so it credits no stock.
    if (coin.payout != nullptr) {
        ++(state_.*coin.payout->stock);
    }
    zonen_aus();
    state_.rest -= coin.value;
    // Must come last: the nested handler may finish the sale and enable the zones again, and a
    // later zonen_aus would lock them.
    set_anzeige(betrag(state_.rest));
}

void Machine::e_anzeigeChange() {
    if (!fare_covered(state_.eingeworfen, state_.rest)) {
        return;
    }
    muenzen_aus();
    panel_.set_colour(Control::e_ausgabe, Colour::red);
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    panel_.set_text(Control::e_ausgabe, joined("Fahrkarte: ", state_.preis_text));
    // The rest is now about zero or negative, so its negation is the change: 2 € for zone A leaves
    // -0,20 € and pays 0,20 €. This also clears eingeworfen, without which the display writes
    // below would run the ticket branch again.
    pay_out(-state_.rest);
    if (stocks_suffice(state_)) {
        zonen_ein();
    } else {
        // The first coin disabled the zones and muenzen_aus the rest, so no new sale can start.
        set_anzeige(ausser_betrieb);
    }
}

void Machine::b_backClick() {
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    // Returns the sum, not the same coins: an inserted 2 € comes back as two 1 € coins.
    pay_out(state_.eingeworfen);
    muenzen_aus();
    zonen_ein();
}

void Machine::pay_out(Amount amount) {
    panel_.set_text(Control::e_wechsel, joined("Rückgabe: ", betrag(amount)));
    const Payout payout = wechselgeld(amount, state_);
    for (const PayoutCoin& coin : payout_coins) {
        std::array<char, 11> digits{}; // "-2147483648" at most
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), payout.*coin.count).ptr;
        panel_.set_text(
            coin.count_field,
            std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
    state_.eingeworfen = Amount{};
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
