#pragma once

#include <quibel/rechenweg/presentation.hpp>

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

// The trail as a Qt table model. Rows the trail reports are inserted as they come, so a view
// lays out only the new rows; the model is never reset.
class RechenwegModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The model follows the trail until it is destroyed or follows another.
    explicit RechenwegModel(rechenweg::Trail&, QObject* parent = nullptr);
    ~RechenwegModel() override;

    // Another run's trail, in place of the one followed so far (a reset of the model).
    void follow(rechenweg::Trail&);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex&, int role) const override;
    QVariant headerData(int section, Qt::Orientation, int role) const override;

    // A cell as the presentation model splits it.
    rechenweg::Parts parts(const QModelIndex&) const;

private:
    // A row as a view shows it: its cells' texts and parts, made once when the row is first
    // asked for, not again for each role and each paint.
    struct ShownRow {
        std::size_t index = 0;
        bool made = false;
        bool highlighted = false;
        std::array<QString, rechenweg::column_count> texts;
        std::array<rechenweg::Parts, rechenweg::column_count> parts;
    };

    void listen();
    const ShownRow& shown(std::size_t row) const;
    void rows_added(std::size_t first, std::size_t count);

    rechenweg::Trail* trail_;
    // Per row: the shade of its click, alternating from click to click, so that the rows of one
    // click read as a group.
    std::vector<bool> shaded_;
    // The rows shown last, each in the slot of its index modulo the count: more than a view of
    // the tallest screen holds at the smallest text.
    mutable std::array<ShownRow, 256> shown_;
};

} // namespace quibel::qt
