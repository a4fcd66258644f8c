#include "rechenweg_model.hpp"

#include "qstring.hpp"

#include <quibel/rechenweg.hpp>

#include <QBrush>
#include <QPalette>
#include <QString>

#include <string>
#include <string_view>

namespace quibel::qt {
namespace {

using rechenweg::Column;

constexpr auto klick = static_cast<std::size_t>(Column::klick);

} // namespace

RechenwegModel::RechenwegModel(rechenweg::Trail& trail, QObject* parent)
    : QAbstractTableModel(parent)
    , trail_(&trail) {
    listen();
}

RechenwegModel::~RechenwegModel() {
    trail_->on_rows_added({});
}

void RechenwegModel::follow(rechenweg::Trail& trail) {
    beginResetModel();
    trail_->on_rows_added({});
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
    const rechenweg::Row row = trail_->row(static_cast<std::size_t>(index.row()));
    const auto column = static_cast<Column>(index.column());
    const std::string& field = row.fields[static_cast<std::size_t>(column)];
    switch (role) {
    case Qt::DisplayRole:
        return qstring(field);
    case Qt::BackgroundRole:
        return shaded_[static_cast<std::size_t>(index.row())]
                   ? QVariant(QPalette().color(QPalette::AlternateBase))
                   : QVariant();
    case departs_at_role:
        if (column == Column::wert && row.wert_departs_at < field.size()) {
            return static_cast<int>(
                qstring(std::string_view(field).substr(0, row.wert_departs_at)).size());
        }
        if (column == Column::dezimal && row.dezimal_decides_otherwise) {
            return 0;
        }
        return {};
    default:
        return {};
    }
}

QVariant RechenwegModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return qstring(rechenweg::header(static_cast<Column>(section)));
}

} // namespace quibel::qt
