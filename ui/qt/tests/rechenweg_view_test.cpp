#include "qstring.hpp"
#include "rechenweg_delegate.hpp"
#include "rechenweg_fixture.hpp"
#include "rechenweg_model.hpp"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstddef>

using quibel::qt::qstring;
using quibel::rechenweg::Column;

namespace {

// What the Wert and Bits of a row giving the machine's amount read.
QString wert_of(quibel::Amount amount) {
    // The point is written only when fraction digits follow: integer digits "2" with no fraction
    // read "2", while "0" and "5" read "0.5".
    const quibel::DecimalExpansion decimal = amount.exact_decimal();
    return qstring((decimal.negative ? "-" : "") + decimal.integer_digits +
                   (decimal.fraction_digits.empty() ? "" : "." + decimal.fraction_digits));
}

// Both parts are padded with zeros to full width, 4 and 16 hex digits, so the text is the same
// length for every amount: sign_exponent 0x3FFF and significand 0x8000000000000000 read "3FFF
// 8000000000000000". QString::arg writes hex in lower case, hence the toUpper.
QString bits_of(quibel::Amount amount) {
    const quibel::Bits bits = amount.bits();
    return QStringLiteral("%1 %2")
        .arg(bits.sign_exponent, 4, 16, QLatin1Char('0'))
        .arg(bits.significand, 16, 16, QLatin1Char('0'))
        .toUpper();
}

constexpr int column(Column c) {
    return static_cast<int>(c);
}

} // namespace

// The Rechenweg beside the machine's window, the machine clicked with the mouse.
class RechenwegViewTest : public QObject {
    Q_OBJECT
private slots:
    void shows_the_trail_after_every_click_data();
    void shows_the_trail_after_every_click();
    void long_run_appends_rows_and_keeps_the_newest_in_view();
    void a_highlighted_row_reads_dark_on_light_in_a_dark_theme();
    void keyboard_selects_rows_and_reaches_kopieren();
    void closing_the_machine_ends_the_program_data();
    void closing_the_machine_ends_the_program();
};

void RechenwegViewTest::shows_the_trail_after_every_click_data() {
    add_cases();
}

// Each click adds its rows; the table then holds exactly the trail's rows, and the last rows of
// rest and eingeworfen hold what the machine holds.
void RechenwegViewTest::shows_the_trail_after_every_click() {
    QFETCH(QStringList, clicks);
    RechenwegFixture f;
    const QAbstractItemModel& model = *f.table()->model();
    QCOMPARE(model.columnCount(), static_cast<int>(quibel::rechenweg::column_count));
    for (int c = 0; c < model.columnCount(); ++c) {
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(),
                 qstring(quibel::rechenweg::header(static_cast<Column>(c))));
    }
    for (const QString& button : clicks) {
        const int rows_before = model.rowCount();
        f.click(button);
        QVERIFY2(model.rowCount() > rows_before, qPrintable(button));
        QCOMPARE(static_cast<std::size_t>(model.rowCount()), f.trail().size());
        for (int r = 0; r < model.rowCount(); ++r) {
            const quibel::rechenweg::Row row = f.trail().row(static_cast<std::size_t>(r));
            for (int c = 0; c < model.columnCount(); ++c) {
                QCOMPARE(f.cell(r, c), qstring(row.fields[static_cast<std::size_t>(c)]));
            }
        }
        // A comparison that exact decimal arithmetic decides otherwise is highlighted whole.
        for (int r = 0; r < model.rowCount(); ++r) {
            const QString rechnung = f.cell(r, column(Column::rechnung));
            const QString dezimal = f.cell(r, column(Column::dezimal));
            const bool otherwise = f.cell(r, column(Column::groesse)) == QStringLiteral("Test") &&
                                   !rechnung.endsWith(QStringLiteral("→ ") + dezimal);
            QCOMPARE(model.index(r, 0).data(quibel::qt::PartsDelegate::highlighted_role).toBool(),
                     otherwise);
        }
        const std::pair<QString, quibel::Amount> variables[] = {
            {QStringLiteral("rest"), f.machine_state().rest},
            {QStringLiteral("eingeworfen"), f.machine_state().eingeworfen},
        };
        for (const auto& [name, amount] : variables) {
            const std::optional<int> row = f.last_row_of(name);
            QVERIFY2(row, qPrintable(name));
            QCOMPARE(f.cell(*row, column(Column::wert)), wert_of(amount));
            QCOMPARE(f.cell(*row, column(Column::bits)), bits_of(amount));
        }
    }
}

// The highlighted row's background is light in any theme: its text stays dark on it, not the
// dark theme's light text.
void RechenwegViewTest::a_highlighted_row_reads_dark_on_light_in_a_dark_theme() {
    RechenwegFixture f;
    QTableView& table = *f.table();
    QPalette dark = table.palette();
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, Qt::white);
    table.setPalette(dark);
    for (const char* button : {"b_B", "b_1", "b_10", "b_2", "b_10", "b_2"}) {
        f.click(QString::fromLatin1(button));
    }
    int highlighted = -1;
    for (int r = 0; r < table.model()->rowCount() && highlighted < 0; ++r) {
        if (table.model()->index(r, 0).data(quibel::qt::PartsDelegate::highlighted_role).toBool()) {
            highlighted = r;
        }
    }
    QVERIFY(highlighted >= 0);
    QApplication::processEvents(); // the clicks' own scrolls to the newest row
    table.clearSelection();
    const QModelIndex rechnung = table.model()->index(highlighted, column(Column::rechnung));
    table.scrollTo(rechnung);
    QApplication::processEvents();
    const QImage cell = table.viewport()->grab(table.visualRect(rechnung)).toImage();
    int darkest = 255;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            darkest = std::min(darkest, qGray(cell.pixel(x, y)));
        }
    }
    QVERIFY2(darkest < 96, qPrintable(QString::number(darkest)));
}

// Zone A paid with 2 € until out of service: hundreds of rows, each click only appending.
void RechenwegViewTest::long_run_appends_rows_and_keeps_the_newest_in_view() {
    RechenwegFixture f;
    QTableView& table = *f.table();
    QSignalSpy resets(table.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(table.model(), &QAbstractItemModel::rowsInserted);
    const int start_rows = table.model()->rowCount();
    int clicks = 0;
    for (int ticket = 0; ticket < 19; ++ticket) {
        for (const QString& button : {QStringLiteral("b_A"), QStringLiteral("b_2")}) {
            f.click(button);
            ++clicks;
            QApplication::processEvents(); // the frame after the click
            const QModelIndex newest = table.model()->index(table.model()->rowCount() - 1, 0);
            QVERIFY2(table.viewport()->rect().contains(table.visualRect(newest)),
                     qPrintable(QString::number(clicks)));
        }
    }
    QCOMPARE(resets.count(), 0);
    int inserted = 0;
    for (const QList<QVariant>& insert : inserts) {
        QCOMPARE(insert[1].toInt(), start_rows + inserted); // always at the end
        inserted += insert[2].toInt() - insert[1].toInt() + 1;
    }
    QCOMPARE(start_rows + inserted, table.model()->rowCount());
    QCOMPARE(static_cast<std::size_t>(table.model()->rowCount()), f.trail().size());
    // At the usual text size, with room for it, every column is as wide as its widest cell wants.
    f.rechenweg_window().resize(4000, f.rechenweg_window().height());
    QApplication::processEvents();
    const int grid = table.showGrid() ? 1 : 0;
    for (int r = 0; r < table.model()->rowCount(); ++r) {
        for (int c = 0; c < table.model()->columnCount(); ++c) {
            const QModelIndex index = table.model()->index(r, c);
            QVERIFY2(table.sizeHintForIndex(index).width() + grid <= table.columnWidth(c),
                     qPrintable(index.data().toString() +
                                QString::number(table.sizeHintForIndex(index).width()) + " " +
                                QString::number(table.columnWidth(c)) + " " +
                                QString::number(f.rechenweg_window().width())));
        }
    }
}

// Tab from the table through the selected row's detail and the legend to the copies, the tabs,
// the steps and round; the arrows go from row to row, and the detail follows.
void RechenwegViewTest::keyboard_selects_rows_and_reaches_kopieren() {
    RechenwegFixture f;
    for (const QString& button : QStringList{"b_B", "b_2", "b_1", "b_50"}) {
        f.click(button);
    }
    f.rechenweg_window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.rechenweg_window()));
    f.kopieren()->setFocus();
    for (int step = 0; step < 7; ++step) { // the copies, the tabs, the steps
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), f.table());
    QCOMPARE(f.table()->currentIndex().row(), 0);

    int rows_with_detail = 0;
    for (int row = 1; row < f.table()->model()->rowCount(); ++row) {
        QTest::keyClick(f.table(), Qt::Key_Down);
        QCOMPARE(f.table()->currentIndex().row(), row);
        QVERIFY(f.table()->selectionModel()->isRowSelected(row, {}));
        // The row's detail in the presentation model's words, the digits in their groups (the
        // narrow gaps read as blanks).
        const QString shown = f.detail()->toPlainText();
        QVERIFY2(shown.startsWith(QStringLiteral("Zeile %1:").arg(row + 1)), qPrintable(shown));
        const auto detail = f.trail().detail(static_cast<std::size_t>(row));
        rows_with_detail += detail ? 1 : 0;
        if (detail) {
            const quibel::rechenweg::Row trail_row = f.trail().row(static_cast<std::size_t>(row));
            for (const auto& line : quibel::rechenweg::detail_lines(trail_row, *detail)) {
                QVERIFY2(shown.contains(qstring(line.label) + u' ' +
                                        qstring(quibel::rechenweg::gapped_text(line.value))
                                            .replace(QChar(0x202F), u' ')),
                         qPrintable(qstring(line.label)));
            }
        }
    }
    QVERIFY(rows_with_detail > 0);

    QStringList chain;
    for (int step = 0; step < 11; ++step) {
        chain << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Vor and Zum nächsten Unterschied are disabled here: there is no step forward, and no
    // comparison that Dezimal decides otherwise.
    QCOMPARE(chain, QStringList({"rechenweg", "auswahl", "legende", "kopieren", "tabelle_kopieren",
                                 "link_kopieren", "qt_tabwidget_tabbar", "zurueck", "neu",
                                 "drucken", "rechenweg"}));
    f.kopieren()->setFocus();
    QTest::keyClick(f.kopieren(), Qt::Key_Space);
    QCOMPARE(QGuiApplication::clipboard()->text(), f.table_text());
}

// Both ways of closing must end the event loop with the same exit code.
void RechenwegViewTest::closing_the_machine_ends_the_program_data() {
    QTest::addColumn<bool>("by_frame"); // the title bar's close button instead of "Beenden"
    QTest::newRow("Beenden") << false;
    QTest::newRow("frame") << true;
}

// With the Rechenweg still open, as the program ends when the machine's window closes.
void RechenwegViewTest::closing_the_machine_ends_the_program() {
    QFETCH(bool, by_frame);
    RechenwegFixture f;
    // The timer fires only once exec runs; a close before that would come too early to end the
    // loop. The Rechenweg is a visible window without a parent, so Qt's quitting on the last
    // closed window needs it gone as well.
    QTimer::singleShot(0, &f.machine_window(), [&f, by_frame] {
        if (by_frame) {
            f.machine_window().windowHandle()->close();
        } else {
            f.click(QStringLiteral("b_ende"));
        }
    });
    QTimer fallback; // only keeps a fault from hanging
    fallback.setSingleShot(true);
    // Exit code 1 makes a timeout differ from a normal end, so the comparison with 0 fails after
    // ten seconds.
    connect(&fallback, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    fallback.start(10'000);
    QCOMPARE(QApplication::exec(), 0);
}

QTEST_MAIN(RechenwegViewTest)
#include "rechenweg_view_test.moc"
