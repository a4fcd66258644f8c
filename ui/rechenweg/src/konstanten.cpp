/*
 * Builds the table of the program's constants: each as its decimal text and as the exact value
 * that each of three floating-point types stores for it. cell_of compares the stored value with
 * the decimal and notes the digit from which they differ; the copied text is made from the same
 * rows.
 */
#include "departing_digits.hpp"
#include "money_text.hpp"
#include "tab_text.hpp"

#include <quibel/detail/machine_tables.hpp>
#include <quibel/rechenweg/konstanten.hpp>

namespace quibel::rechenweg {
namespace {

constexpr std::array<std::string_view, konstanten_column_count> headers{"Konstante", "80 Bit",
                                                                        "64 Bit", "32 Bit"};

template <MoneyType Money>
KonstanteCell cell_of(const detail::Constant<Money>& constant) {
    // Dereferenced without a check, so each constant's decimal must be a form that Decimal::parse
    // takes: a point, not a comma.
    const Decimal decimal = *Decimal::parse(constant.decimal);
    const Decimal exact = Decimal::from(constant.amount.exact_decimal());
    KonstanteCell cell{exact.text(), std::string::npos};
    cell.departs_at = departs_at(cell.text, exact, decimal);
    return cell;
}

} // namespace

std::string_view header(KonstantenColumn column) {
    return headers[static_cast<std::size_t>(column)];
}

std::array<KonstantenRow, konstanten_count> konstanten() {
    std::array<KonstantenRow, konstanten_count> rows;
    const auto bit80 = detail::constants_of<Amount>();
    const auto bit64 = detail::constants_of<Binary64>();
    const auto bit32 = detail::constants_of<Binary32>();
    // One index reads all three tables, so they must list the constants in the same order.
    for (std::size_t i = 0; i < konstanten_count; ++i) {
        // As the program's money is written, at least to the cent: "1,80", "0,001".
        rows[i] = {KonstanteCell{Decimal::parse(bit80[i].decimal)->text(2, ','), std::string::npos},
                   cell_of(bit80[i]), cell_of(bit64[i]), cell_of(bit32[i])};
    }
    return rows;
}

std::string konstanten_copied_text(std::string_view line_end) {
    std::string text;
    append_tab_line(text, headers, line_end);
    for (const KonstantenRow& row : konstanten()) {
        std::array<std::string, konstanten_column_count> fields;
        for (std::size_t c = 0; c < konstanten_column_count; ++c) {
            // Only the text is copied; where a value departs is lost.
            fields[c] = row[c].text;
        }
        append_tab_line(text, fields, line_end);
    }
    return text;
}

} // namespace quibel::rechenweg
