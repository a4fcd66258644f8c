#pragma once

#include <quibel/rechenweg/presentation.hpp>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <unordered_map>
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
// group of digits, on one line that never wraps (the views make their columns wide enough for
// it). A selected row keeps its marks' weight and underline in the selection's colour. In a
// table that leaves out its grid, each cell draws its own right and bottom edge.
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
    // A part's text laid out in its style's face once: a paint only draws the glyphs.
    struct Laid {
        QStaticText text;
        qreal width = 0;
    };
    // A style's texts laid out lately: digit groups, names and operations recur from row to row,
    // click numbers and bit patterns seldom. When the recent ones are full they become the older
    // ones, and the older go but those asked for again since.
    struct LaidTexts {
        std::unordered_map<std::string, Laid> recent;
        std::unordered_map<std::string, Laid> older;
    };
    const Laid& laid(const rechenweg::Part&) const;
    // Each style's font and metrics, made once per text size.
    void make_faces();

    QFont base_font_;
    QFont font_;
    std::vector<QFont> faces_;           // by style
    std::vector<QFontMetricsF> metrics_; // by style
    qreal gap_ = 0;
    PartsOf parts_of_;
    mutable std::vector<LaidTexts> laid_; // by style, emptied at another text size
};

} // namespace quibel::qt
