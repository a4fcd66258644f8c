/*
 * Presents a trail to Qt views, turning its reports of added and dropped rows into insert and
 * remove notices. The length of shaded_ is the row count, so with views attached it changes only
 * between a begin and its end call. Texts and parts are made on demand in a fixed set of slots
 * that data() and parts() share.
 */
#include "rechenweg_model.hpp"

#include "qstring.hpp"
#include "rechenweg_delegate.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QString>

namespace quibel::qt {
namespace {

using rechenweg::Column;

} // namespace

RechenwegModel::RechenwegModel(rechenweg::Trail& trail, QObject* parent)
    : QAbstractTableModel(parent)
    , trail_(&trail) {
    listen();
}

// The trail's callbacks capture this, so they are cleared here; the trail must still exist at that
// point.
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
    // Slots are matched by row index alone: without this, row 3 of the old trail would show as row
    // 3 of the new.
    for (ShownRow& row : shown_) {
        row.made = false;
    }
    listen();
    endResetModel();
}

// Rows already in the trail are taken in without insert notices: the constructor has no views yet,
// and follow() calls this inside a reset.
void RechenwegModel::listen() {
    rows_added(0, trail_->size());
    trail_->on_rows_added([this](std::size_t first, std::size_t count) {
        // Qt wants the last row inclusive: first 5 and count 3 insert rows 5 to 7, while a count
        // of 0 would end before it starts.
        if (count == 0) {
            return;
        }
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
        rows_added(first, count);
        endInsertRows();
    });
    // A step back: the rows kept are the same; those dropped leave their slots, as the rows of
    // later clicks take their indices.
    trail_->on_rows_dropped([this](std::size_t kept) {
        if (kept < shaded_.size()) {
            beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(shaded_.size()) - 1);
            shaded_.resize(kept);
            for (ShownRow& row : shown_) {
                row.made = row.made && row.index < kept;
            }
            endRemoveRows();
        }
    });
}

// Appends one shade per row, so first must equal the length of shaded_ and the trail must already
// hold the steps. Row 0 is unshaded: clicks 1, 1, 2, 3 give false, false, true, false.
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
        return shown(at).texts[static_cast<std::size_t>(index.column())];
    case Qt::BackgroundRole:
        // The highlight wins over the click's shade.
        if (shown(at).highlighted) {
            return colour_of(rechenweg::highlight_background);
        }
        return shaded_[at] ? QVariant(QPalette().color(QPalette::AlternateBase)) : QVariant();
    case PartsDelegate::highlighted_role:
        return shown(at).highlighted;
    default:
        return {};
    }
}

// Rows 3 and 259 share slot 3, so the later one asked for replaces the other; the reference
// returned holds only until then.
const RechenwegModel::ShownRow& RechenwegModel::shown(std::size_t row) const {
    ShownRow& slot = shown_[row % shown_.size()];
    if (!slot.made || slot.index != row) {
        const rechenweg::Row made = trail_->row(row);
        for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
            slot.texts[column] = qstring(made.fields[column]);
            slot.parts[column] = rechenweg::cell_parts(made, static_cast<Column>(column));
        }
        slot.highlighted = rechenweg::highlighted(made);
        slot.index = row;
        slot.made = true;
    }
    return slot;
}

rechenweg::Parts RechenwegModel::parts(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    return shown(static_cast<std::size_t>(index.row()))
        .parts[static_cast<std::size_t>(index.column())];
}

QVariant RechenwegModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        // Row headers get Qt's default, numbers from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return qstring(rechenweg::header(static_cast<Column>(section)));
}

} // namespace quibel::qt
