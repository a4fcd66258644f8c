/*
 * Packs one trail into clipboard data as HTML and as plain text, so that the pasting program can
 * take whichever form it reads.
 */
#include "spreadsheet_copy.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/copies.hpp>

#include <QMimeData>
#include <QString>

#include <string>

namespace quibel::qt {

QMimeData* spreadsheet_copy(const rechenweg::Trail& trail) {
    // It gets no owner here, so the caller must hand it on or delete it.
    auto* data = new QMimeData;
    const std::string html = rechenweg::spreadsheet_html(trail);
    data->setData(QStringLiteral("text/html"),
                  QByteArray(html.data(), static_cast<qsizetype>(html.size())));
    const std::string text = trail.copied_text("\n");
    data->setData(QStringLiteral("text/plain"),
                  QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return data;
}

} // namespace quibel::qt
