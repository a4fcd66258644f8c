#pragma once

#include <quibel/rechenweg/fehlerkarte.hpp>

#include <QGroupBox>
#include <QStringList>
#include <QTimer>

#include <array>
#include <optional>

class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quibel::qt {

// The Fehlerkarte: every sale of up to N coins counted in each number type, one piece of the
// counting per pass of the event loop, so that the window stays responsive, shows its progress
// and can be stopped; then the counts and each type's first sales that pay other coins, each
// openable as a new run.
class FehlerkartePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FehlerkartePanel(QWidget* parent = nullptr);

signals:
    // A sale's clicks, button names in order ("b_A", "b_2").
    void open_requested(const QStringList& clicks);

private:
    void search();
    void step();
    void stop();
    void set_counting(bool);
    void show_counts();
    void show_examples();

    QSpinBox* coins_;
    QPushButton* suchen_;
    QPushButton* anhalten_;
    QProgressBar* progress_;
    QTableWidget* table_;
    QPushButton* kopieren_;
    std::array<QListWidget*, rechenweg::float_types.size()> examples_{};
    QTimer stepper_;
    std::optional<rechenweg::Fehlerkarte> karte_;
};

} // namespace quibel::qt
