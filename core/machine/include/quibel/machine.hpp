#pragma once

#include <quibel/amount.hpp>
#include <quibel/currency.hpp>
#include <quibel/front_panel.hpp>
#include <quibel/money_trail.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quibel {

// The one machine's state for the whole run; only the Machine writes it.
struct MachineState {
    // The fare still to pay in this sale, negative once the coins exceed it. Set by a zone choice
    // and lowered by each coin, nothing else: it keeps its last value after a ticket or a money
    // return (0.001 or less after a ticket) until the next zone choice.
    Amount rest;
    // The coins inserted in this sale. Exactly 0 whenever a zone button can be used, positive
    // from the first coin, and 0 again after the ticket or the money return. The fare test needs
    // it positive, so a display write outside a sale never issues a ticket.
    Amount eingeworfen;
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

// The four coin counts of one payout: 1 €, 0,50 €, 0,20 €, 0,10 €.
struct Payout {
    std::int32_t anz_1 = 0;
    std::int32_t anz_50 = 0;
    std::int32_t anz_20 = 0;
    std::int32_t anz_10 = 0;
    friend bool operator==(const Payout&, const Payout&) = default;
};

// Splits x into payout coins, largest first, from x as computed (its rounding decides the mix),
// and debits the stocks without checking them (a stock stops at the lowest coin count rather than
// wrapping). A zero or negative x pays nothing; so do amounts from 1 000 000 € up, infinities and
// NaNs: a machine never holds more than about 10 €, and the bound keeps the 1 € loop short and
// the counts far from overflow. Each comparison, subtraction, count and debit goes to report.
Payout wechselgeld(Amount x, MachineState& stocks, const TrailReport& report = {});

// The fare test of a ticket: some money is in and the rest is within 0.001 of paid. The
// comparisons made (the second only after the first holds) go to report.
bool fare_covered(Amount eingeworfen, Amount rest, const TrailReport& report = {});

namespace detail {
struct Zone;
struct Coin;
} // namespace detail

// The machine's state and the window's handlers, driving the window only through the panel.
// currency_format is asked at every amount text; an empty function means the environment's
// format, read by a SystemCurrencyFormat of the machine's own.
// The handlers are the window's: each runs to completion on the window's thread.
class Machine {
public:
    explicit Machine(FrontPanel& panel,
                     std::function<CurrencyFormat()> currency_format = SystemCurrencyFormat{});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    virtual ~Machine() = default;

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

    const MachineState& state() const { return state_; }

    // Every money operation from now on goes to trail (nullptr: to none); attach it before
    // FormCreate to have the start. The trail must outlive the machine or be detached first.
    void set_money_trail(MoneyTrail* trail) { trail_ = trail; }

private:
    void choose_zone(const detail::Zone&, Handler);
    void insert_coin(const detail::Coin&, Handler);
    // The change field reads "Rückgabe: " and the amount, the count fields the coins paid out
    // (debited from the stocks), and nothing is left inserted. Colours are the caller's.
    void pay_out(Amount, const TrailReport&);
    TrailReport report(Handler handler) const { return {trail_, handler}; }
    // The machine's only display write: a text other than the one shown reaches the panel and
    // then runs e_anzeigeChange, nested, before this returns; the same text does nothing.
    void set_anzeige(std::string_view text);
    std::string betrag(Amount) const;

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
    MachineState state_;
    std::string anzeige_; // what the display shows: the machine is its only writer
    MoneyTrail* trail_ = nullptr;
};

// The click handler of every button the machine handles; b_ende belongs to the window.
struct ButtonHandler {
    Control button;
    void (Machine::*click)();
};

inline constexpr std::array<ButtonHandler, 11> button_handlers{{
    {Control::b_A, &Machine::b_AClick},
    {Control::b_B, &Machine::b_BClick},
    {Control::b_C, &Machine::b_CClick},
    {Control::b_D, &Machine::b_DClick},
    {Control::b_E, &Machine::b_EClick},
    {Control::b_2, &Machine::b_2Click},
    {Control::b_1, &Machine::b_1Click},
    {Control::b_50, &Machine::b_50Click},
    {Control::b_20, &Machine::b_20Click},
    {Control::b_10, &Machine::b_10Click},
    {Control::b_back, &Machine::b_backClick},
}};

} // namespace quibel
