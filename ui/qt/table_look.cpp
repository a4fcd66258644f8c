/*
 * Configures table views, sizes their rows from font metrics and their columns from size hints,
 * and puts text on the clipboard. The row height is one fixed value for the whole table, so it has
 * to be set again after a font change. Column widths start at the header's minimum and only grow
 * from there.
 */
#include "table_look.hpp"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTableView>

#include <algorithm>

namespace quibel::qt {

void set_up_table(QTableView& table, const QFont& digits) {
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setTabKeyNavigation(false);
    table.setWordWrap(false);
    table.setCornerButtonEnabled(false);
    QPalette palette = table.palette();
    palette.setColor(QPalette::Highlight, QColor(0xcc, 0xe0, 0xf8));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    table.setPalette(palette);
    // Every row is one line of the same height, so appending never measures the rows before.
    QHeaderView* rows = table.verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    set_row_height(table, digits);
    // Columns start as narrow as they may and grow to their texts.
    table.horizontalHeader()->setDefaultSectionSize(table.horizontalHeader()->minimumSectionSize());
    table.horizontalHeader()->setHighlightSections(false);
    table.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void set_row_height(QTableView& table, const QFont& digits) {
    table.verticalHeader()->setDefaultSectionSize(row_height(table.font(), digits));
}

int row_height(const QFont& text, const QFont& digits) {
    // The 6 pixels are spacing around the line: fonts 15 and 17 pixels high give rows of 23.
    return std::max(QFontMetrics(text).height(), QFontMetrics(digits).height()) + 6;
}

void widen_columns(QTableView& table, int first_row, int last_row) {
    // The table must have its model by now, since it is dereferenced unchecked.
    const QAbstractItemModel& model = *table.model();
    const int grid = table.showGrid() ? 1 : 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        int width =
            std::max(table.columnWidth(column), table.horizontalHeader()->sectionSizeHint(column));
        // With last_row below first_row no cell is measured and the header alone decides.
        for (int row = first_row; row <= last_row; ++row) {
            width =
                std::max(width, table.sizeHintForIndex(model.index(row, column)).width() + grid);
        }
        if (width != table.columnWidth(column)) {
            table.setColumnWidth(column, width);
        }
    }
}

void show_whole(QTableView& table) {
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size hint now follows the contents, and the Fixed policy below holds the widget to that
    // hint inside a layout.
    table.setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void copy_to_clipboard(std::string_view utf8) {
    // As UTF-8, the form it is served in: a long trail's text is held once, not also in UTF-16.
    auto* data = new QMimeData; // the clipboard owns it
    // QByteArray copies the bytes, so the caller's text need not outlive this call.
    data->setData(QStringLiteral("text/plain"),
                  QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace quibel::qt
