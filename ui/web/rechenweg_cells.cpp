/*
 * Builds the table's rows as HTML text, appended to a string of the caller's, so that many rows
 * can reach the page in one write. append_row() opens the <tr> and has append_parts() fill a <td>
 * per column, where text goes in escaped and a tag appears only around a part that needs one.
 * Nothing is kept between calls.
 */
#include "rechenweg_cells.hpp"

#include <quibel/rechenweg/html_text.hpp>

namespace quibel::web {
namespace {

using rechenweg::Style;

// The page's CSS gives each style its look (the model's colours, the marks underlined or bold).
std::string_view class_of(Style style) {
    switch (style) {
    case Style::sign:
        return "sign";
    case Style::exponent:
        return "exponent";
    case Style::significand:
        return "significand";
    case Style::decides_otherwise:
        return "anders";
    // Style::departing ends here too: append_parts() gives it a <mark>, which needs no class.
    default:
        return "";
    }
}

} // namespace

void append_parts(std::string& html, const rechenweg::Parts& parts) {
    for (const rechenweg::Part& part : parts) {
        const bool marked =
            part.style == Style::departing || part.style == Style::decides_otherwise;
        const std::string_view tag = marked ? "mark" : "span";
        std::string classes(class_of(part.style));
        if (part.gap_before) {
            // An exponent after a gap gets "exponent g", an unstyled part after a gap just "g".
            classes += classes.empty() ? "g" : " g";
        }
        if (classes.empty() && !marked) {
            rechenweg::append_escaped(html, part.text);
            continue;
        }
        html.append("<").append(tag);
        if (!classes.empty()) {
            html.append(" class=\"").append(classes).append("\"");
        }
        html += ">";
        rechenweg::append_escaped(html, part.text);
        html.append("</").append(tag).append(">");
    }
}

void append_row(std::string& html, const rechenweg::Row& row, std::size_t index, bool selected) {
    const bool highlighted = rechenweg::highlighted(row);
    // data-row counts from 0 and is what focused_row() reads back; aria-rowindex counts from 1
    // with the header row first, so trail row 0 has 2.
    html += "<tr role=\"row\" tabindex=\"-1\" data-row=\"" + std::to_string(index) +
            "\" aria-rowindex=\"" + std::to_string(index + 2) + "\"";
    if (selected || highlighted) {
        html += " class=\"";
        html += selected ? "selected" : "";
        html += selected && highlighted ? " " : "";
        html += highlighted ? "anders" : "";
        html += "\"";
    }
    html += ">";
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        html += "<td role=\"cell\">";
        append_parts(html, rechenweg::cell_parts(row, static_cast<rechenweg::Column>(c)));
        html += "</td>";
    }
    html += "</tr>";
}

} // namespace quibel::web
