#include "spreadsheet_copy.hpp"

#include <quibel/rechenweg.hpp>

#include <QMimeData>
#include <QString>

#include <string>
#include <string_view>

namespace quibel::qt {
namespace {

void append_escaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        default:
            html += c;
        }
    }
}

void append_cell(std::string& html, std::string_view tag, std::string_view text) {
    html.append("<").append(tag).append(" sdnum=\"1031;0;@\">");
    append_escaped(html, text);
    html.append("</").append(tag).append(">");
}

constexpr std::string_view decision_header = "Entscheidet anders";

} // namespace

QByteArray spreadsheet_html(const rechenweg::Trail& trail) {
    std::string html = "<html><head><meta charset=\"utf-8\"><style>td,th{mso-number-format:\"\\@\"}"
                       "</style></head><body><table><tr>";
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        append_cell(html, "th", rechenweg::header(static_cast<rechenweg::Column>(c)));
    }
    append_cell(html, "th", decision_header);
    html += "</tr>";
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const rechenweg::Row row = trail.row(i);
        html += "<tr>";
        for (const std::string& field : row.fields) {
            append_cell(html, "td", field);
        }
        append_cell(html, "td", row.dezimal_decides_otherwise ? "ja" : "");
        html += "</tr>";
    }
    html += "</table></body></html>";
    return QByteArray(html.data(), static_cast<qsizetype>(html.size()));
}

QMimeData* spreadsheet_copy(const rechenweg::Trail& trail) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/html"), spreadsheet_html(trail));
    const std::string text = trail.copied_text("\n");
    data->setData(QStringLiteral("text/plain"),
                  QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return data;
}

} // namespace quibel::qt
