#include "rechenweg_window.hpp"

#include "fonts.hpp"
#include "qstring.hpp"
#include "rechenweg_delegate.hpp"
#include "rechenweg_model.hpp"

#include <quibel/rechenweg.hpp>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace quibel::qt {
namespace {

using rechenweg::Column;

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
    {Column::wert, departure_runs},
    {Column::dezimal, departure_runs},
    {Column::abweichung, plain_runs},
    {Column::bits, bits_runs},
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
    {Column::bits, "", 21}, // 4 + 16 hex digits, a gap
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

} // namespace

RechenwegWindow::RechenwegWindow(rechenweg::Trail& trail, QWidget* parent)
    : QWidget(parent)
    , trail_(trail)
    , model_(new RechenwegModel(trail, this))
    , table_(new QTableView(this))
    , bits_(new QLabel(this))
    , kopieren_(new QPushButton(QStringLiteral("Kopieren"), this)) {
    setWindowTitle(QStringLiteral("Rechenweg"));
    setAccessibleName(QStringLiteral("Rechenweg"));
    // Closing the machine's window ends the program, whether or not this one is open; the
    // machine's window keeps the focus it has always had at the start.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(font_for(text_look));
    const QFont digits = font_for(digits_look);
    set_up_table(digits);
    set_usual_column_widths(digits);
    fit_columns(0, model_->rowCount() - 1);
    lay_out(digits);
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                fit_columns(first, last);
                table_->scrollToBottom();
            });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RechenwegWindow::show_detail);
    connect(kopieren_, &QPushButton::clicked, this, &RechenwegWindow::copy_trail);
}

void RechenwegWindow::set_up_table(const QFont& digits) {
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
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false); // Tab goes on to the detail and "Kopieren"
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    // The coloured runs stay readable on a selected row.
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Highlight, QColor(0xcc, 0xe0, 0xf8));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    table_->setPalette(palette);
    // Every row is one line of the same height, so appending never measures the rows before.
    QHeaderView* rows = table_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(std::max(fontMetrics().height(), QFontMetrics(digits).height()) +
                                6);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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

// The table above; below it the detail, a caption beside each field, and "Kopieren" at the
// bottom right; Tab from the table through the detail to the button.
void RechenwegWindow::lay_out(const QFont& digits) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(table_, 0, 0, 1, 3);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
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
    auto* label = new QLabel(caption, this);
    label->setBuddy(bits_);
    layout.addWidget(label, 1, 0);
    layout.addWidget(bits_, 1, 1);
}

// Columns only grow, by what the new rows need (and the grid line the view takes from a cell).
void RechenwegWindow::fit_columns(int first, int last) {
    const int grid = table_->showGrid() ? 1 : 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        int width = table_->columnWidth(column);
        for (int row = first; row <= last; ++row) {
            width = std::max(width,
                             table_->sizeHintForIndex(model_->index(row, column)).width() + grid);
        }
        if (width != table_->columnWidth(column)) {
            table_->setColumnWidth(column, width);
        }
    }
}

void RechenwegWindow::show_detail(const QModelIndex& current) {
    const std::optional<rechenweg::Detail> detail =
        current.isValid() ? trail_.detail(static_cast<std::size_t>(current.row())) : std::nullopt;
    bits_->setText(detail ? bits_html(detail->bit_fields) : QString());
    for (std::size_t i = 0; i < detail_fields.size(); ++i) {
        detail_[i]->setText(detail ? qstring((*detail).*detail_fields[i].value) : QString());
        detail_[i]->home(false); // the leading digits in view
    }
}

void RechenwegWindow::copy_trail() const {
    QGuiApplication::clipboard()->setText(qstring(trail_.copied_text("\n")));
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
    // The table takes the window's width and, above the detail, whatever height is left.
    const QMargins margins = layout()->contentsMargins();
    const QSize around(margins.left() + margins.right(),
                       layout()->sizeHint().height() - table_->sizeHint().height());
    const QRect screen = machine.screen()->availableGeometry();
    const QSize room(screen.right() - left, screen.bottom() - beside.top());
    resize(
        (QSize(table_width, table_height) + around).boundedTo(room).expandedTo(minimumSizeHint()));
    move(left, beside.top());
}

} // namespace quibel::qt
