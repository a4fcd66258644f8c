#pragma once

#include <quibel/rechenweg/presentation.hpp>

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <vector>

class QAction;
class QModelIndex;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextBrowser;

namespace quibel::rechenweg {
class Trail;
}

namespace quibel::qt {

class RechenwegModel;
class VergleichModel;

// The Rechenweg beside the machine's window, in tabs: the trail as a table that keeps its newest
// row in view, the selected row's detail, a legend, the steps back and forward through the
// run's clicks, and the trail copied, linked and printed; the Vergleich of the run's clicks in
// four number types with the Fehlerkarte of every sale; the Konstanten. Ctrl + and Ctrl −
// change the text size.
class RechenwegWindow : public QWidget {
    Q_OBJECT
public:
    // The trail must outlive the window, or the window follow another before it goes.
    explicit RechenwegWindow(rechenweg::Trail&, QWidget* parent = nullptr);

    // A new run's trail in place of the one followed so far; the Vergleich starts afresh with it.
    void follow(rechenweg::Trail&);

    // To the right of the machine's window, its top level with the machine's, where that leaves
    // room for the columns up to Abweichung at the usual size (the machine's window moved to the
    // screen's left edge if need be); else the machine's window at the screen's top left and the
    // Rechenweg below it across the whole width, its cells as large as that room lets them be.
    void place_beside(QWidget& machine);

    // Where the run stands: after click `position` of `clicks` it can step back and forward.
    void set_steps(std::size_t position, std::size_t clicks);

    // The text size as a multiple of the usual one.
    qreal text_scale() const;
    void print_to(QPrinter&) const;

signals:
    // A sale of the Fehlerkarte to be opened as a new run: its button names, in order.
    void replay_requested(const QStringList& clicks);
    void back_requested();
    void forward_requested();
    void new_run_requested();
    // The trail has new rows: a click the machine has taken.
    void rows_added();

protected:
    bool eventFilter(QObject*, QEvent*) override;

private:
    QWidget* make_trail_page();
    QWidget* make_vergleich_page();
    QWidget* make_konstanten_page();
    void make_actions();
    QAction* action(rechenweg::Action) const;
    QPushButton* button_for(rechenweg::Action, const char* name, QWidget* parent);
    void set_up_trail_table();
    void follow_newest_row();
    void widen_text_columns(int first, int last);
    void fit_columns();
    qreal fitting(int room) const;
    qreal trail_scale() const;
    void use_trail_fonts();
    int column_pixels(rechenweg::Column, qreal scale) const;
    int width_to_abweichung(qreal scale) const;
    int needed_width() const;
    void show_detail(const QModelIndex& current);
    void enable_next_difference();
    void next_difference();
    void print();
    void zoom(int steps);

    const rechenweg::Trail* trail_;
    QFont text_font_;
    QFont digits_font_;
    int zoom_ = 0; // an index into the text sizes, 0 the usual one
    // The trail's cells at this share of their size, the largest up to 1 at which its columns up
    // to Abweichung fit the table at the usual text size; the text size multiplies it.
    qreal fit_ = 1;
    RechenwegModel* model_;
    VergleichModel* vergleich_model_;
    QTabWidget* tabs_;
    QTableView* table_;
    // The selected row's detail and the legend, each wrapping into its box: a long line never
    // widens the window.
    QTextBrowser* detail_;
    QTextBrowser* legend_;
    std::vector<QAction*> actions_; // by rechenweg::Action
    // The longest text of each column before Wert, and its width at the trail's text size.
    std::array<QString, static_cast<std::size_t>(rechenweg::Column::wert)> longest_texts_;
    std::array<int, static_cast<std::size_t>(rechenweg::Column::wert)> longest_widths_{};
    bool following_newest_row_ = false; // a scroll to the newest row is on its way
};

} // namespace quibel::qt
