#pragma once

class QFont;
class QTableWidget;
class QWidget;

namespace quibel::qt {

// The machine's decimal constants as each floating-point type holds them, every digit, from
// where it departs from the decimal number marked as the trail's Wert is.
QTableWidget* make_konstanten_table(const QFont& digits, QWidget* parent);

} // namespace quibel::qt
