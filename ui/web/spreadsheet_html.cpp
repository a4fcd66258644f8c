/*
 * Builds a whole HTML document as one string: a header row with the column names, then a table row
 * for each row of the trail, with header and data cells going through the same helper.
 */
#include "spreadsheet_html.hpp"

#include "html_text.hpp"

#include <string_view>

namespace quibel::web {
namespace {

// The tag goes in unescaped, so it has to be a plain element name; only the text is escaped.
void append_cell(std::string& html, std::string_view tag, std::string_view text) {
    html.append("<").append(tag).append(" sdnum=\"1031;0;@\">");
    append_escaped(html, text);
    html.append("</").append(tag).append(">");
}

} // namespace

std::string spreadsheet_html(const rechenweg::Trail& trail) {
    std::string html = "<html><head><meta charset=\"utf-8\"><style>td,th{mso-number-format:\"\\@\"}"
                       "</style></head><body><table><tr>";
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        append_cell(html, "th", rechenweg::header(static_cast<rechenweg::Column>(c)));
    }
    html += "</tr>";
    // An empty trail leaves the header row alone.
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const rechenweg::Row row = trail.row(i);
        html += "<tr>";
        for (const std::string& field : row.fields) {
            append_cell(html, "td", field);
        }
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

} // namespace quibel::web
