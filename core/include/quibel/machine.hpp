#pragma once

#include <quibel/amount.hpp>
#include <quibel/currency.hpp>
#include <quibel/front_panel.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace quibel {

struct MachineState {
    Amount rest;
    Amount eingeworfen;
    std::string preis_text;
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

// Splits x into payout coins, largest first, and debits the stocks; it pays whatever x needs.
Payout wechselgeld(Amount x, MachineState& stocks);

class Machine {
public:
    explicit Machine(FrontPanel& panel,
                     std::function<CurrencyFormat()> currency_format = system_currency_format);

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
    void e_anzeigeChange(); // run by the display write, never by the window

    const MachineState& state() const { return state_; }

private:
    struct Zone;
    struct Coin;
    void choose_zone(const Zone&);
    void insert_coin(const Coin&);
    void show_payout(const Payout&);
    void set_anzeige(std::string_view text);
    std::string betrag(Amount) const;

    void muenzen_ein();
    void muenzen_aus();
    void zonen_ein();
    void zonen_aus();
    void ausgabe_leeren();

    FrontPanel& panel_;
    std::function<CurrencyFormat()> currency_format_;
    MachineState state_;
    std::string anzeige_;
};

} // namespace quibel
