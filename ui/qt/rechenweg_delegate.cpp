/*
 * Draws table cells as a sequence of text runs and measures them for the column widths. A function
 * given to the constructor splits a cell's text into runs; paint and sizeHint both call it and
 * measure with the same fonts and margin, so a cell sized by one has room for what the other
 * draws. The three splitters at the end read the index's data and keep no state.
 */
#include "rechenweg_delegate.hpp"

#include "rechenweg_model.hpp"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quibel::qt {
namespace {

QFont run_font(QFont font, const TextRun& run) {
    font.setBold(run.bold);
    return font;
}

// Measures each run in its own weight, since bold text is usually wider than regular.
qreal width_of(const QList<TextRun>& runs, const QFont& font) {
    qreal width = 0;
    for (const TextRun& run : runs) {
        width += QFontMetricsF(run_font(font, run)).horizontalAdvance(run.text);
    }
    return width;
}

// The gap the style keeps between a cell's edge and its text.
int text_margin(const QWidget* widget) {
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

} // namespace

RunsDelegate::RunsDelegate(const QFont& font, RunsOf runs, QObject* parent)
    : QStyledItemDelegate(parent)
    , font_(font)
    , runs_(runs) {}

void RunsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear(); // the style paints background, selection and focus; the runs are ours
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    // Inset by the same margin that sizeHint adds twice; changing only one of them would clip the
    // text or leave a gap.
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
                           .adjusted(text_margin(widget), 0, -text_margin(widget), 0);
    const QColor text_colour = cell.palette.color(
        cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    const QFontMetricsF metrics(font_);
    // All runs share one baseline, centred by the regular font: with top 0, height 20, font height
    // 14 and ascent 11 it lies at 3 + 11 = 14.
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    qreal x = area.left();
    // The view uses this painter for other cells too, so clip, font and pen must be restored.
    painter->save();
    painter->setClipRect(area);
    for (const TextRun& run : runs_(index)) {
        const QFont font = run_font(font_, run);
        painter->setFont(font);
        painter->setPen(run.colour.value_or(text_colour));
        painter->drawText(QPointF(x, baseline), run.text);
        x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
    painter->restore();
}

QSize RunsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    cell.font = font_;
    // Rounded up so that a fraction of a pixel is not cut off: a width of 50.2 with a margin of 3
    // gives 51 + 6 = 57.
    const int width =
        static_cast<int>(std::ceil(width_of(runs_(index), font_))) + 2 * text_margin(cell.widget);
    return {width, QStyledItemDelegate::sizeHint(cell, index).height()};
}

QList<TextRun> plain_runs(const QModelIndex& index) {
    return {{index.data().toString()}};
}

QList<TextRun> departure_runs(const QModelIndex& index) {
    const QString text = index.data().toString();
    const QVariant departs = index.data(RechenwegModel::departs_at_role);
    if (!departs.isValid()) {
        return {{text}};
    }
    // An index of 0 leaves the first run empty and marks the whole text.
    const int at = departs.toInt();
    return {{text.left(at)}, {text.mid(at), departure_colour, true}};
}

QList<TextRun> bits_runs(const QModelIndex& index) {
    const QString text = index.data().toString();
    // Splits at the first space: "4000 D333333333333333" gives "4000" and the 16 digits after it.
    const qsizetype space = text.indexOf(u' ');
    if (space < 0) {
        return {{text}};
    }
    return {{text.left(space), exponent_colour},
            {QStringLiteral(" ")},
            {text.mid(space + 1), significand_colour}};
}

} // namespace quibel::qt
