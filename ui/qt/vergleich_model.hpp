#pragma once

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <vector>

namespace quibel::qt {

// The Vergleich as a Qt table model: the run's clicks replayed in the four number types. A "nein"
// under "wie Cent" carries RechenwegModel::departs_at_role 0, marked as a departing Dezimal is.
class VergleichModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VergleichModel(QObject* parent = nullptr);

    // The clicks the run's machine has taken so far: those not yet replayed are.
    void catch_up(const std::vector<Control>& clicks);
    // Four machines at their start again, for a new run.
    void restart();
    std::string copied_text(std::string_view line_end) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex&, int role) const override;
    QVariant headerData(int section, Qt::Orientation, int role) const override;

private:
    rechenweg::Vergleich vergleich_;
    std::size_t replayed_ = 0;
    std::array<rechenweg::VergleichRow, rechenweg::number_type_count> rows_;
};

} // namespace quibel::qt
