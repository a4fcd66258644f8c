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

// The colours of every edition; the bit fields as float visualisers colour them: sign blue,
// exponent green, significand red.
inline const QColor departure_colour{204, 0, 0};
inline const QColor sign_colour{31, 90, 200};
inline const QColor exponent_colour{20, 140, 40};
inline const QColor significand_colour{200, 40, 40};

} // namespace quibel::qt
