/*
 * Runs a ticket sale behind a front panel: a zone button sets the fare still due, coin buttons
 * reduce it, and the sale is completed from the display's change handler. Coins and zone choices
 * both go through set_anzeige, which calls e_anzeigeChange when the text is new; that handler does
 * nothing until the fare is covered, then shows ticket and change and opens the next sale or
 * stops. state_ carries the inserted money, the rest and the coin stocks between clicks, so its
 * update order relative to display writes matters. FormCreate supplies the initial stocks.
 */
#include <quibel/machine.hpp>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quibel {
namespace detail {

struct Zone {
    Control button;
    std::string_view preis_text; // fixed: never formatted from the fare or the locale
    Amount fare;
};

// The member pointer names the stock counter in MachineState that insert_coin raises for this
// coin.
struct Coin {
    Control button;
    Amount value;
    std::int32_t MachineState::*stock; // null for the 2 € coin, which has no stock
};

} // namespace detail

namespace {

using detail::Coin;
using detail::Zone;

// The click handlers pick zones and coins by index, b_AClick taking zones[0] and b_2Click
// coins[0], so the order of both tables is fixed.
constexpr std::array<Zone, 5> zones{{
    {Control::b_A, "1,80 €", Amount::from_decimal("1.80")},
    {Control::b_B, "3,30 €", Amount::from_decimal("3.30")},
    {Control::b_C, "4,70 €", Amount::from_decimal("4.70")},
    {Control::b_D, "6,10 €", Amount::from_decimal("6.10")},
    {Control::b_E, "7,40 €", Amount::from_decimal("7.40")},
}};

constexpr std::array<Coin, 5> coins{{
    {Control::b_2, Amount::from_decimal("2"), nullptr},
    {Control::b_1, Amount::from_decimal("1"), &MachineState::vorrat_1},
    {Control::b_50, Amount::from_decimal("0.5"), &MachineState::vorrat_50},
    {Control::b_20, Amount::from_decimal("0.2"), &MachineState::vorrat_20},
    {Control::b_10, Amount::from_decimal("0.1"), &MachineState::vorrat_10},
}};

constexpr std::array<std::pair<Control, std::int32_t Payout::*>, 4> count_fields{{
    {Control::e_1, &Payout::anz_1},
    {Control::e_50, &Payout::anz_50},
    {Control::e_20, &Payout::anz_20},
    {Control::e_10, &Payout::anz_10},
}};

// The tray, the change field and the counts go back to their start texts.
constexpr std::array<Control, 6> output_fields{Control::e_ausgabe, Control::e_wechsel,
                                               Control::e_1,       Control::e_50,
                                               Control::e_20,      Control::e_10};

constexpr std::string_view ausser_betrieb = "    ... außer Betrieb ...";

// Change is at most 1.90 €, when a 2 € coin meets a rest of 0.10 €. These minimum stocks can make
// every 10-cent step up to that: 1 + 0.50 + 0.20 + 0.20 is 1.90.
bool stocks_suffice(const MachineState& s) {
    return s.vorrat_1 >= 1 && s.vorrat_50 >= 1 && s.vorrat_20 >= 2 && s.vorrat_10 >= 1;
}

std::string joined(std::string_view head, std::string_view tail) {
    std::string text;
    text.reserve(head.size() + tail.size());
    text.append(head).append(tail);
    return text;
}

} // namespace

// Decimal fares and coins are rounded in binary, so a fully paid rest may miss zero slightly; the
// tolerance absorbs that and stays far below the smallest coin. Requiring inserted money keeps the
// old rest of a finished sale from counting as paid.
bool fare_covered(Amount eingeworfen, Amount rest) {
    constexpr Amount tolerance = Amount::from_decimal("0.001");
    return eingeworfen > Amount{} && rest <= tolerance;
}

Machine::Machine(FrontPanel& panel, std::function<CurrencyFormat()> currency_format)
    : panel_(panel)
    , currency_format_(currency_format ? std::move(currency_format)
                                       : std::function<CurrencyFormat()>(system_currency_format))
    , anzeige_(start_text(Control::e_anzeige)) {}

void Machine::FormCreate() {
    state_.eingeworfen = Amount{};
    state_.vorrat_1 = 20;
    state_.vorrat_50 = 20;
    state_.vorrat_20 = 20;
    state_.vorrat_10 = 20;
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
    // The change handler runs here while rest still belongs to the previous sale; it returns
    // because eingeworfen is zero.
    set_anzeige(state_.preis_text);
    state_.rest = zone.fare;
    muenzen_ein();
    ausgabe_leeren();
}

void Machine::insert_coin(const Coin& coin) {
    state_.eingeworfen += coin.value;
    if (coin.stock != nullptr) {
        ++(state_.*coin.stock);
    }
    zonen_aus();
    state_.rest -= coin.value;
    // This must come last, since it may complete the sale inside the call. With 1.80 € due, a 2 €
    // coin makes rest -0.20, and the handler pays 0.20 € and enables the zones again, which a
    // later zonen_aus would undo.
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
    const Amount change = -state_.rest;
    panel_.set_text(Control::e_wechsel, joined("Rückgabe: ", betrag(change)));
    show_payout(wechselgeld(change, state_));
    // Cleared before the display is written again below, because that write re-enters this
    // handler, which would otherwise pay out twice.
    state_.eingeworfen = Amount{};
    if (stocks_suffice(state_)) {
        zonen_ein();
    } else {
        // The zones remain disabled from insert_coin, and muenzen_aus has switched off the coins
        // and b_back, so no new sale can be started.
        set_anzeige(ausser_betrieb);
    }
}

void Machine::b_backClick() {
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    panel_.set_text(Control::e_wechsel, joined("Rückgabe: ", betrag(state_.eingeworfen)));
    // The refund is worked out like change, and the count fields have no place for a 2 € coin, so
    // it is shown in smaller ones.
    show_payout(wechselgeld(state_.eingeworfen, state_));
    state_.eingeworfen = Amount{};
    muenzen_aus();
    zonen_ein();
}

void Machine::show_payout(const Payout& payout) {
    for (const auto& [field, count] : count_fields) {
        std::array<char, 11> digits{}; // "-2147483648" at most
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), payout.*count).ptr;
        // to_chars writes no terminating null, so the length comes from its end pointer.
        panel_.set_text(
            field, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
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
    // The format is requested anew for each amount, so nothing is cached here.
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
    // zonen_aus enables b_back with the first coin, and this ends that span.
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
    for (const Control field : output_fields) {
        panel_.set_text(field, start_text(field));
    }
}

} // namespace quibel
