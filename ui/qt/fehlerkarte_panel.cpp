/*
 * Lets the user count an error map for a chosen number of coins, and shows its counts in a table
 * and its example sales in one list per number type. The search runs on the event loop: a timer
 * advances the map step by step, so the window stays responsive and the search can be stopped. The
 * optional map is the shared state: empty before the first search and after a stop, unfinished
 * while counting, and complete once its last step is done. Counts, examples and the copy button
 * wait for the complete map. Activating an example emits its button names as a request to open a
 * run.
 */
#include "fehlerkarte_panel.hpp"

#include "qstring.hpp"
#include "table_look.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstddef>
#include <string>

namespace quibel::qt {
namespace {

using rechenweg::Fehlerkarte;
using rechenweg::FehlerkarteColumn;

QString type_name(rechenweg::NumberType type) {
    return qstring(rechenweg::short_name(type));
}

QListWidget* make_example_list(rechenweg::NumberType type, QWidget* parent) {
    const QString name = type_name(type);
    auto* list = new QListWidget(parent);
    // Only the first word of the type's name goes into the object name, which thus has no spaces.
    list->setObjectName(QStringLiteral("beispiele_") + name.section(QLatin1Char(' '), 0, 0));
    list->setAccessibleName(QStringLiteral("Beispiele ") + name);
    // Room for all of them, so that none hides below a scroll bar; a row measured as the list
    // shows it.
    list->addItem(QStringLiteral("b_A"));
    // sizeHintForRow gives -1 for a row that does not exist, so the sample item has to be in the
    // list here. It is removed right after.
    list->setFixedHeight(static_cast<int>(Fehlerkarte::examples_per_type) *
                             list->sizeHintForRow(0) +
                         2 * list->frameWidth());
    list->clear();
    // As wide as the longest sale: a zone and the most coins, each 0,10 €.
    QString longest = QStringLiteral("b_A");
    // Two coins, for example, would give "b_A,b_10,b_10", the comma-separated form that the lists
    // hold.
    for (int coin = 0; coin < Fehlerkarte::most_coins; ++coin) {
        longest += QStringLiteral(",b_10");
    }
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(longest) + 4 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    return list;
}

} // namespace

// Builds the widgets, then the layouts, then the connections. The widgets are children of the
// panel, which deletes them with itself.
FehlerkartePanel::FehlerkartePanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Fehlerkarte"), parent)
    , coins_(new QSpinBox(this))
    , suchen_(new QPushButton(QStringLiteral("&Suchen"), this))
    , anhalten_(new QPushButton(QStringLiteral("&Anhalten"), this))
    , progress_(new QProgressBar(this))
    , table_(new QTableWidget(static_cast<int>(Fehlerkarte::row_count),
                              static_cast<int>(rechenweg::fehlerkarte_column_count), this))
    , kopieren_(new QPushButton(QStringLiteral("Fehlerkarte kopieren"), this)) {
    coins_->setObjectName(QStringLiteral("hoechstens"));
    coins_->setRange(Fehlerkarte::fewest_coins, Fehlerkarte::most_coins);
    coins_->setValue(Fehlerkarte::usual_coins);
    coins_->setAccessibleName(QStringLiteral("Münzen je Verkauf, höchstens"));
    suchen_->setObjectName(QStringLiteral("suchen"));
    anhalten_->setObjectName(QStringLiteral("anhalten"));
    progress_->setObjectName(QStringLiteral("fortschritt"));
    progress_->setAccessibleName(QStringLiteral("Fortschritt der Suche"));
    progress_->setRange(0, static_cast<int>(Fehlerkarte::step_count));
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v von %m Schritten"));
    // Wide enough for the longer text that stop() sets, with two digits for each number, so that
    // the bar need not grow when a search is stopped.
    progress_->setMinimumWidth(progress_->fontMetrics().horizontalAdvance(
                                   QStringLiteral("angehalten nach 00 von 00 Schritten")) +
                               2 * progress_->fontMetrics().averageCharWidth());
    table_->setObjectName(QStringLiteral("fehlerkarte"));
    table_->setAccessibleName(QStringLiteral("Fehlerkarte"));
    set_up_table(*table_, font());
    for (int column = 0; column < table_->columnCount(); ++column) {
        table_->setHorizontalHeaderItem(
            column, new QTableWidgetItem(qstring(rechenweg::header(FehlerkarteColumn(column)))));
    }
    // The zones from the start, so that the table reads as one before any count.
    const Fehlerkarte blank(Fehlerkarte::fewest_coins);
    for (int row = 0; row < table_->rowCount(); ++row) {
        table_->setItem(
            row, 0, new QTableWidgetItem(qstring(blank.fields(static_cast<std::size_t>(row))[0])));
        // Each count cell gets its item now, because show_counts() writes through item(), which
        // returns null for a cell that has none.
        for (int column = 1; column < table_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    widen_columns(*table_, 0, table_->rowCount() - 1);
    show_whole(*table_);
    kopieren_->setObjectName(QStringLiteral("fehlerkarte_kopieren"));
    kopieren_->setAccessibleName(kopieren_->text());
    kopieren_->setEnabled(false); // until there is a whole map to copy

    auto* label = new QLabel(QStringLiteral("&Münzen je Verkauf, höchstens:"), this);
    label->setBuddy(coins_);
    auto* controls = new QHBoxLayout;
    controls->addWidget(label);
    controls->addWidget(coins_);
    controls->addWidget(suchen_);
    controls->addWidget(anhalten_);
    controls->addWidget(progress_);
    controls->addStretch(1);

    auto* copy = new QHBoxLayout;
    copy->addWidget(table_);
    copy->addWidget(kopieren_, 0, Qt::AlignBottom);
    copy->addStretch(1);

    auto* lists = new QGridLayout;
    for (std::size_t i = 0; i < examples_.size(); ++i) {
        // List i belongs to float_types[i]; show_examples() relies on the same index for the map's
        // examples.
        examples_[i] = make_example_list(rechenweg::float_types[i], this);
        auto* caption = new QLabel(type_name(rechenweg::float_types[i]) + u':', this);
        caption->setBuddy(examples_[i]);
        lists->addWidget(caption, 0, static_cast<int>(i));
        lists->addWidget(examples_[i], 1, static_cast<int>(i));
        // The item's text is the click list itself: "b_A,b_10" is emitted as the names b_A and
        // b_10.
        connect(examples_[i], &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            emit open_requested(item->text().split(QLatin1Char(',')));
        });
    }

    // An empty column after the last list takes up the spare width.
    lists->setColumnStretch(static_cast<int>(examples_.size()), 1); // the lists at their width

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(copy);
    layout->addWidget(new QLabel(
        QStringLiteral("Je Zahlentyp die ersten zehn Verkäufe, die andere Münzen zahlen als "
                       "ganze Cent; Doppelklick oder Eingabetaste startet damit einen neuen "
                       "Lauf:"),
        this));
    layout->addLayout(lists);

    // Sets the idle state, which needs the buttons and the spin box to exist already.
    set_counting(false);
    stepper_.setInterval(0); // each piece in a pass of its own, events between them
    connect(&stepper_, &QTimer::timeout, this, &FehlerkartePanel::step);
    connect(suchen_, &QPushButton::clicked, this, &FehlerkartePanel::search);
    connect(anhalten_, &QPushButton::clicked, this, &FehlerkartePanel::stop);
    // Dereferences the map without a check: set_counting() enables this button only while a
    // complete map is held.
    connect(kopieren_, &QPushButton::clicked, this,
            [this] { copy_to_clipboard(karte_->copied_text("\n")); });
}

// The new map replaces any earlier one before show_counts() runs, so the table is blanked: a map
// with steps still to do shows no counts. The format is set again because stop() may have changed
// it.
void FehlerkartePanel::search() {
    karte_.emplace(coins_->value());
    show_counts();
    for (QListWidget* list : examples_) {
        list->clear();
    }
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v von %m Schritten"));
    set_counting(true);
    stepper_.start();
}

// Runs once per timer pass and needs a map, which search() creates before it starts the timer.
// After the last step the timer stops first, then the controls are released and the results shown.
void FehlerkartePanel::step() {
    karte_->step();
    progress_->setValue(static_cast<int>(karte_->steps_done()));
    if (karte_->done()) {
        stepper_.stop();
        set_counting(false);
        show_counts();
        show_examples();
    }
}

// The timer stops before the map goes, since step() dereferences it. The progress value is left
// alone, so that the bar can say after how many steps the search was stopped.
void FehlerkartePanel::stop() {
    stepper_.stop();
    karte_.reset();
    show_counts();
    progress_->setFormat(QStringLiteral("angehalten nach %v von %m Schritten"));
    set_counting(false);
}

void FehlerkartePanel::set_counting(bool counting) {
    suchen_->setEnabled(!counting);
    coins_->setEnabled(!counting);
    anhalten_->setEnabled(counting);
    // The map is tested for presence first, as there is none before the first search or after a
    // stop.
    kopieren_->setEnabled(!counting && karte_ && karte_->done());
    if (counting) {
        anhalten_->setFocus(); // the disabled Suchen would leave the focus nowhere
    } else if (anhalten_->hasFocus()) {
        suchen_->setFocus();
    }
}

// The map's counts once it is done; empty cells before.
void FehlerkartePanel::show_counts() {
    const bool done = karte_ && karte_->done();
    for (int row = 0; row < table_->rowCount(); ++row) {
        // Without a complete map each field is an empty string, which clears the cells. Column 0
        // is left out below, so the zones stay.
        const auto fields = done ? karte_->fields(static_cast<std::size_t>(row))
                                 : std::array<std::string, rechenweg::fehlerkarte_column_count>{};
        for (int column = 1; column < table_->columnCount(); ++column) {
            table_->item(row, column)->setText(qstring(fields[static_cast<std::size_t>(column)]));
        }
    }
    widen_columns(*table_, 0, table_->rowCount() - 1);
}

// Only appends, so it relies on search() having emptied the lists, and on a complete map being
// held.
void FehlerkartePanel::show_examples() {
    for (std::size_t i = 0; i < examples_.size(); ++i) {
        for (const rechenweg::Sale& sale : karte_->examples()[i]) {
            examples_[i]->addItem(qstring(rechenweg::clicks_text(sale)));
        }
    }
}

} // namespace quibel::qt
