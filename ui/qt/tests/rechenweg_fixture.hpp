#pragma once

#include "rechenweg_program.hpp"
#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/testing/recording_panel.hpp>

#include <QAbstractItemModel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <optional>
#include <string>

// The machine's window with the Rechenweg beside it, as `quibel --rechenweg` starts them, and a
// machine of the core's own that gets the same clicks: what the window's machine holds.
class RechenwegFixture {
public:
    RechenwegFixture() {
        program_.start({});
        mirror_.FormCreate();
    }

    quibel::qt::RechenwegProgram& program() { return program_; }
    quibel::qt::TF_Quibel& machine_window() { return program_.machine_window(); }
    quibel::qt::RechenwegWindow& rechenweg_window() { return program_.rechenweg_window(); }
    const quibel::rechenweg::Trail& trail() const { return program_.trail(); }
    const quibel::MachineState& machine_state() const { return mirror_.state(); }

    QTableView* table() { return child<QTableView>(rechenweg_window(), "rechenweg"); }
    QPushButton* kopieren() { return child<QPushButton>(rechenweg_window(), "kopieren"); }
    QTextBrowser* detail() { return child<QTextBrowser>(rechenweg_window(), "auswahl"); }
    // Any other control of the Rechenweg, by its name.
    template <class W>
    W* rechenweg_child(const char* name) {
        return child<W>(rechenweg_window(), name);
    }

    // A mouse click on the machine's button, as a user makes it; every button of the cases here
    // is enabled when clicked, so the mirror takes the same handler.
    void click(const QString& name) {
        QTest::mouseClick(child<QPushButton>(machine_window(), name), Qt::LeftButton);
        if (const auto button = quibel::control_named(name.toStdString())) {
            mirror_.press(*button);
        }
    }

    QString cell(int row, int column) {
        return table()->model()->index(row, column).data().toString();
    }

    // The table as it reads and as "Kopieren" copies it: the header line, then one line per row,
    // fields by tabs, and last whether the row's Dezimal decides otherwise.
    QString table_text() {
        const QAbstractItemModel& model = *table()->model();
        QString text;
        for (int row = -1; row < model.rowCount(); ++row) {
            QStringList fields;
            for (int column = 0; column < model.columnCount(); ++column) {
                fields << (row < 0 ? model.headerData(column, Qt::Horizontal).toString()
                                   : cell(row, column));
            }
            fields << (row < 0 ? QStringLiteral("Entscheidet anders")
                       : trail().row(static_cast<std::size_t>(row)).dezimal_decides_otherwise
                           ? QStringLiteral("ja")
                           : QString());
            text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return text;
    }

    // The last row that gives the variable a value, if any.
    std::optional<int> last_row_of(const QString& groesse) {
        for (int row = table()->model()->rowCount() - 1; row >= 0; --row) {
            if (cell(row, static_cast<int>(quibel::rechenweg::Column::groesse)) == groesse) {
                return row;
            }
        }
        return std::nullopt;
    }

private:
    template <class W>
    static W* child(QWidget& parent, const QString& name) {
        auto* widget = parent.findChild<W*>(name);
        if (widget == nullptr) {
            qFatal("no %s named '%s'", W::staticMetaObject.className(), qPrintable(name));
        }
        return widget;
    }

    quibel::qt::RechenwegProgram program_{quibel::CurrencyFormat::german};
    quibel::testing::RecordingPanel mirror_panel_{quibel::testing::RecordingPanel::Log::none};
    quibel::Machine mirror_{mirror_panel_, quibel::CurrencyFormat::german};
};

// The two cases of the README: its sale, and the one that pays 1,90 € back as 1 € + 0,50 € +
// 0,20 € + 2 × 0,10 €.
inline void add_cases() {
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("zone B paid 2 €, 1 €, 0,50 €") << QStringList{"b_B", "b_2", "b_1", "b_50"};
    QTest::newRow("zone B paid 1 €, 0,10 €, 2 €, 0,10 €, 2 €")
        << QStringList{"b_B", "b_1", "b_10", "b_2", "b_10", "b_2"};
}
