/*
 * Turns styled parts into HTML with inline CSS, wrapping a part in a span only if its look sets
 * something. Each labelled line becomes a paragraph whose value goes through the same conversion.
 */
#include "parts_html.hpp"

#include "qstring.hpp"
#include "rechenweg_delegate.hpp"

namespace quibel::qt {

QString parts_html(const rechenweg::Parts& parts, Gaps gaps) {
    QString html;
    for (const rechenweg::Part& part : parts) {
        // Added outside the span, so a part's underline does not run through the gap.
        if (part.gap_before && gaps == Gaps::shown) {
            html += QChar(0x202F);
        }
        const rechenweg::Look look = look_of(part.style);
        QString style;
        if (look.colour) {
            style += QStringLiteral("color:%1;").arg(colour_of(*look.colour).name());
        }
        style += look.bold ? QStringLiteral("font-weight:bold;") : QString();
        style += look.underline ? QStringLiteral("text-decoration:underline;") : QString();
        const QString text = qstring(part.text).toHtmlEscaped();
        // One arg call fills both places, so a "%1" within the text is not replaced.
        html += style.isEmpty() ? text
                                : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
    }
    return html;
}

QString lines_html(const std::vector<rechenweg::Line>& lines) {
    QString html;
    for (const rechenweg::Line& line : lines) {
        html += QStringLiteral("<p style=\"margin:0\">%1 %2</p>")
                    .arg(qstring(line.label).toHtmlEscaped(), parts_html(line.value, Gaps::shown));
    }
    return html;
}

} // namespace quibel::qt
