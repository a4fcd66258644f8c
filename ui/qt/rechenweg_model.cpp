#include "rechenweg_model.hpp"

#include "qstring.hpp"
#include "rechenweg_delegate.hpp"

#include <quibel/rechenweg.hpp>

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QString>

namespace quibel::qt {
namespace {

using rechenweg::Column;

// A highlighted row's background, the page's too: the presentation model has none, only the
// marking's colour, which the delegate paints as a bar at the row's start.
const QColor highlight_background{0xff, 0xf3, 0xc4};

} // namespace

RechenwegModel::RechenwegModel(rechenweg::Trail& trail, QObject* parent)
    : QAbstractTableModel(parent)
    , trail_(&trail) {
    listen();
}

RechenwegModel::~RechenwegModel() {
    trail_->on_rows_added({});
    trail_->on_rows_dropped({});
}

void RechenwegModel::follow(rechenweg::Trail& trail) {
    beginResetModel();
    trail_->on_rows_added({});
    trail_->on_rows_dropped({});
    trail_ = &trail;
    shaded_.clear();
    listen();
    endResetModel();
}

void RechenwegModel::listen() {
    rows_added(0, trail_->size());
    trail_->on_rows_added([this](std::size_t first, std::size_t count) {
        if (count == 0) {
            return;
        }
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
        rows_added(first, count);
        endInsertRows();
    });
    // A step back: the rows kept are the same.
    trail_->on_rows_dropped([this](std::size_t kept) {
        if (kept < shaded_.size()) {
            beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(shaded_.size()) - 1);
            shaded_.resize(kept);
            endRemoveRows();
        }
    });
}

void RechenwegModel::rows_added(std::size_t first, std::size_t count) {
    const std::vector<rechenweg::Step>& steps = trail_->steps();
    for (std::size_t row = first; row < first + count; ++row) {
        const bool same_click = row > 0 && steps[row].click == steps[row - 1].click;
        shaded_.push_back(row > 0 && (same_click ? shaded_[row - 1] : !shaded_[row - 1]));
    }
}

int RechenwegModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shaded_.size());
}

int RechenwegModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rechenweg::column_count);
}

QVariant RechenwegModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto at = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return qstring(trail_->row(at).fields[static_cast<std::size_t>(index.column())]);
    case Qt::ToolTipRole: // a value the column shows cut, whole
        return index.column() >= static_cast<int>(Column::wert)
                   ? QVariant(qstring(rechenweg::gapped_text(parts(index))))
                   : QVariant();
    case Qt::BackgroundRole:
        if (highlighted(at)) {
            return highlight_background;
        }
        return shaded_[at] ? QVariant(QPalette().color(QPalette::AlternateBase)) : QVariant();
    case PartsDelegate::highlighted_role:
        return highlighted(at);
    default:
        return {};
    }
}

// Only a comparison can be: the other rows are not made for it.
bool RechenwegModel::highlighted(std::size_t row) const {
    return trail_->steps()[row].kind == rechenweg::Step::Kind::test &&
           rechenweg::highlighted(trail_->row(row));
}

rechenweg::Parts RechenwegModel::parts(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    return rechenweg::cell_parts(trail_->row(static_cast<std::size_t>(index.row())),
                                 static_cast<Column>(index.column()));
}

QVariant RechenwegModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return qstring(rechenweg::header(static_cast<Column>(section)));
}

} // namespace quibel::qt
