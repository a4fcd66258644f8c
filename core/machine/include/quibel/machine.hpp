#pragma once

#include <quibel/currency.hpp>
#include <quibel/front_panel.hpp>
#include <quibel/money.hpp>
#include <quibel/money_trail.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quibel {

// The machine's state for the whole run, in the number type its money is counted in (Amount for
// the machine itself; the Vergleich runs the same rules in others); only the machine writes it.
template <MoneyType Money>
struct MachineStateOf {
    // The fare still to pay in this sale, negative once the coins exceed it. Set by a zone choice
    // and lowered by each coin, nothing else: it keeps its last value after a ticket or a money
    // return (0.001 or less after a ticket) until the next zone choice.
    Money rest;
    // The coins inserted in this sale. Exactly 0 whenever a zone button can be used, positive
    // from the first coin, and 0 again after the ticket or the money return. The fare test needs
    // it positive, so a display write outside a sale never issues a ticket.
    Money eingeworfen;
    // The fixed price text of the zone chosen last (empty before the first): the display shows
    // it at the choice and the ticket prints it ("Fahrkarte: 1,80 €").
    std::string preis_text;
    // The payout coins in stock: 1 €, 0,50 €, 0,20 €, 0,10 €. 20 each at start (FormCreate),
    // one more for each such coin inserted, the coins paid out fewer. Unbounded: a money return
    // checks nothing and may take a stock to zero or below; after a ticket, a stock under its
    // minimum (2 for vorrat_20, 1 for the others) puts the machine out of service.
    std::int32_t vorrat_1 = 0;
    std::int32_t vorrat_50 = 0;
    std::int32_t vorrat_20 = 0;
    std::int32_t vorrat_10 = 0;
};
using MachineState = MachineStateOf<Amount>;

// The four coin counts of one payout: 1 €, 0,50 €, 0,20 €, 0,10 €.
struct Payout {
    std::int32_t anz_1 = 0;
    std::int32_t anz_50 = 0;
    std::int32_t anz_20 = 0;
    std::int32_t anz_10 = 0;
    friend bool operator==(const Payout&, const Payout&) = default;
};

// A payout as it happened: the amount it started from and the coins it paid.
template <MoneyType Money>
struct PayoutOf {
    Money x;
    Payout coins;
};

// Where a machine's money operations are reported: the 80-bit machine's to the money trail, any
// other type's nowhere (the trail holds 80-bit values).
template <MoneyType Money>
using ReportOf = std::conditional_t<std::same_as<Money, Amount>, TrailReport, NoTrail>;

// Splits x into payout coins, largest first, from x as computed (its rounding decides the mix),
// and debits the stocks without checking them (a stock stops at the lowest coin count rather than
// wrapping). A zero or negative x pays nothing; so do amounts from 1 000 000 € up, infinities and
// NaNs: a machine never holds more than about 10 €, and the bound keeps the 1 € loop short and
// the counts far from overflow. Each comparison, subtraction, count and debit goes to report.
template <MoneyType Money>
Payout wechselgeld(Money x, MachineStateOf<Money>& stocks, const ReportOf<Money>& report = {});

// The fare test of a ticket: some money is in and the rest is within 0.001 of paid (in whole
// cents: paid). The comparisons made (the second only after the first holds) go to report.
template <MoneyType Money>
bool fare_covered(Money eingeworfen, Money rest, const ReportOf<Money>& report = {});

namespace detail {
template <MoneyType Money>
struct Zone;
template <MoneyType Money>
struct Coin;
} // namespace detail

// The machine's state and the window's handlers, driving the window only through the panel, with
// its money counted in Money: Machine below is the program's own, with Amount.
// currency_format is asked at every amount text: a program hands in its platform's reader of the
// environment's format (SystemCurrencyFormat), a test a fixed one; an empty function means
// CurrencyFormat::german(). The handlers are the window's: each runs to completion on the
// window's thread.
template <MoneyType Money>
class MachineOf {
public:
    MachineOf(FrontPanel& panel, std::function<CurrencyFormat()> currency_format);
    MachineOf(const MachineOf&) = delete;
    MachineOf& operator=(const MachineOf&) = delete;
    virtual ~MachineOf() = default;

    // A click on button arriving: runs its handler (from the table of handlers) and answers true,
    // or answers false for a control the machine has no click handler for (a field, b_ende).
    // Like the window, it delivers what it is given: a disabled button's click is the caller's
    // to drop.
    bool press(Control button);

    void FormCreate();
    void b_AClick();
    void b_BClick();
    void b_CClick();
    void b_DClick();
    void b_EClick();
    void b_2Click();
    void b_1Click();
    void b_50Click();
    void b_20Click();
    void b_10Click();
    void b_backClick();

    // Run by the machine's own display write, never by the window. Virtual so that a test can
    // watch every run, the nested ones included.
    virtual void e_anzeigeChange();

    const MachineStateOf<Money>& state() const { return state_; }
    // The last change or money return, none before the first.
    const std::optional<PayoutOf<Money>>& last_payout() const { return last_payout_; }

    // All that a machine holds between two clicks: one restored to it goes on as the machine it
    // was taken from.
    struct Snapshot {
        MachineStateOf<Money> state;
        std::optional<PayoutOf<Money>> last_payout;
        std::string anzeige;
    };
    Snapshot snapshot() const { return {state_, last_payout_, anzeige_}; }
    // Writes nothing to the panel and reports nothing: bringing what the panel shows in line is
    // the caller's part.
    void restore(Snapshot snapshot) {
        state_ = std::move(snapshot.state);
        last_payout_ = std::move(snapshot.last_payout);
        anzeige_ = std::move(snapshot.anzeige);
    }

    // Every money operation from now on goes to trail (nullptr: to none); attach it before
    // FormCreate to have the start. The trail must outlive the machine or be detached first.
    void set_money_trail(MoneyTrail* trail) requires std::same_as<Money, Amount> { trail_ = trail; }

private:
    using Report = ReportOf<Money>;

    void choose_zone(const detail::Zone<Money>&, Handler);
    void insert_coin(const detail::Coin<Money>&, Handler);
    // The change field reads "Rückgabe: " and the amount, the count fields the coins paid out
    // (debited from the stocks), and nothing is left inserted. Colours are the caller's.
    void pay_out(Money, const Report&);
    Report report(Handler handler) const;
    // The machine's only display write: a text other than the one shown reaches the panel and
    // then runs e_anzeigeChange, nested, before this returns; the same text does nothing.
    void set_anzeige(std::string_view text);
    std::string betrag(Money) const;

    // The five group operations, each switching one group of controls.
    // Enables the five coin buttons; b_back stays as it is (the first coin enables it).
    void muenzen_ein();
    // Disables the five coin buttons, then b_back.
    void muenzen_aus();
    // Enables the five zone buttons, then writes the prompt "Wähle Tarifzone ..." to the display:
    // unless the display already shows it, e_anzeigeChange runs nested inside this call.
    void zonen_ein();
    // Disables the five zone buttons and enables the money return b_back: a coin is in.
    void zonen_aus();
    // The tray and the change field back to the window colour and their start texts, the count
    // fields empty; the display and the buttons are left alone.
    void ausgabe_leeren();

    FrontPanel& panel_;
    std::function<CurrencyFormat()> currency_format_;
    MachineStateOf<Money> state_;
    std::optional<PayoutOf<Money>> last_payout_;
    std::string anzeige_; // what the display shows: the machine is its only writer
    MoneyTrail* trail_ = nullptr;
};

// The machine of the program: its money is x87 extended (Amount).
class Machine : public MachineOf<Amount> {
public:
    using MachineOf<Amount>::MachineOf;
};

// Every handler of a machine, in the order of Handler: its name and the button whose click runs
// it (none for the start and the display's change handler; b_ende belongs to the window).
template <MoneyType Money>
struct HandlerRow {
    Handler handler;
    std::string_view name;
    std::optional<Control> button;
    void (MachineOf<Money>::*run)();
};

template <MoneyType Money>
inline constexpr std::array<HandlerRow<Money>, handler_count> handlers_of{{
    {Handler::FormCreate, "FormCreate", std::nullopt, &MachineOf<Money>::FormCreate},
    {Handler::b_AClick, "b_AClick", Control::b_A, &MachineOf<Money>::b_AClick},
    {Handler::b_BClick, "b_BClick", Control::b_B, &MachineOf<Money>::b_BClick},
    {Handler::b_CClick, "b_CClick", Control::b_C, &MachineOf<Money>::b_CClick},
    {Handler::b_DClick, "b_DClick", Control::b_D, &MachineOf<Money>::b_DClick},
    {Handler::b_EClick, "b_EClick", Control::b_E, &MachineOf<Money>::b_EClick},
    {Handler::b_2Click, "b_2Click", Control::b_2, &MachineOf<Money>::b_2Click},
    {Handler::b_1Click, "b_1Click", Control::b_1, &MachineOf<Money>::b_1Click},
    {Handler::b_50Click, "b_50Click", Control::b_50, &MachineOf<Money>::b_50Click},
    {Handler::b_20Click, "b_20Click", Control::b_20, &MachineOf<Money>::b_20Click},
    {Handler::b_10Click, "b_10Click", Control::b_10, &MachineOf<Money>::b_10Click},
    {Handler::b_backClick, "b_backClick", Control::b_back, &MachineOf<Money>::b_backClick},
    {Handler::e_anzeigeChange, "e_anzeigeChange", std::nullopt, &MachineOf<Money>::e_anzeigeChange},
}};

// The program's machine's table.
inline constexpr const auto& handlers = handlers_of<Amount>;

namespace detail {
// Each button once at most, and every button but b_ende has its click handler: the zone and coin
// buttons and b_back, which the panel's enum lists from b_A to b_back.
constexpr bool one_handler_per_button() {
    for (const Control control : all_controls) {
        int rows = 0;
        for (const auto& row : handlers) {
            rows += row.button == control ? 1 : 0;
        }
        const bool clicked = control >= Control::b_A && control <= Control::b_back;
        if (rows != (clicked ? 1 : 0)) {
            return false;
        }
    }
    return true;
}
static_assert(rows_follow_the_enum(handlers, &HandlerRow<Amount>::handler));
static_assert(one_handler_per_button());
} // namespace detail

// Whether a click on control runs one of the machine's handlers (press takes it).
constexpr bool has_click_handler(Control control) {
    for (const auto& row : handlers) {
        if (row.button == control) {
            return true;
        }
    }
    return false;
}

// A value outside the enum (a cast from a bad integer) has no name.
constexpr std::string_view name(Handler handler) {
    const auto index = static_cast<std::size_t>(handler);
    return index < handler_count ? handlers[index].name : std::string_view{};
}

// The four number types are made in the core's library.
extern template class MachineOf<Amount>;
extern template class MachineOf<Binary64>;
extern template class MachineOf<Binary32>;
extern template class MachineOf<Cent>;

} // namespace quibel
