#include "rechenweg_delegate.hpp"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quibel::qt {
namespace {

using rechenweg::Part;
using rechenweg::Parts;

// The gap the style keeps between a cell's edge and its text.
int text_margin(const QWidget* widget) {
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

constexpr qreal highlight_bar = 4;

} // namespace

QColor colour_of(rechenweg::Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

QFont font_in(QFont font, const rechenweg::Look& look) {
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    return font;
}

QFont scaled(QFont font, qreal scale) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return font;
}

qreal group_gap(const QFont& font) {
    return 0.4 * QFontMetricsF(font).horizontalAdvance(u'0');
}

PartsDelegate::PartsDelegate(const QFont& font, PartsOf parts_of, QObject* parent)
    : QStyledItemDelegate(parent)
    , base_font_(font)
    , font_(font)
    , parts_of_(std::move(parts_of)) {
    make_faces();
}

void PartsDelegate::set_scale(qreal scale) {
    font_ = scaled(base_font_, scale);
    make_faces();
}

void PartsDelegate::make_faces() {
    faces_.clear();
    metrics_.clear();
    for (int style = 0; style <= static_cast<int>(rechenweg::Style::significand); ++style) {
        faces_.push_back(font_in(font_, look_of(static_cast<rechenweg::Style>(style))));
        metrics_.emplace_back(faces_.back());
    }
    gap_ = group_gap(font_);
}

int PartsDelegate::width_of(const Parts& parts) const {
    qreal width = 0;
    for (const Part& part : parts) {
        width += (part.gap_before ? gap_ : 0) +
                 metrics_[static_cast<std::size_t>(part.style)].horizontalAdvance(
                     QString::fromStdString(part.text));
    }
    return static_cast<int>(std::ceil(width)) + 2 * text_margin(nullptr);
}

void PartsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear(); // the style paints background, selection and focus; the parts are ours
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    painter->save();
    if (index.column() == 0 && index.data(highlighted_role).toBool()) {
        painter->fillRect(
            QRectF(cell.rect.left(), cell.rect.top(), highlight_bar, cell.rect.height()),
            colour_of(*look_of(rechenweg::Style::decides_otherwise).colour));
    }
    const QRectF area = QRectF(style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget))
                            .adjusted(text_margin(widget), 0, -text_margin(widget), 0);
    const QColor text_colour =
        cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QFontMetricsF& metrics = metrics_.front();
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter->setClipRect(area);
    // Each part placed; where they end beyond the cell, the last that fits ends in "…".
    struct Placed {
        QString text;
        std::size_t style;
        QColor pen;
        qreal x;
        qreal width;
    };
    std::vector<Placed> placed;
    qreal x = area.left();
    for (const Part& part : parts_of_(index)) {
        const auto style = static_cast<std::size_t>(part.style);
        const rechenweg::Look look = look_of(part.style);
        x += part.gap_before ? gap_ : 0;
        QString text = QString::fromStdString(part.text);
        const qreal width = metrics_[style].horizontalAdvance(text);
        placed.push_back({std::move(text), style,
                          selected || !look.colour ? text_colour : colour_of(*look.colour), x,
                          width});
        x += width;
    }
    const QString ellipsis = QStringLiteral("…");
    const qreal limit =
        x > area.right() ? area.right() - metrics.horizontalAdvance(ellipsis) : area.right();
    for (const Placed& part : placed) {
        painter->setFont(faces_[part.style]);
        painter->setPen(part.pen);
        if (part.x + part.width > limit) {
            const QString shown = metrics_[part.style].elidedText(
                part.text + ellipsis, Qt::ElideRight,
                std::max<qreal>(limit - part.x, 0) + metrics.horizontalAdvance(ellipsis));
            painter->drawText(QPointF(part.x, baseline), shown.isEmpty() ? ellipsis : shown);
            break;
        }
        painter->drawText(QPointF(part.x, baseline), part.text);
    }
    painter->restore();
}

QSize PartsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    cell.font = font_;
    return {width_of(parts_of_(index)), QStyledItemDelegate::sizeHint(cell, index).height()};
}

} // namespace quibel::qt
