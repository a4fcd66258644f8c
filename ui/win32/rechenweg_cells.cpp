/*
 * Splits a trail cell into coloured pieces where its plain text is not enough. The column decides
 * the case, and an empty result leaves the cell to the list view.
 */
#include "rechenweg_cells.hpp"

#include "text.hpp"

#include <string_view>

namespace quibel::win32 {

using rechenweg::Column;

std::vector<Piece> trail_pieces(const rechenweg::Trail& trail, std::size_t index,
                                std::size_t column_index) {
    if (index >= trail.size()) {
        return {};
    }
    // The field references and the view of the bits point into this local row, so widen makes each
    // piece's text its own before the row goes. "4000 D333333333333333" splits at 4.
    const rechenweg::Row row = trail.row(index);
    const auto column = static_cast<Column>(column_index);
    const auto& field = [&row](Column c) -> const std::string& {
        return row.fields[static_cast<std::size_t>(c)];
    };
    if (column == Column::wert) {
        return marked_pieces(field(Column::wert), row.wert_departs_at);
    }
    if (column == Column::dezimal && row.dezimal_decides_otherwise) {
        return marked_pieces(field(Column::dezimal), 0);
    }
    // "4000 D333333333333333": sign and exponent, then the significand, each in its colour.
    const std::string_view bits = field(Column::bits);
    if (const std::size_t space = bits.find(' ');
        column == Column::bits && space != std::string_view::npos) {
        return {{widen(bits.substr(0, space)), exponent_colour},
                {L" ", std::nullopt},
                {widen(bits.substr(space + 1)), significand_colour}};
    }
    return {};
}

} // namespace quibel::win32
