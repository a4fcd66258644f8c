#pragma once

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/presentation.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <vector>

namespace quibel::qt {

// The Vergleich as a Qt table model: the run's clicks replayed in the four number types.
class VergleichModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VergleichModel(QObject* parent = nullptr);

    // The clicks the run's machine has taken so far: those not yet replayed are; after a step
    // back, fewer than those replayed.
    void catch_up(const std::vector<Control>& clicks);
    // Four machines at their start again, for a new run.
    void restart();
    std::string copied_text(std::string_view line_end) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex&, int role) const override;
    QVariant headerData(int section, Qt::Orientation, int role) const override;

    // A cell as the presentation model splits it.
    rechenweg::Parts parts(const QModelIndex&) const;
    const std::array<rechenweg::VergleichRow, rechenweg::number_type_count>& rows() const;

private:
    rechenweg::Vergleich vergleich_;
    std::size_t replayed_ = 0;
    std::array<rechenweg::VergleichRow, rechenweg::number_type_count> rows_;
};

} // namespace quibel::qt
