/*
 * Writes the run in the forms a user can take away: the clicks as a comma-separated list, the same
 * list behind a '#' as a link, and the whole trail as an HTML table.
 */
#include <quibel/rechenweg/copies.hpp>
#include <quibel/rechenweg/html_text.hpp>

#include <string_view>

namespace quibel::rechenweg {
namespace {

void append_cell(std::string& html, std::string_view tag, std::string_view text) {
    // Marked as text, here and in the style sheet, because a spreadsheet that read the long values
    // as numbers would cut their digits.
    html.append("<").append(tag).append(" sdnum=\"1031;0;@\">");
    append_escaped(html, text);
    html.append("</").append(tag).append(">");
}

} // namespace

std::string clicks_text(std::span<const Control> clicks) {
    std::string text;
    for (const Control click : clicks) {
        text.append(text.empty() ? "" : ",").append(control_name(click));
    }
    return text;
}

std::string link_text(std::span<const Control> clicks) {
    // Without clicks the link is just "#".
    std::string link = "#";
    return link.append(clicks_text(clicks));
}

std::string spreadsheet_html(const Trail& trail) {
    std::string html = "<html><head><meta charset=\"utf-8\"><style>td,th{mso-number-format:\"\\@\"}"
                       "</style></head><body><table><tr>";
    for (std::size_t c = 0; c < column_count; ++c) {
        append_cell(html, "th", header(static_cast<Column>(c)));
    }
    append_cell(html, "th", "Entscheidet anders");
    html += "</tr>";
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const Row row = trail.row(i);
        html += "<tr>";
        for (const std::string& field : row.fields) {
            append_cell(html, "td", field);
        }
        // The cell is written even when it is empty, so that each row has as many cells as the
        // header line.
        append_cell(html, "td", row.dezimal_decides_otherwise ? "ja" : "");
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

} // namespace quibel::rechenweg
