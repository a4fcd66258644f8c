/*
 * Builds the constants table in one go from rows fetched once at the start. The delegate paints
 * each cell as styled parts and the items carry the cell's plain text; both look up the same rows
 * by row and column. Columns are sized last, with items and delegate in place.
 */
#include "konstanten_table.hpp"

#include "qstring.hpp"
#include "rechenweg_delegate.hpp"
#include "table_look.hpp"

#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <QTableWidget>

namespace quibel::qt {

using rechenweg::KonstantenColumn;

QTableWidget* make_konstanten_table(const QFont& digits, QWidget* parent) {
    const auto rows = rechenweg::konstanten();
    auto* table = new QTableWidget(static_cast<int>(rows.size()),
                                   static_cast<int>(rechenweg::konstanten_column_count), parent);
    table->setObjectName(QStringLiteral("konstanten"));
    table->setAccessibleName(QStringLiteral("Konstanten"));
    set_up_table(*table, digits);
    // Captures rows by value, since the delegate calls this long after the function has returned.
    // The table is the delegate's parent because setItemDelegate takes no ownership.
    table->setItemDelegate(new PartsDelegate(
        digits,
        [rows](const QModelIndex& index) {
            return rechenweg::cell_parts(rows[static_cast<std::size_t>(index.row())]
                                             [static_cast<std::size_t>(index.column())]);
        },
        table));
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setHorizontalHeaderItem(
            column, new QTableWidgetItem(qstring(rechenweg::header(KonstantenColumn(column)))));
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const rechenweg::KonstanteCell& cell =
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // PartsDelegate clears this text before painting; it serves whatever reads the model.
            table->setItem(row, column, new QTableWidgetItem(qstring(cell.text)));
        }
    }
    widen_columns(*table, 0, table->rowCount() - 1);
    show_whole(*table);
    return table;
}

} // namespace quibel::qt
