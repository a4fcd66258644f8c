/*
 * Runs a started ticket machine against a model of one sale kept in whole cents and aborts at the
 * first rule the two disagree on. A click is recorded, passed to the machine through its press
 * handlers and mirrored in the model, then the rules for that kind of click are checked, followed
 * by those that hold after every click. The coin that covers the fare leads on to the ticket
 * rules. Ticket and money return both read the paid-out coins from the count fields and debit them
 * from the model's stocks, so later checks build on earlier clicks.
 */
#include "sale_referee.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

namespace quibel::fuzz {

// Stands outside the unnamed namespace, as CoinRow does, because the header declares both names in
// quibel::fuzz for the private methods; inside it they would be different types.
struct ZoneRow {
    Control button;
    std::int32_t fare;
    std::string_view preis_text;
};

struct CoinRow {
    Control button;
    std::int32_t value;
    int stock; // index into the stocks, or no_stock
};

namespace {

constexpr int no_stock = -1;

// The model's own tables in whole cents, written out rather than read from the core, so that a
// wrong core table breaks a rule here too.
constexpr std::array<ZoneRow, 5> zones{{
    {Control::b_A, 180, "1,80 €"},
    {Control::b_B, 330, "3,30 €"},
    {Control::b_C, 470, "4,70 €"},
    {Control::b_D, 610, "6,10 €"},
    {Control::b_E, 740, "7,40 €"},
}};

// The stock indices must follow the order of denominations and of stocks_: b_1 at 0 belongs to
// e_1. The 2 € coin counts toward the inserted sum but raises no stock and is never paid out.
constexpr std::array<CoinRow, 5> coins{{
    {Control::b_2, 200, no_stock},
    {Control::b_1, 100, 0},
    {Control::b_50, 50, 1},
    {Control::b_20, 20, 2},
    {Control::b_10, 10, 3},
}};

// In the order of the stocks.
struct Denomination {
    Control count_field;
    std::int32_t value;
    // The fewest coins that keep the machine in service. With 2 for the 0,20 € coin, one coin left
    // already stops sales, while the other stocks may fall to 1.
    std::int32_t minimum_stock;
};
constexpr std::array<Denomination, 4> denominations{{
    {Control::e_1, 100, 1},
    {Control::e_50, 50, 1},
    {Control::e_20, 20, 2},
    {Control::e_10, 10, 1},
}};

// The shown texts are compared byte for byte, so the leading spaces and the dots count.
constexpr std::string_view prompt = "Wähle Tarifzone ...";
constexpr std::string_view out_of_service = "    ... außer Betrieb ...";
constexpr std::string_view empty_tray = "Ausgabefach ...";
constexpr std::string_view empty_change_field = "Wechselgeld ...";

// The German amount text of a whole-cent sum, "0,20 €", written here rather than taken from the
// core's betrag_text, so that a wrong amount text breaks a rule. The sums of one sale are below
// 1000 € and never negative: no digit grouping, no sign.
std::string euro_text(std::int32_t cents) {
    // The padding zero depends on the hundredths alone: 180 gives "1,80 €", 5 gives "0,05 €" and
    // 200 gives "2,00 €".
    const std::int32_t hundredths = cents % 100;
    return std::to_string(cents / 100) + (hundredths < 10 ? ",0" : ",") +
           std::to_string(hundredths) + " €";
}

// Nine digits at most keep the result within 32 bits, since 999999999 is below 2^31 - 1. A lone
// "0" is a count, but "" and "01" are not.
std::optional<std::int32_t> count_in(std::string_view text) {
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text.front() == '0') ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int32_t count = 0;
    for (const char digit : text) {
        count = count * 10 + (digit - '0');
    }
    return count;
}

std::string decimal(Amount amount) {
    const DecimalExpansion exact = amount.exact_decimal();
    return (exact.negative ? "-" : "") + exact.integer_digits +
           (exact.fraction_digits.empty() ? "" : "." + exact.fraction_digits);
}

// True when the amount lies within 2^-40 € (about 10^-12 €) of the whole-cent sum: the rounding of
// a few hundred coin operations stays far below that, a lost or extra cent far above. Read from
// the bits in fixed point with 64 fraction bits.
bool holds_cents(Amount amount, std::int32_t cents) {
    // The __extension__ keyword keeps pedantic builds quiet about the non-standard 128-bit type.
    __extension__ typedef unsigned __int128 Fixed;
    constexpr std::int32_t bias = 16383; // the x87's: sign in bit 15, then 15 exponent bits
    const Bits bits = amount.bits();
    const std::int32_t exponent = bits.sign_exponent & 0x7FFF;
    const bool negative = (bits.sign_exponent & 0x8000) != 0;
    // At bias + 63 the shift below is 64, the most a 64-bit significand can move left without
    // leaving 128 bits.
    if (exponent > bias + 63) { // 2^64 € and above, infinities, NaNs
        return false;
    }
    // A significand of 2^63 at the bias is 1.0.
    const std::int32_t shift = exponent - bias + 1;
    // Widened before the left shift so that no high bit is lost. 1.0 has shift 1 and becomes 2^63
    // << 1 = 2^64, while 0.2 has exponent bias - 3 and so shift -2. At -64 and below every bit
    // would be shifted out, and a 64-bit shift that wide is undefined, hence the explicit 0.
    const Fixed magnitude = shift >= 0    ? Fixed{bits.significand} << shift
                            : shift > -64 ? Fixed{bits.significand >> -shift}
                                          : Fixed{0};
    // 20 cents become 0.2 * 2^64 rounded down; the lost fraction is under one unit, against a
    // tolerance of 2^24 units.
    const Fixed target =
        (Fixed{static_cast<std::uint32_t>(cents < 0 ? -cents : cents)} << 64) / 100;
    // Fixed is unsigned, so the smaller is taken from the larger to keep the difference from
    // wrapping.
    const Fixed distance = magnitude > target ? magnitude - target : target - magnitude;
    // For 0 cents the sign is ignored, because a rounding residue may fall on either side of zero.
    // Otherwise it must match: +0.2 does not hold -20 cents.
    return (cents == 0 || negative == (cents < 0)) && distance <= Fixed{1} << 24;
}

// Same order as denominations, so the result compares directly with stocks_.
std::array<std::int32_t, 4> stocks_of(const MachineState& state) {
    return {state.vorrat_1, state.vorrat_50, state.vorrat_20, state.vorrat_10};
}

// With on false every row must be disabled; that is stricter than the negation of the call with
// true, which a single disabled button would satisfy.
template <std::size_t n, typename Row>
bool all_enabled_as(const std::array<Row, n>& rows, const testing::RecordingPanel& panel, bool on) {
    return std::all_of(rows.begin(), rows.end(),
                       [&](const Row& row) { return panel.shown(row.button).enabled == on; });
}

} // namespace

SaleReferee::SaleReferee()
    : panel_(testing::RecordingPanel::Log::none) // the rules are about what is shown
    , machine_(panel_, CurrencyFormat::german) {
    // The rules are checked once before the first click too, so a wrong start state is reported
    // with an empty click list.
    machine_.FormCreate();
    check_every_click();
}

// Keeps the order of clickable_buttons, so the same input bytes replay the same clicks. The list
// is never empty, because check_every_click aborts unless b_ende is enabled, and the fuzzer can
// take a byte modulo its size.
std::vector<Control> SaleReferee::enabled_buttons() const {
    std::vector<Control> buttons;
    std::copy_if(clickable_buttons.begin(), clickable_buttons.end(), std::back_inserter(buttons),
                 [this](Control button) { return enabled(button); });
    return buttons;
}

void SaleReferee::click(Control button) {
    // Recorded before the click is delivered, so a report includes the click that broke the rule.
    clicks_.push_back(button);
    const auto zone = std::find_if(zones.begin(), zones.end(),
                                   [button](const ZoneRow& z) { return z.button == button; });
    const auto coin = std::find_if(coins.begin(), coins.end(),
                                   [button](const CoinRow& c) { return c.button == button; });
    if (zone != zones.end()) {
        choose(*zone);
    } else if (coin != coins.end()) {
        insert(*coin);
    } else if (button == Control::b_back) {
        return_money();
    } else {
        // b_ende ends up here as well, being neither zone, coin nor b_back; callers must stop
        // before passing it.
        broken("clicked a button without a handler");
    }
    check_every_click();
}

// Through the core's table of click handlers, as the window delivers a click.
void SaleReferee::press(Control button) {
    if (!machine_.press(button)) {
        broken("clicked a button without a handler");
    }
}

void SaleReferee::choose(const ZoneRow& zone) {
    press(zone.button);
    // A second choice before the first coin simply replaces the fare. inserted_ needs no reset, as
    // the ticket and the money return have already set it to 0.
    fare_ = rest_ = zone.fare;
    preis_text_ = zone.preis_text;
    check(machine_.state().preis_text == zone.preis_text && text(Control::e_anzeige) == preis_text_,
          "a zone choice sets preis_text to its price text and shows it");
    check(all_enabled_as(zones, panel_, true) && all_enabled_as(coins, panel_, true) &&
              !enabled(Control::b_back),
          "after a zone choice the zone and coin buttons are enabled and b_back is not");
    const bool counts_empty =
        std::all_of(denominations.begin(), denominations.end(),
                    [this](const Denomination& d) { return text(d.count_field).empty(); });
    check(text(Control::e_ausgabe) == empty_tray &&
              text(Control::e_wechsel) == empty_change_field && counts_empty &&
              panel_.shown(Control::e_ausgabe).colour == Colour::window &&
              panel_.shown(Control::e_wechsel).colour == Colour::window,
          "a zone choice empties the tray, the change field and the count fields");
}

void SaleReferee::insert(const CoinRow& coin) {
    press(coin.button);
    inserted_ += coin.value;
    rest_ -= coin.value;
    if (coin.stock != no_stock) {
        ++stocks_[static_cast<std::size_t>(coin.stock)];
    }
    // An exact payment also issues the ticket, with change 0. For fare 180 a 2 € coin leaves rest_
    // at -20, and it stays there until the next zone choice, as the rest check expects.
    if (inserted_ >= fare_) {
        issue_ticket();
        return;
    }
    check(text(Control::e_ausgabe) == empty_tray, "no ticket while the fare is not covered");
    // The rest is positive here, as euro_text needs.
    check(text(Control::e_anzeige) == euro_text(rest_),
          "while the fare is not covered the display shows the amount text of the rest");
    check(all_enabled_as(zones, panel_, false) && all_enabled_as(coins, panel_, true) &&
              enabled(Control::b_back),
          "while paying the coin buttons and b_back are enabled and the zone buttons are not");
}

void SaleReferee::issue_ticket() {
    const std::int32_t change = inserted_ - fare_;
    check(text(Control::e_ausgabe) == "Fahrkarte: " + preis_text_,
          "the coin that covers the fare issues the ticket");
    // Must run before the stock test below, because pay_out debits the model. Fare 470 paid with
    // three 2 € coins gives change 130, for instance one coin each of 1 €, 0,20 € and 0,10 €.
    check(pay_out() == change, "the change paid out is worth the coins inserted minus the fare");
    check(panel_.shown(Control::e_ausgabe).colour == Colour::red, "a ticket turns the tray red");
    check(text(Control::e_wechsel) == "Rückgabe: " + euro_text(change) &&
              panel_.shown(Control::e_wechsel).colour == Colour::yellow,
          "a ticket shows \"Rückgabe: \" and the change in the yellow change field");
    inserted_ = 0;
    for (std::size_t i = 0; i < denominations.size(); ++i) {
        // The flag is only ever set, never cleared, and only after a ticket; a money return that
        // empties a stock does not stop the machine by itself.
        out_of_service_ = out_of_service_ || stocks_[i] < denominations[i].minimum_stock;
    }
    check(text(Control::e_anzeige) == (out_of_service_ ? out_of_service : prompt),
          "after a ticket the display asks for a zone, or reads out of service when a stock is "
          "below its minimum");
    check(all_enabled_as(zones, panel_, !out_of_service_) && all_enabled_as(coins, panel_, false) &&
              !enabled(Control::b_back),
          "after a ticket the coin buttons and b_back are disabled, the zone buttons enabled "
          "unless out of service");
}

void SaleReferee::return_money() {
    press(Control::b_back);
    // The sum matters, not the coins: a returned 2 € coin shows up as smaller ones. inserted_ is
    // cleared only after the checks that compare against it.
    check(pay_out() == inserted_, "a money return pays out the inserted sum");
    check(text(Control::e_wechsel) == "Rückgabe: " + euro_text(inserted_) &&
              panel_.shown(Control::e_wechsel).colour == Colour::yellow,
          "a money return shows \"Rückgabe: \" and the inserted sum in the yellow change field");
    check(text(Control::e_ausgabe) == empty_tray &&
              panel_.shown(Control::e_ausgabe).colour == Colour::window,
          "a money return leaves the tray empty");
    inserted_ = 0;
    check(text(Control::e_anzeige) == prompt && all_enabled_as(zones, panel_, true) &&
              all_enabled_as(coins, panel_, false) && !enabled(Control::b_back),
          "after a money return the machine is ready for a zone choice");
}

// Call it once per payout, since each call debits the stocks again. The sum is 64-bit because a
// wrong but well-formed count of 999999999 times 100 cents exceeds 32 bits.
std::int64_t SaleReferee::pay_out() {
    std::int64_t paid = 0;
    for (std::size_t i = 0; i < denominations.size(); ++i) {
        const std::optional<std::int32_t> count = count_in(text(denominations[i].count_field));
        // A failed check does not return, so the count can be dereferenced below.
        check(count.has_value(), "a count field shows a count text (decimal digits, no leading "
                                 "zeros)");
        paid += std::int64_t{*count} * denominations[i].value;
        stocks_[i] -= *count;
    }
    return paid;
}

void SaleReferee::check_every_click() {
    const MachineState& state = machine_.state();
    check(panel_.seam_violation().empty(), panel_.seam_violation());
    const bool zone_enabled = std::any_of(zones.begin(), zones.end(),
                                          [this](const ZoneRow& z) { return enabled(z.button); });
    check(!zone_enabled || state.eingeworfen == Amount{},
          "eingeworfen is 0 whenever a zone button is enabled");
    check(enabled(Control::b_back) == (state.eingeworfen > Amount{}),
          "b_back is enabled exactly while coins are in (eingeworfen > 0)");
    // Exact, unlike the tolerant comparison below: a tiny positive residue would leave b_back
    // enabled after the sale.
    check(inserted_ > 0 || state.eingeworfen == Amount{},
          "eingeworfen is exactly 0 once the ticket is issued or the money returned");
    check(holds_cents(state.eingeworfen, inserted_),
          "eingeworfen is the sum of the coins inserted in this sale");
    check(holds_cents(state.rest, rest_), "rest is the fare minus the coins inserted since");
    check(stocks_of(state) == stocks_, "the stocks change only by coins inserted and paid out");
    check(enabled(Control::b_ende), "b_ende stays enabled");
    if (out_of_service_) {
        // Leaves out the last element, so b_ende must stay at the end of clickable_buttons.
        const bool accepts_nothing =
            std::none_of(clickable_buttons.begin(), clickable_buttons.end() - 1,
                         [this](Control button) { return enabled(button); });
        check(text(Control::e_anzeige) == out_of_service && accepts_nothing,
              "out of service is never left and accepts nothing");
    }
}

void SaleReferee::check(bool holds, std::string_view rule) const {
    if (!holds) {
        broken(rule);
    }
}

void SaleReferee::broken(std::string_view rule) const {
    const MachineState& state = machine_.state();
    std::string clicks;
    for (const Control button : clicks_) {
        clicks += " " + std::string(control_name(button));
    }
    // The rule is a string_view without a guaranteed terminator, so its length is passed as the
    // precision. The temporary strings behind c_str() live until the call is over.
    std::fprintf(stderr,
                 "\nquibel_fuzz: rule broken: %.*s\n"
                 "  clicks:%s\n"
                 "  display \"%s\", tray \"%s\", change field \"%s\", counts \"%s\" \"%s\" \"%s\" "
                 "\"%s\"\n"
                 "  eingeworfen %s, rest %s, stocks %d %d %d %d\n"
                 "  expected: fare %d ct, inserted %d ct, rest %d ct, stocks %d %d %d %d%s\n",
                 static_cast<int>(rule.size()), rule.data(), clicks.c_str(),
                 text(Control::e_anzeige).c_str(), text(Control::e_ausgabe).c_str(),
                 text(Control::e_wechsel).c_str(), text(Control::e_1).c_str(),
                 text(Control::e_50).c_str(), text(Control::e_20).c_str(),
                 text(Control::e_10).c_str(), decimal(state.eingeworfen).c_str(),
                 decimal(state.rest).c_str(), state.vorrat_1, state.vorrat_50, state.vorrat_20,
                 state.vorrat_10, fare_, inserted_, rest_, stocks_[0], stocks_[1], stocks_[2],
                 stocks_[3], out_of_service_ ? ", out of service" : "");
    // Aborting makes the fuzzer treat the input as a crash and keep it for replay.
    std::abort();
}

} // namespace quibel::fuzz
