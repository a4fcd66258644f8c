#include "rechenweg_window.hpp"

#include "fehlerkarte_panel.hpp"
#include "fonts.hpp"
#include "konstanten_table.hpp"
#include "parts_html.hpp"
#include "qstring.hpp"
#include "rechenweg_delegate.hpp"
#include "rechenweg_model.hpp"
#include "rechenweg_print.hpp"
#include "spreadsheet_copy.hpp"
#include "table_look.hpp"
#include "vergleich_model.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/konstanten.hpp>

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace quibel::qt {
namespace {

using rechenweg::Action;
using rechenweg::Column;
using rechenweg::VergleichColumn;

// The handlers' and operations' names carry a minus sign and umlauts: keep the fallback faces.
constexpr layout::FontLook text_look{.face = layout::Face::window, .regional_text = true};
// Exact values line up digit under digit; a size smaller than the text's keeps the widest
// columns (60-odd decimals) on one screen.
constexpr layout::FontLook digits_look{.face = layout::Face::lucida, .pixel_size = 12};

// Ctrl + and Ctrl − step through these, for a projector.
constexpr std::array text_scales{0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
constexpr int usual_scale = 1;

constexpr int gap_to_machine = 16; // room for a window manager's frames between the two
constexpr int rows_in_view = 30;   // a whole sale with change
constexpr int detail_lines_in_view = 6;

// Wert and Abweichung share what the window leaves them, each at least this many characters
// (their leading digits, the rest in the detail) and at most their whole width.
constexpr Column shared_columns[] = {Column::wert, Column::abweichung};
constexpr int fewest_value_characters = 20;
constexpr int narrowest_value_characters = 6;
// The columns that must be in view.
constexpr Column last_column_in_view = Column::abweichung;

constexpr bool in_digits(Column column) {
    return column >= Column::wert;
}

constexpr int index_of(Column column) {
    return static_cast<int>(column);
}

// The actions by their place in the window: the steps and Drucken above the table, the copies
// below, two short rows that leave the window narrow.
struct ActionLook {
    Action action;
    const char* name; // the control's object name, the page's id
    QKeySequence::StandardKey standard_key;
    const char* key; // when it has no standard key
};
constexpr ActionLook step_actions[] = {
    {Action::zurueck, "zurueck", QKeySequence::Back, nullptr},
    {Action::vor, "vor", QKeySequence::Forward, nullptr},
    {Action::unterschied, "unterschied", QKeySequence::FindNext, nullptr},
    {Action::neu, "neu", QKeySequence::UnknownKey, "Ctrl+Shift+N"},
    {Action::drucken, "drucken", QKeySequence::Print, nullptr},
};
constexpr ActionLook copy_actions[] = {
    {Action::kopieren, "kopieren", QKeySequence::UnknownKey, nullptr},
    {Action::tabelle_kopieren, "tabelle_kopieren", QKeySequence::UnknownKey, nullptr},
    {Action::link_kopieren, "link_kopieren", QKeySequence::UnknownKey, nullptr},
};

QString caption_of(Action action) {
    return qstring(rechenweg::caption(action));
}

// A page that scrolls when the window is smaller than its tables: each table shows whole.
QScrollArea* scrolling(QWidget* page) {
    auto* area = new QScrollArea(page->parentWidget());
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// A table's "… kopieren" below it, at its left: in view when the table is wider than the window.
QPushButton* add_copy_button(QVBoxLayout& layout, Action action, const char* name) {
    const QString caption = caption_of(action);
    auto* button = new QPushButton(caption, layout.parentWidget());
    button->setAccessibleName(caption);
    button->setObjectName(QString::fromLatin1(name));
    layout.addWidget(button, 0, Qt::AlignLeft);
    return button;
}

QLabel* explanation(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

// Read-only rich text that wraps anywhere within its box and never asks for more width.
QTextBrowser* text_box(const char* name, const QString& accessible_name, QWidget* parent) {
    auto* box = new QTextBrowser(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessible_name);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setTabChangesFocus(true);
    box->setOpenLinks(false);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

// Resizes the small tables to their contents at another text size.
void refit(QTableView& table, const QFont& digits) {
    set_row_height(table, digits);
    table.resizeColumnsToContents();
    table.updateGeometry();
}

} // namespace

RechenwegWindow::RechenwegWindow(rechenweg::Trail& trail, QWidget* parent)
    : QWidget(parent)
    , trail_(&trail)
    , text_font_(font_for(text_look))
    , digits_font_(font_for(digits_look))
    , zoom_(usual_scale)
    , model_(new RechenwegModel(trail, this))
    , vergleich_model_(new VergleichModel(this))
    , tabs_(new QTabWidget(this))
    , table_(new QTableView)
    , detail_(nullptr)
    , legend_(nullptr) {
    setWindowTitle(QStringLiteral("Rechenweg"));
    setAccessibleName(QStringLiteral("Rechenweg"));
    // Closing the machine's window ends the program, whether or not this one is open; the
    // machine's window keeps the focus it has always had at the start.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(text_font_);
    make_actions();
    tabs_->setObjectName(QStringLiteral("ansichten"));
    tabs_->addTab(make_trail_page(), QStringLiteral("&Rechenschritte"));
    tabs_->addTab(make_vergleich_page(), QStringLiteral("&Vergleich"));
    tabs_->addTab(make_konstanten_page(), QStringLiteral("&Konstanten"));
    // The tabs as a bar above the pages, no frame around them: each page has the window's room.
    tabs_->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    auto* menus = new QMenuBar(this);
    const auto add_menu = [&](const QString& title, std::initializer_list<Action> entries) {
        QMenu* menu = menus->addMenu(title);
        for (const Action entry : entries) {
            menu->addAction(action(entry));
        }
        return menu;
    };
    add_menu(QStringLiteral("&Lauf"),
             {Action::zurueck, Action::vor, Action::unterschied, Action::neu});
    add_menu(QStringLiteral("&Tabelle"),
             {Action::kopieren, Action::tabelle_kopieren, Action::link_kopieren, Action::drucken});
    QMenu* view = menus->addMenu(QStringLiteral("&Ansicht"));
    QAction* larger = view->addAction(QStringLiteral("Größer"), this, [this] { zoom(1); });
    larger->setShortcuts(
        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(QStringLiteral("Ctrl+="))});
    QAction* smaller = view->addAction(QStringLiteral("Kleiner"), this, [this] { zoom(-1); });
    smaller->setShortcuts(QKeySequence::ZoomOut);
    QAction* usual = view->addAction(QStringLiteral("Normale Größe"), this,
                                     [this] { zoom(usual_scale - zoom_); });
    usual->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    layout->setMenuBar(menus);
    layout->addWidget(tabs_);
    // The steps and Drucken, the table, its detail and the legend, the copies, then the tabs.
    QWidget* before = nullptr;
    for (const char* name :
         {"zurueck", "vor", "unterschied", "neu", "drucken", "rechenweg", "auswahl", "legende",
          "kopieren", "tabelle_kopieren", "link_kopieren"}) {
        QWidget* next = findChild<QWidget*>(QString::fromLatin1(name));
        if (before != nullptr) {
            setTabOrder(before, next);
        }
        before = next;
    }
    setTabOrder(before, tabs_->tabBar());
    table_->setFocus();

    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                widen_text_columns(first, last);
                table_->scrollToBottom();
                // A click's first row: the machine has taken it.
                vergleich_model_->catch_up(trail_->clicks());
                find_differences(static_cast<std::size_t>(first));
                emit rows_added();
            });
    // A step back: the rows after it, and what was found in them, are gone.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        differences_.erase(std::ranges::lower_bound(differences_, trail_->size()),
                           differences_.end());
        rows_searched_ = std::min(rows_searched_, trail_->size());
        find_differences(rows_searched_);
        vergleich_model_->catch_up(trail_->clicks());
        table_->scrollToBottom();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RechenwegWindow::show_detail);
    widen_text_columns(0, model_->rowCount() - 1);
    find_differences(0);
    set_steps(0, 0);
}

void RechenwegWindow::follow(rechenweg::Trail& trail) {
    trail_ = &trail;
    differences_.clear();
    rows_searched_ = 0;
    model_->follow(trail);
    widen_text_columns(0, model_->rowCount() - 1);
    find_differences(0);
    table_->scrollToBottom();
    show_detail({});
    vergleich_model_->restart();
    vergleich_model_->catch_up(trail.clicks());
}

void RechenwegWindow::make_actions() {
    actions_.resize(static_cast<std::size_t>(Action::anhalten) + 1);
    for (const std::span<const ActionLook> looks :
         {std::span<const ActionLook>(step_actions), std::span<const ActionLook>(copy_actions)}) {
        for (const ActionLook& look : looks) {
            auto* entry = new QAction(caption_of(look.action), this);
            entry->setObjectName(QString::fromLatin1(look.name) + QStringLiteral("_aktion"));
            if (look.key != nullptr) {
                entry->setShortcut(QKeySequence(QString::fromLatin1(look.key)));
            } else if (look.standard_key != QKeySequence::UnknownKey) {
                entry->setShortcuts(look.standard_key);
            }
            addAction(entry); // its keys work wherever the focus is in the window
            actions_[static_cast<std::size_t>(look.action)] = entry;
        }
    }
    connect(action(Action::zurueck), &QAction::triggered, this, &RechenwegWindow::back_requested);
    connect(action(Action::vor), &QAction::triggered, this, &RechenwegWindow::forward_requested);
    connect(action(Action::neu), &QAction::triggered, this, &RechenwegWindow::new_run_requested);
    connect(action(Action::unterschied), &QAction::triggered, this,
            &RechenwegWindow::next_difference);
    connect(action(Action::kopieren), &QAction::triggered, this,
            [this] { copy_to_clipboard(trail_->copied_text("\n")); });
    connect(action(Action::tabelle_kopieren), &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setMimeData(spreadsheet_copy(*trail_)); });
    connect(action(Action::link_kopieren), &QAction::triggered, this,
            [this] { copy_to_clipboard(rechenweg::link_text(trail_->clicks())); });
    connect(action(Action::drucken), &QAction::triggered, this, &RechenwegWindow::print);
}

QAction* RechenwegWindow::action(Action which) const {
    return actions_[static_cast<std::size_t>(which)];
}

// A button that triggers the action of the same caption, enabled as it is.
QPushButton* RechenwegWindow::button_for(Action which, const char* name, QWidget* parent) {
    QAction* entry = action(which);
    auto* button = new QPushButton(entry->text(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(entry->text());
    if (!entry->shortcut().isEmpty()) {
        button->setToolTip(entry->shortcut().toString(QKeySequence::NativeText));
    }
    connect(button, &QPushButton::clicked, entry, &QAction::trigger);
    connect(entry, &QAction::changed, button,
            [button, entry] { button->setEnabled(entry->isEnabled()); });
    return button;
}

// The steps above the table; below it the detail beside the legend, then the copies; Tab goes
// from the steps through the table and the detail to the copies.
QWidget* RechenwegWindow::make_trail_page() {
    auto* page = new QWidget(this); // the window's fonts from the start
    auto* layout = new QVBoxLayout(page);
    const auto button_row = [&](std::span<const ActionLook> looks) {
        auto* row = new QHBoxLayout;
        for (const ActionLook& look : looks) {
            row->addWidget(button_for(look.action, look.name, page));
        }
        row->addStretch(1);
        return row;
    };
    layout->addLayout(button_row(step_actions));
    set_up_trail_table();
    layout->addWidget(table_, 1);
    detail_ = text_box("auswahl", QStringLiteral("Ausgewählte Zeile"), page);
    legend_ = text_box("legende", QStringLiteral("Legende"), page);
    legend_->setHtml(lines_html(rechenweg::legend()));
    auto* below = new QHBoxLayout;
    below->addWidget(detail_, 3);
    below->addWidget(legend_, 2);
    layout->addLayout(below);
    layout->addLayout(button_row(copy_actions));
    zoom(0);
    return page;
}

QWidget* RechenwegWindow::make_vergleich_page() {
    auto* page = new QWidget(this); // the window's fonts from the start
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(explanation(
        "Die Klicks dieses Laufs in vier Automaten, die dieselben Regeln mit verschiedenen "
        "Zahlentypen rechnen. „nein“: dieser Zahlentyp zahlt andere Münzen als ganze Cent.",
        page));
    auto* vergleich = new QTableView(page);
    vergleich->setObjectName(QStringLiteral("vergleich"));
    vergleich->setAccessibleName(QStringLiteral("Vergleich"));
    vergleich->setModel(vergleich_model_);
    set_up_table(*vergleich, digits_font_);
    const PartsOf parts = [model = vergleich_model_](const QModelIndex& index) {
        return model->parts(index);
    };
    vergleich->setItemDelegate(new PartsDelegate(text_font_, parts, vergleich));
    for (const VergleichColumn column : {VergleichColumn::rest, VergleichColumn::rueckgabe}) {
        vergleich->setItemDelegateForColumn(static_cast<int>(column),
                                            new PartsDelegate(digits_font_, parts, vergleich));
    }
    widen_columns(*vergleich, 0, vergleich_model_->rowCount() - 1);
    show_whole(*vergleich);
    connect(vergleich_model_, &QAbstractItemModel::dataChanged, vergleich,
            [vergleich](const QModelIndex& first, const QModelIndex& last) {
                widen_columns(*vergleich, first.row(), last.row());
            });
    layout->addWidget(vergleich);
    connect(add_copy_button(*layout, Action::vergleich_kopieren, "vergleich_kopieren"),
            &QPushButton::clicked, this,
            [this] { copy_to_clipboard(vergleich_model_->copied_text("\n")); });

    auto* fehlerkarte = new FehlerkartePanel(page);
    connect(fehlerkarte, &FehlerkartePanel::open_requested, this,
            &RechenwegWindow::replay_requested);
    layout->addWidget(fehlerkarte);
    layout->addStretch(1);
    return scrolling(page);
}

QWidget* RechenwegWindow::make_konstanten_page() {
    auto* page = new QWidget(this); // the window's fonts from the start
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(explanation(
        "Jede Dezimalzahl des Automaten, wie sie jeder Zahlentyp am nächsten hält, jede "
        "Ziffer; rot unterstrichen ab der ersten, die von der Dezimalzahl abweicht. Ob eine "
        "Konstante nach oben oder nach unten gerundet ist, entscheidet, welche Verkäufe falsch "
        "rechnen.",
        page));
    layout->addWidget(make_konstanten_table(digits_font_, page));
    connect(add_copy_button(*layout, Action::konstanten_kopieren, "konstanten_kopieren"),
            &QPushButton::clicked, this,
            [] { copy_to_clipboard(rechenweg::konstanten_copied_text("\n")); });
    layout->addStretch(1);
    return scrolling(page);
}

void RechenwegWindow::set_up_trail_table() {
    // The same names as the page's ids.
    table_->setObjectName(QStringLiteral("rechenweg"));
    table_->setAccessibleName(QStringLiteral("Rechenschritte"));
    table_->setModel(model_);
    const PartsOf parts = [model = model_](const QModelIndex& index) {
        return model->parts(index);
    };
    table_->setItemDelegate(new PartsDelegate(text_font_, parts, table_));
    for (int column = index_of(Column::wert); column < model_->columnCount(); ++column) {
        table_->setItemDelegateForColumn(column, new PartsDelegate(digits_font_, parts, table_));
    }
    set_up_table(*table_, digits_font_);
    // Widths from the presentation model, the values' shared by what the window leaves them:
    // no row is measured, and a selected row never widens anything.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->viewport()->installEventFilter(this);
}

bool RechenwegWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize) {
        fit_columns();
    }
    return QWidget::eventFilter(watched, event);
}

// A text column's longest text so far, so that no Rechnung is cut before its outcome: the
// presentation model's widths hold the usual texts only. Only the new rows' texts are measured.
void RechenwegWindow::widen_text_columns(int first, int last) {
    const QFontMetricsF metrics(scaled(text_font_, text_scale()));
    bool wider = false;
    for (int row = first; row <= last; ++row) {
        const rechenweg::Row made = trail_->row(static_cast<std::size_t>(row));
        for (std::size_t column = 0; column < longest_texts_.size(); ++column) {
            const QString text = qstring(made.fields[column]);
            if (metrics.horizontalAdvance(text) >
                metrics.horizontalAdvance(longest_texts_[column])) {
                longest_texts_[column] = text;
                wider = true;
            }
        }
    }
    if (wider) {
        fit_columns();
    }
}

// A column's whole width at the present text size: its characters in its face, its header or
// its longest text.
int RechenwegWindow::column_pixels(Column column) const {
    const qreal scale = text_scales[static_cast<std::size_t>(zoom_)];
    const QFont face = scaled(in_digits(column) ? digits_font_ : text_font_, scale);
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    const int characters = static_cast<int>(
        std::ceil(QFontMetricsF(face).horizontalAdvance(u'0') * rechenweg::column_width(column)));
    const auto index = static_cast<std::size_t>(column);
    const int longest = index < longest_texts_.size()
                            ? static_cast<int>(std::ceil(
                                  QFontMetricsF(face).horizontalAdvance(longest_texts_[index]))) +
                                  margins
                            : 0;
    return std::max({characters + margins, longest,
                     table_->horizontalHeader()->sectionSizeHint(index_of(column))});
}

void RechenwegWindow::fit_columns() {
    int fixed = 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const auto c = static_cast<Column>(column);
        table_->setColumnWidth(column, column_pixels(c));
        const bool shared = std::ranges::find(shared_columns, c) != std::end(shared_columns);
        fixed += c <= last_column_in_view && !shared ? column_pixels(c) : 0;
    }
    const qreal digit = QFontMetricsF(scaled(digits_font_, text_scale())).horizontalAdvance(u'0');
    // Narrower than their fewest where the window is: Abweichung stays in view.
    const int fewest = static_cast<int>(std::ceil(digit * narrowest_value_characters));
    const int share =
        (table_->viewport()->width() - fixed) / static_cast<int>(std::size(shared_columns));
    for (const Column column : shared_columns) {
        table_->setColumnWidth(
            index_of(column),
            std::clamp(share, std::min(fewest, column_pixels(column)), column_pixels(column)));
    }
}

// The window's width with the columns up to Abweichung in view, the values at their fewest.
int RechenwegWindow::needed_width() const {
    const qreal digit = QFontMetricsF(scaled(digits_font_, text_scale())).horizontalAdvance(u'0');
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column <= index_of(last_column_in_view); ++column) {
        const auto c = static_cast<Column>(column);
        const bool shared = std::ranges::find(shared_columns, c) != std::end(shared_columns);
        width += shared ? std::min(static_cast<int>(std::ceil(digit * fewest_value_characters)),
                                   column_pixels(c))
                        : column_pixels(c);
    }
    const QMargins page = tabs_->widget(0)->layout()->contentsMargins();
    return std::max(width + page.left() + page.right(), minimumSizeHint().width());
}

void RechenwegWindow::place_beside(QWidget& machine) {
    const QRect screen = machine.screen()->availableGeometry();
    const auto left_beside = [&] { return machine.frameGeometry().right() + 1 + gap_to_machine; };
    const int needed = needed_width();
    if (screen.right() + 1 - left_beside() < needed) {
        // The machine's window as far left as the frame lets it: its frame's width kept.
        machine.move(machine.pos() - QPoint(machine.frameGeometry().left() - screen.left(), 0));
    }
    int table_width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < model_->columnCount(); ++column) {
        table_width += column_pixels(static_cast<Column>(column));
    }
    const QMargins page = tabs_->widget(0)->layout()->contentsMargins();
    const int wanted = table_width + page.left() + page.right();
    const int room = screen.right() + 1 - left_beside();
    const int width = std::clamp(room, std::min(needed, screen.width()), std::max(wanted, needed));
    const int left = room >= needed ? left_beside() : screen.right() + 1 - width;
    const int top = machine.frameGeometry().top();
    // Frames as thick as the machine's.
    const QSize frame = machine.frameGeometry().size() - machine.size();
    const int rows_height = table_->horizontalHeader()->sizeHint().height() +
                            rows_in_view * table_->verticalHeader()->defaultSectionSize();
    const int height = std::min(screen.bottom() + 1 - top - frame.height(),
                                sizeHint().height() - table_->sizeHint().height() + rows_height);
    resize(std::min(width, screen.width()) - frame.width(),
           std::max(height, minimumSizeHint().height()));
    move(left, top);
}

void RechenwegWindow::set_steps(std::size_t position, std::size_t clicks) {
    action(Action::zurueck)->setEnabled(position > 0);
    action(Action::vor)->setEnabled(position < clicks);
    action(Action::neu)->setEnabled(clicks > 0);
}

qreal RechenwegWindow::text_scale() const {
    return text_scales[static_cast<std::size_t>(zoom_)];
}

void RechenwegWindow::print_to(QPrinter& printer) const {
    print_rechenweg(printer, *trail_, vergleich_model_->rows());
}

void RechenwegWindow::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(caption_of(Action::drucken));
    if (dialog.exec() == QDialog::Accepted) {
        print_to(printer);
    }
}

void RechenwegWindow::show_detail(const QModelIndex& current) {
    if (!current.isValid()) {
        detail_->clear();
        return;
    }
    const auto at = static_cast<std::size_t>(current.row());
    const rechenweg::Row row = trail_->row(at);
    QString html =
        QStringLiteral("<p style=\"margin:0\"><b>Zeile %1:</b> %2</p>")
            .arg(at + 1)
            .arg(qstring(row.fields[static_cast<std::size_t>(Column::rechnung)]).toHtmlEscaped());
    if (const std::optional<rechenweg::Detail> detail = trail_->detail(at)) {
        html += lines_html(rechenweg::detail_lines(row, *detail));
    }
    detail_->setHtml(html);
}

// A step's row says whether Dezimal decides otherwise; only tests can, so only they are made.
// Where the machine's coins part from those of whole cents, such a comparison decided it: the
// Cent machine's comparisons are those of exact decimal arithmetic.
void RechenwegWindow::find_differences(std::size_t first) {
    rows_searched_ = std::max(rows_searched_, first);
    const std::vector<rechenweg::Step>& steps = trail_->steps();
    for (; rows_searched_ < steps.size(); ++rows_searched_) {
        if (steps[rows_searched_].kind == rechenweg::Step::Kind::test &&
            rechenweg::highlighted(trail_->row(rows_searched_))) {
            differences_.push_back(rows_searched_);
        }
    }
    action(Action::unterschied)->setEnabled(!differences_.empty());
}

// The next such row after the selected one, from the first again after the last.
void RechenwegWindow::next_difference() {
    if (differences_.empty()) {
        return;
    }
    const QModelIndex current = table_->currentIndex();
    const auto next =
        current.isValid()
            ? std::ranges::upper_bound(differences_, static_cast<std::size_t>(current.row()))
            : differences_.begin();
    const std::size_t row = next == differences_.end() ? differences_.front() : *next;
    const QModelIndex index = model_->index(static_cast<int>(row), 0);
    table_->setCurrentIndex(index);
    table_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// Ctrl + and Ctrl −: every text of the window at the next size, the tables' columns and rows
// with them.
void RechenwegWindow::zoom(int steps) {
    zoom_ = std::clamp(zoom_ + steps, 0, static_cast<int>(text_scales.size()) - 1);
    const qreal scale = text_scale();
    setFont(scaled(text_font_, scale));
    const QFont digits = scaled(digits_font_, scale);
    for (PartsDelegate* delegate : findChildren<PartsDelegate*>()) {
        delegate->set_scale(scale);
    }
    for (QTextBrowser* box : {detail_, legend_}) {
        box->setFont(digits);
        box->setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(digits).lineSpacing() *
                                                       detail_lines_in_view)) +
                            2 * box->frameWidth() + 8);
    }
    set_row_height(*table_, digits);
    fit_columns();
    for (const char* name : {"vergleich", "konstanten", "fehlerkarte"}) {
        if (auto* table = findChild<QTableView*>(QString::fromLatin1(name))) {
            refit(*table, digits);
        }
    }
}

} // namespace quibel::qt
