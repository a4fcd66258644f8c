#pragma once

#include <QWidget>

#include <array>

class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

class RechenwegModel;

// The Rechenweg beside the machine's window: the trail as a table that keeps its newest row in
// view, the exact neighbours of the selected row's value, and "Kopieren" for the whole trail.
class RechenwegWindow : public QWidget {
    Q_OBJECT
public:
    // The trail must outlive the window.
    explicit RechenwegWindow(rechenweg::Trail&, QWidget* parent = nullptr);

    // To the right of the machine's window, its top level with the machine's, as wide as the
    // table wants where the screen has room.
    void place_beside(const QWidget& machine);

private:
    void set_up_table(const QFont& digits);
    void set_usual_column_widths(const QFont& digits);
    void lay_out(const QFont& digits);
    void add_bits_label(QGridLayout&, const QFont& digits);
    void fit_columns(int first, int last);
    void show_detail(const QModelIndex& current);
    void copy_trail() const;

    const rechenweg::Trail& trail_;
    RechenwegModel* model_;
    QTableView* table_;
    // The selected row's bits apart: sign, exponent, significand in binary.
    QLabel* bits_;
    // The selected row's next lower and next higher 80-bit value and its distance from Dezimal
    // in ulps: fields, as the neighbours of a tiny value have thousands of digits.
    std::array<QLineEdit*, 3> detail_{};
    QPushButton* kopieren_;
};

} // namespace quibel::qt
