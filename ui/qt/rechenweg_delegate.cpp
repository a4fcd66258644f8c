#include "rechenweg_delegate.hpp"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTableView>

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
// More than the rows in sight use of a style.
constexpr std::size_t recent_texts = 1024;

// A table that leaves its grid out has it drawn with the cells.
bool draws_grid(const QWidget* view) {
    const auto* table = qobject_cast<const QTableView*>(view);
    return table != nullptr && !table->showGrid();
}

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
        // Laid-out text draws its underline off its glyphs: the paint draws it.
        QFont face = font_in(font_, look_of(static_cast<rechenweg::Style>(style)));
        face.setUnderline(false);
        faces_.push_back(face);
        metrics_.emplace_back(face);
    }
    gap_ = group_gap(font_);
    laid_.assign(faces_.size(), {});
}

const PartsDelegate::Laid& PartsDelegate::laid(const Part& part) const {
    const auto style = static_cast<std::size_t>(part.style);
    LaidTexts& laid = laid_[style];
    if (const auto found = laid.recent.find(part.text); found != laid.recent.end()) {
        return found->second;
    }
    if (const auto found = laid.older.find(part.text); found != laid.older.end()) {
        return laid.recent.insert(laid.older.extract(found)).position->second;
    }
    if (laid.recent.size() >= recent_texts) {
        laid.older = std::move(laid.recent);
        laid.recent.clear();
    }
    const QString text = QString::fromStdString(part.text);
    QStaticText laid_text(text);
    laid_text.setTextFormat(Qt::PlainText);
    laid_text.prepare(QTransform(), faces_[style]);
    return laid.recent.emplace(part.text, Laid{laid_text, metrics_[style].horizontalAdvance(text)})
        .first->second;
}

int PartsDelegate::width_of(const Parts& parts) const {
    qreal width = 0;
    for (const Part& part : parts) {
        width += (part.gap_before ? gap_ : 0) + laid(part).width;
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
    if (draws_grid(widget)) {
        // The right and bottom edges, where the view would draw its grid.
        const QRect edges = cell.rect;
        cell.rect.adjust(0, 0, -1, -1);
        const QColor grid = QColor::fromRgba(
            static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &cell, widget)));
        painter->fillRect(QRect(edges.right(), edges.top(), 1, edges.height()), grid);
        painter->fillRect(QRect(edges.left(), edges.bottom(), edges.width() - 1, 1), grid);
    }
    // Most cells are neither selected nor in focus: the view's base lies under them already, and
    // a shade is a fill, as the style paints it.
    if ((cell.state &
         (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver)) != 0) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    } else if (cell.backgroundBrush.style() != Qt::NoBrush) {
        painter->fillRect(cell.rect, cell.backgroundBrush);
    }

    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    const bool highlighted = index.data(highlighted_role).toBool();
    painter->save();
    if (index.column() == 0 && highlighted) {
        painter->fillRect(
            QRectF(cell.rect.left(), cell.rect.top(), highlight_bar, cell.rect.height()),
            colour_of(*look_of(rechenweg::Style::decides_otherwise).colour));
    }
    const QRectF area = QRectF(style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget))
                            .adjusted(text_margin(widget), 0, -text_margin(widget), 0);
    // A highlighted row's background is light in every theme, so its plain text is dark.
    const QColor text_colour = selected      ? cell.palette.color(QPalette::HighlightedText)
                               : highlighted ? QColor(Qt::black)
                                             : cell.palette.color(QPalette::Text);
    const QFontMetricsF& metrics = metrics_.front();
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter->setClipRect(area);
    qreal x = area.left();
    std::size_t face = faces_.size(); // none yet
    rechenweg::Look look;
    QColor colour;
    for (const Part& part : parts_of_(index)) {
        if (const auto part_face = static_cast<std::size_t>(part.style); part_face != face) {
            face = part_face;
            look = look_of(part.style);
            colour = selected || !look.colour ? text_colour : colour_of(*look.colour);
            painter->setFont(faces_[face]);
            painter->setPen(colour);
        }
        x += part.gap_before ? gap_ : 0;
        const Laid& shown = laid(part);
        painter->drawStaticText(QPointF(x, baseline - metrics_[face].ascent()), shown.text);
        if (look.underline) {
            const qreal thickness = metrics_[face].lineWidth();
            painter->fillRect(QRectF(x, baseline + metrics_[face].underlinePos() - thickness / 2,
                                     shown.width, thickness),
                              colour);
        }
        x += shown.width;
    }
    painter->restore();
}

QSize PartsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // One line of the font: the Rechenweg's views take their rows' height from their fonts, never
    // from this, so no display text is laid out for it.
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, option.widget);
    const int grid = draws_grid(option.widget) ? 1 : 0;
    return {width_of(parts_of_(index)) + grid,
            static_cast<int>(std::ceil(metrics_.front().height())) + 2 * margin + grid};
}

} // namespace quibel::qt
