#pragma once

class QMimeData;

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

// "Für Tabellenkalkulation kopieren": the trail as a table a spreadsheet keeps as text
// (rechenweg::spreadsheet_html) beside the tab-separated text.
QMimeData* spreadsheet_copy(const rechenweg::Trail&);

} // namespace quibel::qt
