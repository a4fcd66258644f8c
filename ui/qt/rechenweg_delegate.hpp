#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>
#include <utility>

namespace quibel::qt {

// A piece of a cell's text in a look of its own.
struct TextRun {
    TextRun(QString text, std::optional<QColor> colour = std::nullopt, bool bold = false)
        : text(std::move(text))
        , colour(colour)
        , bold(bold) {}

    QString text;
    std::optional<QColor> colour; // none: the view's text colour
    bool bold;
};

using RunsOf = QList<TextRun> (*)(const QModelIndex&);

// Paints a cell as runs of text in one font, each in its own colour and weight, and sizes the
// cell to fit them all.
class RunsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RunsDelegate(const QFont&, RunsOf, QObject* parent);

    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override;

private:
    QFont font_;
    RunsOf runs_;
};

// The cell's text as it is.
QList<TextRun> plain_runs(const QModelIndex&);
// Wert and a comparison's Dezimal: the text from where it departs from exact decimal arithmetic
// in red and bold.
QList<TextRun> departure_runs(const QModelIndex&);
// Bits as copied ("4000 D333333333333333"): sign and exponent, then the significand, each in its
// colour; the cell's text where the row has no 80-bit value.
QList<TextRun> bits_runs(const QModelIndex&);

// The colours of every edition, each at least 5:1 against white; the bit fields as float
// visualisers colour them: sign blue, exponent green, significand red.
inline const QColor departure_colour{0xc0, 0x00, 0x00};
inline const QColor sign_colour{0x1f, 0x5f, 0xbf};
inline const QColor exponent_colour{0x2e, 0x7d, 0x32};
inline const QColor significand_colour{0xb2, 0x3c, 0x17};

} // namespace quibel::qt
