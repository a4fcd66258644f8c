#pragma once

#include <quibel/rechenweg/presentation.hpp>

#include <QAbstractTableModel>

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
    void listen();
    bool highlighted(std::size_t row) const;
    void rows_added(std::size_t first, std::size_t count);

    rechenweg::Trail* trail_;
    // Per row: the shade of its click, alternating from click to click, so that the rows of one
    // click read as a group.
    std::vector<bool> shaded_;
};

} // namespace quibel::qt
