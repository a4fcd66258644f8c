/*
 * Turns table rows and the list of examples into HTML strings. The three row builders each fill an
 * array with one entry per column and hand it to a shared row writer, together with a bit mask of
 * the columns whose values may be cut; the list writes its items itself. Nothing is kept between
 * calls, and the caller supplies the table or list element around the result.
 */
#include "tables_html.hpp"

#include "rechenweg_cells.hpp"

#include <quibel/rechenweg/html_text.hpp>
#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace quibel::web {
namespace {

using rechenweg::Fehlerkarte;
using rechenweg::Parts;

// The first cell of a row heads it. A long value (a bit of `long_values` for its column) is cut
// where the page ends it, and its tip holds it whole.
template <std::size_t count>
void append_table_row(std::string& html, const std::array<Parts, count>& cells,
                      unsigned long_values) {
    html += "<tr>";
    for (std::size_t c = 0; c < count; ++c) {
        html += c == 0 ? "<th scope=\"row\">" : "<td>";
        // The shift binds tighter than the &, so this tests bit c: with long_values 0b1100, column
        // 2 gives 0b11 & 1 = 1 and is cut, column 1 gives 0b110 & 1 = 0 and is not.
        const bool cut = (long_values >> c & 1U) != 0;
        if (cut) {
            // An attribute can hold no markup, so the tip joins the bare texts of the parts and
            // escapes them once, as a whole.
            std::string whole;
            for (const rechenweg::Part& part : cells[c]) {
                whole += part.text;
            }
            html += "<span class=\"wert\" title=\"" + rechenweg::escaped(whole) + "\">";
        }
        append_parts(html, cells[c]);
        html += cut ? "</span>" : "";
        html += c == 0 ? "</th>" : "</td>";
    }
    html += "</tr>";
}

// Sets bit n for the column whose value is n: columns 1 and 3 give 0b1010, an empty list gives 0.
// A column's value has to stay below the number of bits in unsigned.
template <typename Column>
constexpr unsigned columns(std::initializer_list<Column> list) {
    unsigned bits = 0;
    for (const Column column : list) {
        bits |= 1U << static_cast<unsigned>(column);
    }
    return bits;
}

Parts plain(std::string text) {
    return {rechenweg::Part{std::move(text)}};
}

std::string type_name(rechenweg::NumberType type) {
    return std::string(rechenweg::short_name(type));
}

} // namespace

std::string
vergleich_rows(const std::array<rechenweg::VergleichRow, rechenweg::number_type_count>& rows) {
    std::string html;
    for (const rechenweg::VergleichRow& row : rows) {
        std::array<Parts, rechenweg::vergleich_column_count> cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            cells[c] = rechenweg::cell_parts(row, static_cast<rechenweg::VergleichColumn>(c));
        }
        append_table_row(
            html, cells,
            columns({rechenweg::VergleichColumn::rest, rechenweg::VergleichColumn::rueckgabe}));
    }
    return html;
}

std::string fehlerkarte_rows(const Fehlerkarte* counted) {
    // Stands in when nothing is counted, since the zones' names in column 0 are still read from a
    // map.
    const Fehlerkarte blank(Fehlerkarte::fewest_coins);
    std::string html;
    for (std::size_t row = 0; row < Fehlerkarte::row_count; ++row) {
        const auto fields = (counted != nullptr ? *counted : blank).fields(row);
        std::array<Parts, rechenweg::fehlerkarte_column_count> cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Without a count the other columns become empty cells rather than missing ones, so
            // the row keeps its full width.
            cells[c] = plain(c == 0 || counted != nullptr ? fields[c] : std::string());
        }
        append_table_row(html, cells, 0);
    }
    return html;
}

std::string konstanten_rows() {
    std::string html;
    for (const rechenweg::KonstantenRow& row : rechenweg::konstanten()) {
        std::array<Parts, rechenweg::konstanten_column_count> cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            cells[c] = rechenweg::cell_parts(row[c]);
        }
        using rechenweg::KonstantenColumn;
        append_table_row(
            html, cells,
            columns({KonstantenColumn::bit80, KonstantenColumn::bit64, KonstantenColumn::bit32}));
    }
    return html;
}

std::string beispiele_items(const Fehlerkarte* counted) {
    std::string html;
    for (std::size_t t = 0; t < rechenweg::float_types.size(); ++t) {
        const std::string name = type_name(rechenweg::float_types[t]);
        // The id stops at the name's first space, because aria-labelledby would read a space as
        // the start of another id: "A B" gives "beispiele_A". A name without a space is kept
        // whole. The first words of the names have to differ for the ids to differ.
        const std::string id = "beispiele_" + name.substr(0, name.find(' '));
        html += "<li><h3 id=\"" + id + "\">" + rechenweg::escaped(name) +
                "</h3><ul aria-labelledby=\"" + id + "\">";
        if (counted != nullptr) {
            // The examples are indexed by t like float_types, so both have to keep the same order.
            for (const rechenweg::Sale& sale : counted->examples()[t]) {
                const std::string clicks = rechenweg::escaped(rechenweg::clicks_text(sale));
                html += "<li><a href=\"rechenweg.html#" + clicks + "\">" + clicks + "</a></li>";
            }
            // "keine" stands for a finished count that found no example; before a count the inner
            // list stays empty.
            if (counted->examples()[t].empty()) {
                html += "<li>keine</li>";
            }
        }
        html += "</ul></li>";
    }
    return html;
}

} // namespace quibel::web
