#pragma once

#include <quibel/rechenweg/presentation.hpp>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quibel::qt {

// A cell's parts, as the presentation model splits it.
using PartsOf = std::function<rechenweg::Parts(const QModelIndex&)>;

// A style's colour as Qt paints it.
QColor colour_of(rechenweg::Rgb);
// The font a part in this look is drawn in.
QFont font_in(QFont, const rechenweg::Look&);
// The font at scale times its pixel size, at least one pixel.
QFont scaled(QFont, qreal scale);
// The gap left where a group of three digits starts: some 0.4 of a digit's width.
qreal group_gap(const QFont&);

// Paints a cell as its parts in one font, each in its style's look, a narrow gap before each
// group of digits; a cell narrower than its parts ends in "…" and never wraps. A selected row
// keeps its marks' weight and underline in the selection's colour.
class PartsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Set on a row a view highlights whole: a bar of the marking's colour at its first cell.
    static constexpr int highlighted_role = Qt::UserRole + 1;

    PartsDelegate(const QFont&, PartsOf, QObject* parent);

    // The text size for a projector: the font's pixel size times scale.
    void set_scale(qreal scale);
    // The width the parts need, margins included.
    int width_of(const rechenweg::Parts&) const;

    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override;

private:
    // Each style's font and metrics, made once per text size: a paint measures every part.
    void make_faces();

    QFont base_font_;
    QFont font_;
    std::vector<QFont> faces_;           // by style
    std::vector<QFontMetricsF> metrics_; // by style
    qreal gap_ = 0;
    PartsOf parts_of_;
};

} // namespace quibel::qt
