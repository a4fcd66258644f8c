#include "rechenweg_window.hpp"

#include "fehlerkarte_panel.hpp"
#include "fonts.hpp"
#include "konstanten_table.hpp"
#include "qstring.hpp"
#include "rechenweg_delegate.hpp"
#include "rechenweg_model.hpp"
#include "table_look.hpp"
#include "vergleich_model.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/konstanten.hpp>

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace quibel::qt {
namespace {

using rechenweg::Column;
using rechenweg::VergleichColumn;

// The handlers' and operations' names carry a minus sign and umlauts: keep the fallback faces.
constexpr layout::FontLook text_look{.face = layout::Face::window, .regional_text = true};
// Exact values line up digit under digit; a size smaller than the text's keeps the widest
// columns (60-odd decimals) on one screen.
constexpr layout::FontLook digits_look{.face = layout::Face::lucida, .pixel_size = 12};

constexpr int gap_to_machine = 16; // room for a window manager's frames between the two
constexpr int rows_in_view = 30;   // a whole sale with change

struct ValueColumn {
    Column column;
    RunsOf runs;
};
constexpr ValueColumn value_columns[] = {
    {Column::wert, departure_runs},   {Column::dezimal, departure_runs},
    {Column::abweichung, plain_runs}, {Column::bits, bits_runs},
    {Column::rundung, plain_runs},
};

constexpr int index_of(Column column) {
    return static_cast<int>(column);
}

// The widest text a column usually holds, or its number of digits.
struct UsualWidest {
    Column column;
    const char* text;
    int digit_count;
};
constexpr UsualWidest usual_widest[] = {
    {Column::klick, "00", 0},
    {Column::handler, "e_anzeigeChange", 0},
    {Column::groesse, "eingeworfen", 0},
    {Column::rechnung, "eingeworfen > 0,00 → nein", 0},
    // A sign, "0.", up to 19 zeros and the 50-odd digits of a binary fraction below 0.1.
    {Column::wert, "", 72},
    {Column::dezimal, "", 5},
    {Column::abweichung, "", 72},
    {Column::bits, "", 21},    // 4 + 16 hex digits, a gap
    {Column::rundung, "", 72}, // as small as Abweichung
};

constexpr const char* bits_caption = "Vorzeichen, Exponent, Signifikand:";

// The 80-bit pattern apart in binary, each field in its colour, as float visualisers show it.
QString bits_html(const rechenweg::BitFields& bits) {
    const auto span = [](const QColor& colour, const std::string& digits) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>")
            .arg(colour.name(), QString::fromStdString(digits));
    };
    return span(sign_colour, bits.sign) + u' ' + span(exponent_colour, bits.exponent) + u' ' +
           span(significand_colour, bits.significand);
}

struct DetailField {
    const char* name;
    const char* caption;
    std::string rechenweg::Detail::*value;
};
constexpr std::array<DetailField, 3> detail_fields{{
    {"darunter", "Nächstkleinerer Wert:", &rechenweg::Detail::lower},
    {"darueber", "Nächstgrößerer Wert:", &rechenweg::Detail::higher},
    {"abstand", "Abstand zu Dezimal in ulp:", &rechenweg::Detail::ulp_distance},
}};

// A read-only field in row `row` of the window's layout, its caption beside it.
QLineEdit* add_detail_field(QGridLayout& layout, int row, const DetailField& look,
                            const QFont& digits) {
    const QString caption = QString::fromUtf8(look.caption);
    auto* field = new QLineEdit(layout.parentWidget());
    field->setObjectName(QString::fromLatin1(look.name));
    field->setReadOnly(true);
    field->setFont(digits);
    field->setAccessibleName(caption.chopped(1));
    field->setPlaceholderText(QStringLiteral("(eine Zeile mit Wert wählen)"));
    auto* label = new QLabel(caption, layout.parentWidget());
    label->setBuddy(field);
    layout.addWidget(label, row, 0);
    layout.addWidget(field, row, 1);
    return field;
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
QPushButton* add_copy_button(QVBoxLayout& layout, const QString& caption) {
    auto* button = new QPushButton(caption, layout.parentWidget());
    button->setAccessibleName(caption);
    layout.addWidget(button, 0, Qt::AlignLeft);
    return button;
}

QLabel* explanation(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

RechenwegWindow::RechenwegWindow(rechenweg::Trail& trail, QWidget* parent)
    : QWidget(parent)
    , trail_(&trail)
    , model_(new RechenwegModel(trail, this))
    , vergleich_model_(new VergleichModel(this))
    , tabs_(new QTabWidget(this))
    , table_(new QTableView)
    , bits_(new QLabel)
    , kopieren_(new QPushButton(QStringLiteral("Kopieren"))) {
    setWindowTitle(QStringLiteral("Rechenweg"));
    setAccessibleName(QStringLiteral("Rechenweg"));
    // Closing the machine's window ends the program, whether or not this one is open; the
    // machine's window keeps the focus it has always had at the start.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(font_for(text_look));
    const QFont digits = font_for(digits_look);
    tabs_->setObjectName(QStringLiteral("ansichten"));
    tabs_->addTab(make_trail_page(digits), QStringLiteral("&Rechenschritte"));
    tabs_->addTab(make_vergleich_page(digits), QStringLiteral("&Vergleich"));
    tabs_->addTab(make_konstanten_page(digits), QStringLiteral("&Konstanten"));
    // The tabs as a bar above the pages, no frame around them: each page has the window's room.
    tabs_->setDocumentMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(tabs_);
    // The tabs after "Kopieren", then the open page; the table keeps the focus it has at the start.
    setTabOrder(kopieren_, tabs_->tabBar());
    table_->setFocus();

    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                widen_columns(*table_, first, last);
                table_->scrollToBottom();
                // A click's first row: the machine has taken it.
                vergleich_model_->catch_up(trail_->clicks());
            });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RechenwegWindow::show_detail);
    connect(kopieren_, &QPushButton::clicked, this,
            [this] { copy_to_clipboard(trail_->copied_text("\n")); });
}

void RechenwegWindow::follow(rechenweg::Trail& trail) {
    trail_ = &trail;
    model_->follow(trail);
    widen_columns(*table_, 0, model_->rowCount() - 1);
    show_detail({});
    vergleich_model_->restart();
    vergleich_model_->catch_up(trail.clicks());
}

// The table above; below it the detail, a caption beside each field, and "Kopieren" at the
// bottom right; Tab from the table through the detail to the button.
QWidget* RechenwegWindow::make_trail_page(const QFont& digits) {
    auto* page = new QWidget(this); // the window's fonts from the start
    auto* layout = new QGridLayout(page);
    layout->addWidget(table_, 0, 0, 1, 3);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    set_up_trail_table(digits);
    set_usual_column_widths(digits);
    widen_columns(*table_, 0, model_->rowCount() - 1);
    add_bits_label(*layout, digits);
    setTabOrder(table_, bits_);
    QWidget* before = bits_;
    for (std::size_t i = 0; i < detail_fields.size(); ++i) {
        detail_[i] = add_detail_field(*layout, static_cast<int>(i) + 2, detail_fields[i], digits);
        setTabOrder(before, detail_[i]);
        before = detail_[i];
    }
    layout->addWidget(kopieren_, static_cast<int>(detail_fields.size()) + 1, 2);
    setTabOrder(before, kopieren_);
    return page;
}

QWidget* RechenwegWindow::make_vergleich_page(const QFont& digits) {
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
    set_up_table(*vergleich, digits);
    vergleich->setItemDelegate(new RunsDelegate(font(), departure_runs, vergleich));
    for (const VergleichColumn column : {VergleichColumn::rest, VergleichColumn::rueckgabe}) {
        vergleich->setItemDelegateForColumn(static_cast<int>(column),
                                            new RunsDelegate(digits, plain_runs, vergleich));
    }
    widen_columns(*vergleich, 0, vergleich_model_->rowCount() - 1);
    show_whole(*vergleich);
    connect(vergleich_model_, &QAbstractItemModel::dataChanged, vergleich,
            [vergleich](const QModelIndex& first, const QModelIndex& last) {
                widen_columns(*vergleich, first.row(), last.row());
            });
    layout->addWidget(vergleich);
    QPushButton* copy = add_copy_button(*layout, QStringLiteral("Vergleich kopieren"));
    copy->setObjectName(QStringLiteral("vergleich_kopieren"));
    connect(copy, &QPushButton::clicked, this,
            [this] { copy_to_clipboard(vergleich_model_->copied_text("\n")); });

    auto* fehlerkarte = new FehlerkartePanel(page);
    connect(fehlerkarte, &FehlerkartePanel::open_requested, this,
            &RechenwegWindow::replay_requested);
    layout->addWidget(fehlerkarte);
    layout->addStretch(1);
    return scrolling(page);
}

QWidget* RechenwegWindow::make_konstanten_page(const QFont& digits) {
    auto* page = new QWidget(this); // the window's fonts from the start
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(explanation(
        "Jede Dezimalzahl des Automaten, wie sie jeder Zahlentyp am nächsten hält, jede "
        "Ziffer; rot ab der ersten, die von der Dezimalzahl abweicht. Ob eine Konstante nach "
        "oben oder nach unten gerundet ist, entscheidet, welche Verkäufe falsch rechnen.",
        page));
    layout->addWidget(make_konstanten_table(digits, page));
    QPushButton* copy = add_copy_button(*layout, QStringLiteral("Konstanten kopieren"));
    copy->setObjectName(QStringLiteral("konstanten_kopieren"));
    connect(copy, &QPushButton::clicked, this,
            [] { copy_to_clipboard(rechenweg::konstanten_copied_text("\n")); });
    layout->addStretch(1);
    return scrolling(page);
}

void RechenwegWindow::set_up_trail_table(const QFont& digits) {
    // The same names as the page's ids.
    table_->setObjectName(QStringLiteral("rechenweg"));
    kopieren_->setObjectName(QStringLiteral("kopieren"));
    table_->setAccessibleName(QStringLiteral("Rechenschritte"));
    table_->setModel(model_);
    // Every cell painted as runs: a run is one line of text, drawn without a layout per cell.
    table_->setItemDelegate(new RunsDelegate(font(), plain_runs, table_));
    for (const auto [column, runs] : value_columns) {
        table_->setItemDelegateForColumn(index_of(column), new RunsDelegate(digits, runs, table_));
    }
    set_up_table(*table_, digits);
}

// Wide enough from the start for what a sale usually shows; wider as rows need it.
void RechenwegWindow::set_usual_column_widths(const QFont& digits) {
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    for (const auto [column, text, digit_count] : usual_widest) {
        // Measured as the cells measure their runs.
        const int width = static_cast<int>(std::ceil(
            digit_count > 0 ? QFontMetricsF(digits).horizontalAdvance(QString(digit_count, u'0'))
                            : QFontMetricsF(font()).horizontalAdvance(QString::fromUtf8(text))));
        table_->setColumnWidth(
            index_of(column), std::max(width + margins, table_->horizontalHeader()->sectionSizeHint(
                                                            index_of(column))));
    }
}

void RechenwegWindow::add_bits_label(QGridLayout& layout, const QFont& digits) {
    // Selectable by keyboard, so that Tab reaches it and a screen reader reads it.
    bits_->setObjectName(QStringLiteral("bits"));
    bits_->setFont(digits);
    bits_->setTextFormat(Qt::RichText);
    bits_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    bits_->setFocusPolicy(Qt::StrongFocus); // a selectable label takes only a click's focus
    const QString caption = QString::fromUtf8(bits_caption);
    bits_->setAccessibleName(caption.chopped(1));
    auto* label = new QLabel(caption, layout.parentWidget());
    label->setBuddy(bits_);
    layout.addWidget(label, 1, 0);
    layout.addWidget(bits_, 1, 1);
}

void RechenwegWindow::show_detail(const QModelIndex& current) {
    const std::optional<rechenweg::Detail> detail =
        current.isValid() ? trail_->detail(static_cast<std::size_t>(current.row())) : std::nullopt;
    bits_->setText(detail ? bits_html(detail->bit_fields) : QString());
    for (std::size_t i = 0; i < detail_fields.size(); ++i) {
        detail_[i]->setText(detail ? qstring((*detail).*detail_fields[i].value) : QString());
        detail_[i]->home(false); // the leading digits in view
    }
}

void RechenwegWindow::place_beside(const QWidget& machine) {
    const QRect beside = machine.frameGeometry();
    const int left = beside.right() + 1 + gap_to_machine;
    int table_width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < model_->columnCount(); ++column) {
        table_width += table_->columnWidth(column);
    }
    const int table_height = 2 * table_->frameWidth() +
                             table_->horizontalHeader()->sizeHint().height() +
                             rows_in_view * table_->verticalHeader()->defaultSectionSize() +
                             table_->horizontalScrollBar()->sizeHint().height();
    // The table takes its page's width and, above the detail, whatever height is left; the tabs
    // add their bar and frame to the largest page.
    const QWidget& page = *tabs_->widget(0);
    const QMargins page_margins = page.layout()->contentsMargins();
    QSize largest_page;
    for (int i = 0; i < tabs_->count(); ++i) {
        largest_page = largest_page.expandedTo(tabs_->widget(i)->sizeHint());
    }
    const QMargins margins = layout()->contentsMargins();
    const QSize around = QSize(page_margins.left() + page_margins.right(),
                               page.layout()->sizeHint().height() - table_->sizeHint().height()) +
                         (tabs_->sizeHint() - largest_page) +
                         QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect screen = machine.screen()->availableGeometry();
    const QSize room(screen.right() - left, screen.bottom() - beside.top());
    resize(
        (QSize(table_width, table_height) + around).boundedTo(room).expandedTo(minimumSizeHint()));
    move(left, beside.top());
}

} // namespace quibel::qt
