#pragma once

// The Rechenweg: one row per money operation of the machine, with the exact value of its 80-bit
// result beside what exact decimal arithmetic gives for the same steps. Toolkit-free: every
// edition's view shows these rows as they are.
#include <quibel/machine.hpp>
#include <quibel/rechenweg/decimal.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::rechenweg {

enum class Column : std::size_t {
    klick,
    handler,
    groesse,
    rechnung,
    wert,
    dezimal,
    abweichung,
    bits,
    rundung
};
inline constexpr std::size_t column_count = 9;

// "Klick", "Handler", "Größe", "Rechnung", "Wert", "Dezimal", "Abweichung", "Bits", "Rundung"
// (UTF-8). Rundung is what the row's own rounding added: Wert minus the exact result of its
// operation on the values it took (for a constant, minus the decimal it was written as); 0 for an
// exact step, empty for comparisons and counts. A row's Abweichung is so its operands' Abweichung
// plus its own Rundung.
std::string_view header(Column);

// The 80-bit pattern apart, as binary digits: sign (1), exponent (15), significand (64, its
// explicit integer bit first).
struct BitFields {
    std::string sign, exponent, significand;
    friend bool operator==(const BitFields&, const BitFields&) = default;
};

// A row as the views show it, made from the trail's step when asked for.
struct Row {
    std::array<std::string, column_count> fields; // UTF-8, exactly the copied fields
    // Byte offset in fields[wert] of the first digit that departs from fields[dezimal];
    // std::string::npos when none departs (always for a comparison, whose Wert is empty).
    std::size_t wert_departs_at = std::string::npos;
    // A comparison whose outcome in exact decimal arithmetic (its Dezimal, "ja" or "nein") is
    // not the machine's (the end of its Rechnung): where the binary values decide otherwise.
    bool dezimal_decides_otherwise = false;
    std::optional<Bits> value; // the 80-bit result; none for a comparison or a coin count row
    Decimal abweichung;        // Wert - Dezimal, exactly as fields[abweichung] writes it
    // At the first row (its x) of a payout, change or money return, whose four coin counts are
    // not those the whole cents' machine pays after the same clicks (as the Vergleich's "wie
    // Cent" says "nein"): the coins that machine pays.
    std::optional<Payout> cent_coins;
    // A count of such a payout (a coin's count, a stock's debit) of a coin that the whole cents'
    // machine pays another number of.
    bool count_differs_from_cent = false;
};

// A comparison as it was made: both sides' exact values and the difference that decided it.
struct ComparedValues {
    std::string left;             // the variable's 80-bit value, exact decimal
    std::string right;            // the constant's 80-bit value, exact decimal
    std::string difference;       // left - right, exact
    std::string ideal_difference; // the same sides in exact decimal arithmetic: Dezimal's reason
};

// What a selected row shows beyond its fields: for a value its bits apart, its neighbours and
// its distance from Dezimal; for a comparison, the values compared.
struct Detail {
    BitFields bit_fields;
    std::string lower;        // the next lower 80-bit value, exact decimal
    std::string higher;       // the next higher 80-bit value, exact decimal
    std::string ulp_distance; // (Wert - Dezimal) / ulp, exact decimal (e.g. "-0.2" or "0.4")
    std::optional<ComparedValues> compared;
};

// One money operation as the machine reported it, kept small (56 bytes: a long run holds
// hundreds of thousands): its row's texts are made again when a view asks for them.
struct Step {
    enum class Kind : std::uint8_t { amount, test, count };
    // The three 80-bit values of a step: an amount's result, a test's left value; an amount's
    // constant, a test's right side; the value an amount's operation took (the target before
    // it, or its source). Apart in two arrays, so that no padding sits between them.
    enum Value : std::size_t { result, operand, taken };
    std::array<std::uint64_t, 3> significands{};
    std::int64_t ideal_thousandths = 0; // the target's (a test's left side's) decimal ideal
    std::uint32_t click = 0;
    std::int32_t count = 0; // a count's result
    std::array<std::uint16_t, 3> sign_exponents{};
    Handler handler = Handler::FormCreate;
    Kind kind = Kind::amount;
    std::uint8_t operation = 0;       // AmountOperation, Comparison or CountOperation by kind
    Quantity target = Quantity::rest; // a test's left side
    Quantity source = Quantity::rest;
    bool outcome = false; // a test's

    Bits bits(Value which) const { return {sign_exponents[which], significands[which]}; }
    void set(Value which, Bits b) {
        sign_exponents[which] = b.sign_exponent;
        significands[which] = b.significand;
    }
};

// Attach with machine.set_money_trail(&trail) before FormCreate: the start values (eingeworfen 0,
// rest 0) are where the decimal column starts from, and FormCreate's rows are click 0.
class Trail final : public MoneyTrail {
public:
    Trail();
    ~Trail() override;

    std::size_t size() const { return steps_.size(); }
    // The row of a step, as made when it was last asked for (a view asks for the rows in sight
    // again at every paint); an empty row out of range.
    Row row(std::size_t index) const;
    const std::vector<Step>& steps() const { return steps_; }
    // The buttons whose clicks the machine took, in order: what a Vergleich replays and a link
    // carries.
    const std::vector<Control>& clicks() const { return clicks_; }
    // Empty for a coin count row or out of range. The ulp is the spacing of the 80-bit values at
    // Wert's own exponent.
    std::optional<Detail> detail(std::size_t row) const;
    // The row after `after` (none: from the first) where the run parts from paper or from whole
    // cents: a comparison whose Dezimal decides otherwise, or the start of a payout whose coins
    // are not the whole cents' (its cent_coins); after the last the first again; none in a run
    // without either.
    std::optional<std::size_t> next_difference(std::optional<std::size_t> after) const;
    // The header line, then one line per row; fields separated by '\t', each line ended by
    // line_end ("\n"; "\r\n" on Windows): the columns, then "Entscheidet anders", "ja" for a
    // comparison whose Dezimal decides otherwise.
    std::string copied_text(std::string_view line_end) const;
    // Called after rows were appended (first index, count), so a view adds only the new rows.
    void on_rows_added(std::function<void(std::size_t first, std::size_t count)> listener);

    // Only the rows of the first `clicks` clicks (and the start's) kept, as the trail of a run
    // that took no more: what a step back leaves. The rows kept are the same steps, so a view
    // drops only the rows after them.
    void keep_clicks(std::size_t clicks);
    // Called after rows were dropped, with the count of the rows kept.
    void on_rows_dropped(std::function<void(std::size_t kept)> listener);
    // Called as each click the machine takes begins (after it has joined clicks()), before its
    // operations: so that another machine can take the same click.
    void on_click(std::function<void(Control)> listener);

    void click(Handler) override;
    void computed(Handler, const AmountStep&) override;
    void tested(Handler, const AmountTest&) override;
    void counted(Handler, const CountStep&) override;

private:
    static std::size_t slot_of(Quantity);
    std::int64_t& ideal(Quantity);
    Amount& value(Quantity);
    void append(const Step&);
    // A row's facts of a payout whose coins are not the whole cents'.
    void mark_other_coins(Row&, std::size_t index) const;

    std::vector<Step> steps_;
    std::vector<Control> clicks_;
    // The whole cents' machine takes each click too, so that a payout is held against its coins
    // as it starts; only the few that differ are kept, nothing per step.
    struct CentMachine;
    std::unique_ptr<CentMachine> cent_;
    struct OtherCoins {
        std::size_t first_row;
        std::uint32_t click;
        Payout coins, cent_coins;
    };
    std::vector<OtherCoins> other_coins_;        // by first_row, ascending
    std::vector<std::size_t> decided_otherwise_; // the comparisons' rows, ascending
    std::function<void(std::size_t, std::size_t)> listener_;
    std::function<void(std::size_t)> dropped_listener_;
    std::function<void(Control)> click_listener_;
    std::uint32_t click_ = 0;
    // What each variable holds in exact decimal arithmetic, following the machine's steps, in
    // thousandths (every constant of the machine has at most three places); a quantity this trail
    // does not name shares the spare last slot.
    std::array<std::int64_t, quantity_count + 1> ideals_{};
    // What each variable holds in the machine, as the last step that wrote it left it.
    std::array<Amount, quantity_count + 1> values_{};
    // One past the index of the first step that wrote each variable; 0 for none yet.
    std::array<std::size_t, quantity_count + 1> written_from_{};
    // The rows made last, each in the slot of its index modulo the cache's size.
    struct MadeRow {
        std::size_t index = 0;
        std::optional<Row> row;
    };
    mutable std::array<MadeRow, 128> made_;
};

} // namespace quibel::rechenweg
