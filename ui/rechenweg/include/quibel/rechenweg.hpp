#pragma once

// The Rechenweg: one row per money operation of the machine, with the exact value of its 80-bit
// result beside what exact decimal arithmetic gives for the same steps. Toolkit-free: every
// edition's view shows these rows as they are.
#include <quibel/machine.hpp>
#include <quibel/rechenweg/decimal.hpp>

#include <array>
#include <cstddef>
#include <functional>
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
};

// What a selected row shows beyond its fields.
struct Detail {
    BitFields bit_fields;
    std::string lower;        // the next lower 80-bit value, exact decimal
    std::string higher;       // the next higher 80-bit value, exact decimal
    std::string ulp_distance; // (Wert - Dezimal) / ulp, exact decimal (e.g. "-0.2" or "0.4")
};

// Attach with machine.set_money_trail(&trail) before FormCreate: the start values (eingeworfen 0,
// rest 0) are where the decimal column starts from, and FormCreate's rows are click 0.
class Trail final : public MoneyTrail {
public:
    const std::vector<Row>& rows() const { return rows_; }
    // The buttons whose clicks the machine took, in order: what a Vergleich replays and a link
    // carries.
    const std::vector<Control>& clicks() const { return clicks_; }
    // Empty for a row without a finite 80-bit value (a comparison, a coin count) or out of range.
    // The ulp is the spacing of the 80-bit values at Wert's own exponent.
    std::optional<Detail> detail(std::size_t row) const;
    // The header line, then one line per row; fields separated by '\t', each line ended by
    // line_end ("\n"; "\r\n" on Windows): the columns, then "Entscheidet anders", "ja" for a
    // comparison whose Dezimal decides otherwise.
    std::string copied_text(std::string_view line_end) const;
    // Called after rows were appended (first index, count), so a view adds only the new rows.
    void on_rows_added(std::function<void(std::size_t first, std::size_t count)> listener);

    void click(Handler) override;
    void computed(Handler, const AmountStep&) override;
    void tested(Handler, const AmountTest&) override;
    void counted(Handler, const CountStep&) override;

private:
    Decimal& ideal(Quantity);
    Amount& value(Quantity);
    void append(Row);

    std::vector<Row> rows_;
    std::vector<Control> clicks_;
    std::function<void(std::size_t, std::size_t)> listener_;
    std::size_t click_ = 0;
    // What each variable holds in exact decimal arithmetic, following the machine's steps; a
    // quantity this trail does not name shares the spare last slot.
    std::array<Decimal, quantity_count + 1> ideals_;
    // What each variable holds in the machine, as the last row that wrote it left it.
    std::array<Amount, quantity_count + 1> values_{};
};

} // namespace quibel::rechenweg
