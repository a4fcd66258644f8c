#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

class RechenwegModel;
class VergleichModel;

// The Rechenweg beside the machine's window, in tabs: the trail as a table that keeps its newest
// row in view, the exact neighbours of the selected row's value, and "Kopieren" for the whole
// trail; the Vergleich of the run's clicks in four number types with the Fehlerkarte of every
// sale; the Konstanten.
class RechenwegWindow : public QWidget {
    Q_OBJECT
public:
    // The trail must outlive the window, or the window follow another before it goes.
    explicit RechenwegWindow(rechenweg::Trail&, QWidget* parent = nullptr);

    // A new run's trail in place of the one followed so far; the Vergleich starts afresh with it.
    void follow(rechenweg::Trail&);

    // To the right of the machine's window, its top level with the machine's, as wide as the
    // table wants where the screen has room.
    void place_beside(const QWidget& machine);

signals:
    // A sale of the Fehlerkarte to be opened as a new run: its button names, in order.
    void replay_requested(const QStringList& clicks);

private:
    QWidget* make_trail_page(const QFont& digits);
    QWidget* make_vergleich_page(const QFont& digits);
    QWidget* make_konstanten_page(const QFont& digits);
    void set_up_trail_table(const QFont& digits);
    void set_usual_column_widths(const QFont& digits);
    void add_bits_label(QGridLayout&, const QFont& digits);
    void show_detail(const QModelIndex& current);

    const rechenweg::Trail* trail_;
    RechenwegModel* model_;
    VergleichModel* vergleich_model_;
    QTabWidget* tabs_;
    QTableView* table_;
    // The selected row's bits apart: sign, exponent, significand in binary.
    QLabel* bits_;
    // The selected row's next lower and next higher 80-bit value and its distance from Dezimal
    // in ulps: fields, as the neighbours of a tiny value have thousands of digits.
    std::array<QLineEdit*, 3> detail_{};
    QPushButton* kopieren_;
};

} // namespace quibel::qt
