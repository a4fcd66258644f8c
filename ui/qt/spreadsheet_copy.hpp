#pragma once

#include <QByteArray>

class QMimeData;

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

// The trail as an HTML table whose every cell a spreadsheet keeps as text, in a German or an
// English locale alike (LibreOffice reads sdnum's text format "@"; Excel mso-number-format):
// no digit of Wert is lost, "3,30" stays as written.
QByteArray spreadsheet_html(const rechenweg::Trail&);

// "Für Tabellenkalkulation kopieren": that table beside the tab-separated text.
QMimeData* spreadsheet_copy(const rechenweg::Trail&);

} // namespace quibel::qt
