/*
 * Presents the comparison held in vergleich_ as a Qt table. catch_up() brings it in step with the
 * machine's clicks, and rows_ keeps a copy of the result, from which the views are served.
 * Whatever changes vergleich_ must therefore refresh rows_ and notify the views.
 */
#include "vergleich_model.hpp"

#include "qstring.hpp"

namespace quibel::qt {

using rechenweg::VergleichColumn;

// rows_ is filled from vergleich_, so vergleich_ must be declared before it in the class.
VergleichModel::VergleichModel(QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(vergleich_.rows()) {}

void VergleichModel::catch_up(const std::vector<Control>& clicks) {
    // Only the lengths are compared, so the list may grow or lose clicks at its end; a different
    // run needs restart() first.
    if (clicks.size() == replayed_) {
        return;
    }
    if (clicks.size() < replayed_) { // a step back
        vergleich_.back_to(clicks.size());
        replayed_ = clicks.size();
    }
    // With 5 clicks replayed and 7 given, only clicks[5] and clicks[6] are replayed; after a step
    // back nothing is left to do.
    for (std::size_t i = replayed_; i < clicks.size(); ++i) {
        vergleich_.click(clicks[i]);
    }
    replayed_ = clicks.size();
    rows_ = vergleich_.rows();
    // The number of rows is fixed, so a change of data is enough and views keep their selection,
    // which a reset would drop.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void VergleichModel::restart() {
    beginResetModel();
    vergleich_ = rechenweg::Vergleich{};
    replayed_ = 0;
    rows_ = vergleich_.rows();
    endResetModel();
}

std::string VergleichModel::copied_text(std::string_view line_end) const {
    return vergleich_.copied_text(line_end);
}

int VergleichModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, hence no rows below a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int VergleichModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rechenweg::vergleich_column_count);
}

QVariant VergleichModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const rechenweg::VergleichRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return qstring(row.fields[static_cast<std::size_t>(index.column())]);
    default:
        return {};
    }
}

rechenweg::Parts VergleichModel::parts(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    return rechenweg::cell_parts(rows_[static_cast<std::size_t>(index.row())],
                                 static_cast<VergleichColumn>(index.column()));
}

const std::array<rechenweg::VergleichRow, rechenweg::number_type_count>&
VergleichModel::rows() const {
    return rows_;
}

QVariant VergleichModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return qstring(rechenweg::header(static_cast<VergleichColumn>(section)));
}

} // namespace quibel::qt
