#pragma once

// The Vergleich's, the Fehlerkarte's and the Konstanten's rows as the page's markup: the same when
// the page is written at build time (so the first paint shows them) and when the script writes
// them anew. Each cell's text is exactly its copied field.

#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/html_text.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <array>
#include <cstddef>
#include <string>

namespace quibel::web {

// The header row of a table whose columns are 0 … count − 1 of Column.
template <typename Column>
std::string header_row(std::size_t count) {
    std::string html = "<tr>";
    for (std::size_t c = 0; c < count; ++c) {
        html += "<th scope=\"col\">" +
                rechenweg::escaped(rechenweg::header(static_cast<Column>(c))) + "</th>";
    }
    return html + "</tr>";
}

std::string
vergleich_rows(const std::array<rechenweg::VergleichRow, rechenweg::number_type_count>&);
// The zones' counts of a map counted whole; the zones alone without one.
std::string fehlerkarte_rows(const rechenweg::Fehlerkarte* counted);
std::string konstanten_rows();
// A list item per floating-point type: its name as a heading, then a counted map's examples as
// links that open them.
std::string beispiele_items(const rechenweg::Fehlerkarte* counted);

} // namespace quibel::web
