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

constexpr int gap_to_machine = 16;   // room for a window manager's frames between the two
constexpr int gap_below_machine = 4; // and for the machine's lower frame edge
constexpr int rows_in_view = 30;     // a whole sale with change
constexpr int detail_lines_in_view = 6;
constexpr int least_digits_pixels = 8; // the trail's digits at the usual text size, at the least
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

// The table's sideways scroll bar under its frame, following the table's own both ways. Inside
// the frame, beside the upright one, Qt would lay both out at every click and swap which lies on
// top, repainting them and every widget under them.
QScrollBar* sideways_scroll_bar(QTableView& table, QWidget* parent) {
    table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* inner = table.horizontalScrollBar();
    auto* outer = new QScrollBar(Qt::Horizontal, parent);
    outer->setAccessibleName(table.accessibleName() + QStringLiteral(" seitwärts"));
    const auto follow_range = [inner, outer](int minimum, int maximum) {
        outer->setRange(minimum, maximum);
        outer->setPageStep(inner->pageStep());
        outer->setSingleStep(inner->singleStep());
        outer->setVisible(maximum > minimum);
    };
    QObject::connect(inner, &QScrollBar::rangeChanged, outer, follow_range);
    QObject::connect(inner, &QScrollBar::valueChanged, outer, &QScrollBar::setValue);
    QObject::connect(outer, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    follow_range(inner->minimum(), inner->maximum());
    return outer;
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
                follow_newest_row();
                // A click's first row: the machine has taken it.
                vergleich_model_->catch_up(trail_->clicks());
                enable_next_difference();
                emit rows_added();
            });
    // A step back: the rows after it are gone.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        vergleich_model_->catch_up(trail_->clicks());
        enable_next_difference();
        follow_newest_row();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RechenwegWindow::show_detail);
    widen_text_columns(0, model_->rowCount() - 1);
    enable_next_difference();
    set_steps(0, 0);
}

void RechenwegWindow::follow(rechenweg::Trail& trail) {
    trail_ = &trail;
    model_->follow(trail);
    widen_text_columns(0, model_->rowCount() - 1);
    enable_next_difference();
    table_->scrollToBottom();
    show_detail({});
    vergleich_model_->restart();
    vergleich_model_->catch_up(trail.clicks());
}

// The newest row in view once for all rows of a click, before its frame is painted (a paint
// request waits for the posted calls): each scroll lays the table out and moves its picture.
void RechenwegWindow::follow_newest_row() {
    if (following_newest_row_) {
        return;
    }
    following_newest_row_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            following_newest_row_ = false;
            table_->scrollToBottom();
        },
        Qt::QueuedConnection);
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
    auto* trail = new QVBoxLayout;
    trail->setSpacing(0);
    trail->addWidget(table_, 1);
    trail->addWidget(sideways_scroll_bar(*table_, page));
    layout->addLayout(trail, 1);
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
    // Widths from the presentation model, every value whole: no row is measured, and a selected
    // row never widens anything.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A scroll bar that came with the rows would narrow the room and so shrink every text.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate draws each cell's edges: the view's lines run the whole height, a fill that
    // Qt splits among threads at every frame.
    table_->setShowGrid(false);
    table_->viewport()->installEventFilter(this);
}

bool RechenwegWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize) {
        fit_columns();
    }
    return QWidget::eventFilter(watched, event);
}

// A text column's longest text so far, so that no Rechnung is cut before its outcome: the
// presentation model's widths hold the usual texts only. Only the new rows' texts are measured,
// by the delegate that lays each text out once; not Klick's, whose digits are as wide as the
// model's characters in any face (figures are of one width).
void RechenwegWindow::widen_text_columns(int first, int last) {
    const auto* delegate = static_cast<const PartsDelegate*>(table_->itemDelegate());
    bool wider = false;
    for (int row = first; row <= last; ++row) {
        for (auto column = static_cast<std::size_t>(Column::handler);
             column < longest_texts_.size(); ++column) {
            const QModelIndex index = model_->index(row, static_cast<int>(column));
            const int width = delegate->width_of(model_->parts(index));
            if (width > longest_widths_[column]) {
                longest_widths_[column] = width;
                longest_texts_[column] = index.data().toString();
                wider = true;
            }
        }
    }
    if (wider) {
        fit_columns();
    }
}

// A column's whole width with its cells at scale times their usual size: its characters in its
// face, a grouped value's gaps as narrow as the delegate leaves them, or its longest text.
int RechenwegWindow::column_pixels(Column column, qreal scale) const {
    const QFont face = scaled(in_digits(column) ? digits_font_ : text_font_, scale);
    const QFontMetricsF metrics(face);
    const int gaps = rechenweg::group_gaps(column);
    const qreal characters =
        metrics.horizontalAdvance(u'0') * (rechenweg::column_width(column) - gaps) +
        group_gap(face) * gaps;
    const auto index = static_cast<std::size_t>(column);
    const qreal longest =
        index < longest_texts_.size() ? metrics.horizontalAdvance(longest_texts_[index]) : 0;
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    return static_cast<int>(std::ceil(std::max(characters, longest))) + margins;
}

int RechenwegWindow::width_to_abweichung(qreal scale) const {
    int width = 0;
    for (int column = 0; column <= index_of(last_column_in_view); ++column) {
        width += column_pixels(static_cast<Column>(column), scale);
    }
    return width;
}

// The largest share of the usual size, in whole pixels of the digits, at which the columns up
// to Abweichung fit the room; the least where none does, the rest then a scroll away.
qreal RechenwegWindow::fitting(int room) const {
    const int usual = digits_font_.pixelSize();
    int pixels = usual;
    while (pixels > least_digits_pixels && width_to_abweichung(qreal(pixels) / usual) > room) {
        --pixels;
    }
    return qreal(pixels) / usual;
}

qreal RechenwegWindow::trail_scale() const {
    return text_scale() * fit_;
}

// The trail's cells, its header and its rows at their size.
void RechenwegWindow::use_trail_fonts() {
    const qreal scale = trail_scale();
    table_->setFont(scaled(text_font_, scale));
    for (PartsDelegate* delegate : table_->findChildren<PartsDelegate*>()) {
        delegate->set_scale(scale);
    }
    const auto* delegate = static_cast<const PartsDelegate*>(table_->itemDelegate());
    for (std::size_t column = 0; column < longest_texts_.size(); ++column) {
        longest_widths_[column] =
            delegate->width_of({{longest_texts_[column].toStdString(), rechenweg::Style::plain}});
    }
    set_row_height(*table_, scaled(digits_font_, scale));
}

void RechenwegWindow::fit_columns() {
    const qreal fit = fitting(table_->viewport()->width());
    if (fit != fit_) {
        fit_ = fit;
        use_trail_fonts();
    }
    for (int column = 0; column < model_->columnCount(); ++column) {
        table_->setColumnWidth(column, column_pixels(static_cast<Column>(column), trail_scale()));
    }
}

// The window's width with the columns up to Abweichung in view at the present text size.
int RechenwegWindow::needed_width() const {
    const int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width() +
                      width_to_abweichung(text_scale());
    const QMargins page = tabs_->widget(0)->layout()->contentsMargins();
    return std::max(width + page.left() + page.right(), minimumSizeHint().width());
}

void RechenwegWindow::place_beside(QWidget& machine) {
    const QRect screen = machine.screen()->availableGeometry();
    const auto left_beside = [&] { return machine.frameGeometry().right() + 1 + gap_to_machine; };
    const int needed = needed_width();
    // Frames as thick as the machine's.
    const QSize frame = machine.frameGeometry().size() - machine.size();
    const int rows_height = table_->horizontalHeader()->sizeHint().height() +
                            rows_in_view * row_height(scaled(text_font_, text_scale()),
                                                      scaled(digits_font_, text_scale()));
    const int wanted_height = sizeHint().height() - table_->sizeHint().height() + rows_height;
    if (screen.right() + 1 - left_beside() < needed) {
        // The machine's window as far left as the frame lets it: its frame's width kept.
        machine.move(machine.pos() - QPoint(machine.frameGeometry().left() - screen.left(), 0));
    }
    const int room = screen.right() + 1 - left_beside();
    if (room >= needed) {
        int table_width =
            2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < model_->columnCount(); ++column) {
            table_width += column_pixels(static_cast<Column>(column), text_scale());
        }
        const QMargins page = tabs_->widget(0)->layout()->contentsMargins();
        const int width = std::min(room, table_width + page.left() + page.right());
        const int top = machine.frameGeometry().top();
        resize(std::max(width, needed) - frame.width(),
               std::max(std::min(screen.bottom() + 1 - top - frame.height(), wanted_height),
                        minimumSizeHint().height()));
        move(left_beside(), top);
        return;
    }
    machine.move(machine.pos() - (machine.frameGeometry().topLeft() - screen.topLeft()));
    const int least_height = minimumSizeHint().height() + frame.height();
    const int top =
        std::max(screen.top(), std::min(machine.frameGeometry().bottom() + 1 + gap_below_machine,
                                        screen.bottom() + 1 - least_height));
    resize(screen.width() - frame.width(), screen.bottom() + 1 - top - frame.height());
    move(screen.left(), top);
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

// The trail finds its differences from paper and from whole cents as they come.
void RechenwegWindow::enable_next_difference() {
    action(Action::unterschied)->setEnabled(trail_->next_difference(std::nullopt).has_value());
}

void RechenwegWindow::next_difference() {
    const QModelIndex current = table_->currentIndex();
    const std::optional<std::size_t> row = trail_->next_difference(
        current.isValid() ? std::optional(static_cast<std::size_t>(current.row())) : std::nullopt);
    if (!row) {
        return;
    }
    const QModelIndex index = model_->index(static_cast<int>(*row), 0);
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
    use_trail_fonts(); // the trail's cells at that size times their fit
    fit_columns();
    for (const char* name : {"vergleich", "konstanten", "fehlerkarte"}) {
        if (auto* table = findChild<QTableView*>(QString::fromLatin1(name))) {
            refit(*table, digits);
        }
    }
}

} // namespace quibel::qt
