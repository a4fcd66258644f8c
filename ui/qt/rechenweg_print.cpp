/*
 * Builds one HTML string from the trail's rows and the comparison rows, then has a QTextDocument
 * lay it out on the caller's printer. The helpers make a table's head and a single cell, and both
 * tables go through them. Nothing reaches the printer until the string is complete, and no state
 * is kept between calls.
 */
#include "rechenweg_print.hpp"

#include "parts_html.hpp"
#include "qstring.hpp"
#include "rechenweg_delegate.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace quibel::qt {
namespace {

// Small enough for the nine columns' 300-odd characters across a landscape page.
constexpr double print_points = 4.2;

// Casts 0 to count - 1 to ColumnType, so the enumerators must run from zero without gaps and count
// must match them. The captions are plain text and are escaped here.
template <class ColumnType, std::size_t count>
QString header_row() {
    QString html = QStringLiteral("<thead><tr>");
    for (std::size_t c = 0; c < count; ++c) {
        html += QStringLiteral("<th align=\"left\" style=\"white-space:nowrap\">%1</th>")
                    .arg(qstring(rechenweg::header(static_cast<ColumnType>(c))).toHtmlEscaped());
    }
    return html + QStringLiteral("</tr></thead>");
}

// The markup from parts_html goes in as it is: escaping here would print its tags as text.
QString cell(const rechenweg::Parts& parts) {
    return QStringLiteral("<td style=\"white-space:nowrap\">%1</td>")
        .arg(parts_html(parts, Gaps::left_out));
}

} // namespace

void print_rechenweg(
    QPrinter& printer, const rechenweg::Trail& trail,
    const std::array<rechenweg::VergleichRow, rechenweg::number_type_count>& vergleich) {
    // These settings replace whatever the printer came with, a choice from the print dialog
    // included.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
    // A plain %1 formats the number with a decimal point in any locale, as CSS needs:
    // "font-size:4.2pt".
    QString html = QStringLiteral("<html><body style=\"font-family:'DejaVu Sans Mono',monospace;"
                                  "font-size:%1pt\"><h3>Rechenweg #%2</h3><table cellspacing=\"0\" "
                                  "cellpadding=\"1\">")
                       .arg(print_points)
                       .arg(qstring(rechenweg::clicks_text(trail.clicks())).toHtmlEscaped());
    html += header_row<rechenweg::Column, rechenweg::column_count>();
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const rechenweg::Row row = trail.row(i);
        // The colour sits on the row, so it lies behind all its cells.
        html += rechenweg::highlighted(row)
                    ? QStringLiteral("<tr bgcolor=\"%1\">")
                          .arg(colour_of(rechenweg::highlight_background).name())
                    : QStringLiteral("<tr>");
        for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
            html += cell(rechenweg::cell_parts(row, static_cast<rechenweg::Column>(c)));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><h3>Vergleich</h3><table cellspacing=\"0\" cellpadding=\"1\">");
    html += header_row<rechenweg::VergleichColumn, rechenweg::vergleich_column_count>();
    for (const rechenweg::VergleichRow& row : vergleich) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < rechenweg::vergleich_column_count; ++c) {
            html += cell(rechenweg::cell_parts(row, static_cast<rechenweg::VergleichColumn>(c)));
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    // The document gets no page size of its own, so print breaks it to the page set up above.
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
}

} // namespace quibel::qt
