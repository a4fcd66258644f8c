/*
 * Runs a ticket sale as button handlers that update amounts and stocks and drive the panel. A zone
 * click sets the fare, each coin lowers it and writes the remainder to the display, and that write
 * runs e_anzeigeChange, which issues ticket and change once the fare is covered. Handlers
 * therefore nest through set_anzeige, and state_.eingeworfen ends the nesting: pay_out zeroes it
 * before the next display write, so the inner run stops at its first test. FormCreate must run
 * before the first click, as it fills the stocks.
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

constexpr std::string_view ausser_betrieb = "    ... außer Betrieb ...";

// Reads the stocks as the payout left them: a vorrat_20 of 1 fails against its minimum of 2, even
// if the other three are full.
template <MoneyType Money>
bool stocks_suffice(const MachineStateOf<Money>& s) {
    const auto& coins = detail::payout_coins_of<Money>;
    return std::all_of(coins.begin(), coins.end(),
                       [&s](const auto& coin) { return s.*coin.stock >= coin.minimum_stock; });
}

std::string joined(std::string_view head, std::string_view tail) {
    std::string text;
    text.reserve(head.size() + tail.size());
    text.append(head).append(tail);
    return text;
}

} // namespace

// Coins adding up to 1,80 € can leave a tiny positive rest in a binary number type, which the
// tolerance still accepts; in Cent the same coins end at exactly 0.
template <MoneyType Money>
bool fare_covered(Money eingeworfen, Money rest, const ReportOf<Money>& report) {
    constexpr Money tolerance = detail::fare_tolerance<Money>.amount;
    const bool paid = eingeworfen > Money{};
    report.tested(Quantity::eingeworfen, eingeworfen, Comparison::greater, Money{}, paid);
    if (!paid) {
        return false;
    }
    const bool covered = rest <= tolerance;
    report.tested(Quantity::rest, rest, Comparison::less_equal, tolerance, covered);
    return covered;
}

// The header only declares the template, so each number type needs its line here for callers in
// other sources to link.
template bool fare_covered(Amount, Amount, const ReportOf<Amount>&);
template bool fare_covered(Binary64, Binary64, const ReportOf<Binary64>&);
template bool fare_covered(Binary32, Binary32, const ReportOf<Binary32>&);
template bool fare_covered(Cent, Cent, const ReportOf<Cent>&);

// anzeige_ starts as the display's start text without a panel write, so the panel must already
// show that text; otherwise set_anzeige would compare with something the user does not see.
template <MoneyType Money>
MachineOf<Money>::MachineOf(FrontPanel& panel, std::function<CurrencyFormat()> currency_format)
    : panel_(panel)
    , currency_format_(currency_format ? std::move(currency_format)
                                       : std::function<CurrencyFormat()>(CurrencyFormat::german))
    , anzeige_(start_text(Control::e_anzeige)) {}

// A row without a button never equals a control, so FormCreate and e_anzeigeChange cannot be
// reached from here. True comes back only after the handler and its nested display changes have
// finished.
template <MoneyType Money>
bool MachineOf<Money>::press(Control button) {
    for (const auto& row : handlers_of<Money>) {
        if (row.button == button) {
            (this->*row.run)();
            return true;
        }
    }
    return false;
}

template <MoneyType Money>
typename MachineOf<Money>::Report MachineOf<Money>::report(Handler handler) const {
    return {trail_, handler};
}

// rest is left alone: the fare test reads it only once eingeworfen is positive, and the coin
// buttons start disabled until a zone choice has set it.
template <MoneyType Money>
void MachineOf<Money>::FormCreate() {
    const Report trail = report(Handler::FormCreate);
    state_.eingeworfen = Money{};
    trail.computed(Quantity::eingeworfen, AmountOperation::constant, Money{}, Quantity::eingeworfen,
                   state_.eingeworfen);
    for (const auto& coin : detail::payout_coins_of<Money>) {
        state_.*coin.stock = detail::start_stock;
        trail.counted(coin.stock_name, CountOperation::start, coin.stock_name, state_.*coin.stock);
    }
}

// The zone handlers pick their row by position, so reordering zones_of would change the fare a
// button charges.
template <MoneyType Money>
void MachineOf<Money>::b_AClick() {
    choose_zone(detail::zones_of<Money>[0], Handler::b_AClick);
}
template <MoneyType Money>
void MachineOf<Money>::b_BClick() {
    choose_zone(detail::zones_of<Money>[1], Handler::b_BClick);
}
template <MoneyType Money>
void MachineOf<Money>::b_CClick() {
    choose_zone(detail::zones_of<Money>[2], Handler::b_CClick);
}
template <MoneyType Money>
void MachineOf<Money>::b_DClick() {
    choose_zone(detail::zones_of<Money>[3], Handler::b_DClick);
}
template <MoneyType Money>
void MachineOf<Money>::b_EClick() {
    choose_zone(detail::zones_of<Money>[4], Handler::b_EClick);
}

// Positions in coins_of, where the 2 € coin comes first; the payout coins follow from index 1.
template <MoneyType Money>
void MachineOf<Money>::b_2Click() {
    insert_coin(detail::coins_of<Money>[0], Handler::b_2Click);
}
template <MoneyType Money>
void MachineOf<Money>::b_1Click() {
    insert_coin(detail::coins_of<Money>[1], Handler::b_1Click);
}
template <MoneyType Money>
void MachineOf<Money>::b_50Click() {
    insert_coin(detail::coins_of<Money>[2], Handler::b_50Click);
}
template <MoneyType Money>
void MachineOf<Money>::b_20Click() {
    insert_coin(detail::coins_of<Money>[3], Handler::b_20Click);
}
template <MoneyType Money>
void MachineOf<Money>::b_10Click() {
    insert_coin(detail::coins_of<Money>[4], Handler::b_10Click);
}

template <MoneyType Money>
void MachineOf<Money>::choose_zone(const detail::Zone<Money>& zone, Handler handler) {
    const Report trail = report(handler);
    trail.click();
    state_.preis_text = zone.preis_text;
    // This write runs e_anzeigeChange while rest still holds the last sale's value, often 0 or
    // less. Only eingeworfen being 0 keeps that from issuing a ticket.
    set_anzeige(state_.preis_text);
    state_.rest = zone.fare.amount;
    trail.computed(Quantity::rest, AmountOperation::constant, zone.fare.amount, Quantity::rest,
                   state_.rest);
    muenzen_ein();
    ausgabe_leeren();
}

template <MoneyType Money>
void MachineOf<Money>::insert_coin(const detail::Coin<Money>& coin, Handler handler) {
    const Report trail = report(handler);
    trail.click();
    state_.eingeworfen += coin.value.amount;
    trail.computed(Quantity::eingeworfen, AmountOperation::sum, coin.value.amount,
                   Quantity::eingeworfen, state_.eingeworfen);
    // The 2 € coin has no stock to credit; it counts towards the fare only.
    if (coin.payout != nullptr) {
        const Quantity stock = coin.payout->stock_name;
        ++(state_.*coin.payout->stock);
        trail.counted(stock, CountOperation::increment, stock, state_.*coin.payout->stock);
    }
    // Must come before the display write: if this coin completes the fare, the nested run enables
    // the zones and disables b_back, and a later zonen_aus would undo both.
    zonen_aus();
    state_.rest -= coin.value.amount;
    trail.computed(Quantity::rest, AmountOperation::difference, coin.value.amount, Quantity::rest,
                   state_.rest);
    // Last step, because it may finish the whole sale before it returns; rest and eingeworfen must
    // be final by now.
    set_anzeige(betrag(state_.rest));
}

// In Cent, zone A paid with a 2 € coin: rest is 180 - 200 = -20 and eingeworfen 200, so the ticket
// is issued and x = 20 is paid out. pay_out then zeroes eingeworfen, and the prompt written by
// zonen_ein runs this handler again, which returns at the fare test.
template <MoneyType Money>
void MachineOf<Money>::e_anzeigeChange() {
    const Report trail = report(Handler::e_anzeigeChange);
    if (!fare_covered(state_.eingeworfen, state_.rest, trail)) {
        return;
    }
    muenzen_aus();
    panel_.set_colour(Control::e_ausgabe, Colour::red);
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    panel_.set_text(Control::e_ausgabe, joined("Fahrkarte: ", state_.preis_text));
    // A rest just above zero, accepted by the tolerance, gives a negative change, for which
    // nothing is paid.
    const Money change = -state_.rest;
    // A negation has no operand, so Money{} only fills that field; the source is rest.
    trail.computed(Quantity::x, AmountOperation::negation, Money{}, Quantity::rest, change);
    pay_out(change, trail);
    if (stocks_suffice(state_)) {
        zonen_ein();
    } else {
        // The zone buttons stay disabled from the first coin and muenzen_aus has disabled the
        // rest, so no further sale can be started from the panel.
        set_anzeige(ausser_betrieb);
    }
}

template <MoneyType Money>
void MachineOf<Money>::b_backClick() {
    const Report trail = report(Handler::b_backClick);
    trail.click();
    panel_.set_colour(Control::e_wechsel, Colour::yellow);
    trail.computed(Quantity::x, AmountOperation::copy, Money{}, Quantity::eingeworfen,
                   state_.eingeworfen);
    // Returns the sum inserted, not the same coins: a 2 € coin comes back as payout coins. It is
    // passed by value, as pay_out resets the member.
    pay_out(state_.eingeworfen, trail);
    muenzen_aus();
    zonen_ein();
}

// Shared by the change and the money return. wechselgeld debits the stocks in state_ directly, so
// they are already lowered when this returns.
template <MoneyType Money>
void MachineOf<Money>::pay_out(Money amount, const Report& trail) {
    panel_.set_text(Control::e_wechsel, joined("Rückgabe: ", betrag(amount)));
    const Payout payout = wechselgeld(amount, state_, trail);
    last_payout_ = PayoutOf<Money>{amount, payout};
    for (const auto& coin : detail::payout_coins_of<Money>) {
        std::array<char, 11> digits{}; // "-2147483648" at most
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), payout.*coin.count).ptr;
        // to_chars writes no terminating zero, so the view takes its length from end. A coin not
        // paid shows "0", unlike the empty field after a zone choice.
        panel_.set_text(
            coin.count_field,
            std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
    // Has to happen before the caller writes the display again: after a ticket rest is still
    // covered, and a positive eingeworfen would issue a second one.
    state_.eingeworfen = Money{};
    trail.computed(Quantity::eingeworfen, AmountOperation::constant, Money{}, Quantity::eingeworfen,
                   state_.eingeworfen);
}

// The display's change rule: only a new text reaches the panel, and the change handler runs
// after it is in place. The last text is stored first, so a nested write compares with it.
template <MoneyType Money>
void MachineOf<Money>::set_anzeige(std::string_view text) {
    if (text == anzeige_) {
        return;
    }
    anzeige_.assign(text);
    panel_.set_text(Control::e_anzeige, anzeige_);
    e_anzeigeChange();
}

template <MoneyType Money>
std::string MachineOf<Money>::betrag(Money amount) const {
    return betrag_text(amount, currency_format_());
}

template <MoneyType Money>
void MachineOf<Money>::muenzen_ein() {
    for (const auto& coin : detail::coins_of<Money>) {
        panel_.set_enabled(coin.button, true);
    }
}

template <MoneyType Money>
void MachineOf<Money>::muenzen_aus() {
    for (const auto& coin : detail::coins_of<Money>) {
        panel_.set_enabled(coin.button, false);
    }
    panel_.set_enabled(Control::b_back, false);
}

// Callers run pay_out first, so that the change handler started by the prompt finds nothing
// inserted.
template <MoneyType Money>
void MachineOf<Money>::zonen_ein() {
    for (const auto& zone : detail::zones_of<Money>) {
        panel_.set_enabled(zone.button, true);
    }
    set_anzeige(start_text(Control::e_anzeige));
}

template <MoneyType Money>
void MachineOf<Money>::zonen_aus() {
    for (const auto& zone : detail::zones_of<Money>) {
        panel_.set_enabled(zone.button, false);
    }
    panel_.set_enabled(Control::b_back, true);
}

template <MoneyType Money>
void MachineOf<Money>::ausgabe_leeren() {
    panel_.set_colour(Control::e_ausgabe, Colour::window);
    panel_.set_colour(Control::e_wechsel, Colour::window);
    for (const Control field : {Control::e_ausgabe, Control::e_wechsel}) {
        panel_.set_text(field, start_text(field));
    }
    for (const auto& coin : detail::payout_coins_of<Money>) {
        panel_.set_text(coin.count_field, start_text(coin.count_field));
    }
}

// These match the extern template declarations in the header; the member definitions are in this
// source alone.
template class MachineOf<Amount>;
template class MachineOf<Binary64>;
template class MachineOf<Binary32>;
template class MachineOf<Cent>;

} // namespace quibel
