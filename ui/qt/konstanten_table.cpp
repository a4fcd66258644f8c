#include "konstanten_table.hpp"

#include "qstring.hpp"
#include "rechenweg_delegate.hpp"
#include "rechenweg_model.hpp"
#include "table_look.hpp"

#include <quibel/rechenweg/konstanten.hpp>

#include <QTableWidget>

#include <string_view>

namespace quibel::qt {

using rechenweg::KonstantenColumn;

QTableWidget* make_konstanten_table(const QFont& digits, QWidget* parent) {
    const auto rows = rechenweg::konstanten();
    auto* table = new QTableWidget(static_cast<int>(rows.size()),
                                   static_cast<int>(rechenweg::konstanten_column_count), parent);
    table->setObjectName(QStringLiteral("konstanten"));
    table->setAccessibleName(QStringLiteral("Konstanten"));
    set_up_table(*table, digits);
    table->setItemDelegate(new RunsDelegate(digits, departure_runs, table));
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setHorizontalHeaderItem(
            column, new QTableWidgetItem(qstring(rechenweg::header(KonstantenColumn(column)))));
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const rechenweg::KonstanteCell& cell =
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            auto* item = new QTableWidgetItem(qstring(cell.text));
            if (cell.departs_at < cell.text.size()) {
                item->setData(
                    RechenwegModel::departs_at_role,
                    static_cast<int>(
                        qstring(std::string_view(cell.text).substr(0, cell.departs_at)).size()));
            }
            table->setItem(row, column, item);
        }
    }
    widen_columns(*table, 0, table->rowCount() - 1);
    show_whole(*table);
    return table;
}

} // namespace quibel::qt
