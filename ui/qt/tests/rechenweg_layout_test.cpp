#include "rechenweg_fixture.hpp"

#include <quibel/rechenweg.hpp>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

using quibel::rechenweg::Column;

// On the screen the test runs on (a laptop's 1366×768, or 1920×1080 at 150 %): both windows on
// the screen, neither over the other, every control of the Rechenweg inside it, the columns up to
// Abweichung in view with every cell and header whole, and a selected row widens nothing; so
// too after Ctrl +, the columns after it then a scroll away.
class RechenwegLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void fits_the_screen_data() { add_cases(); }
    void fits_the_screen();
};

namespace {

QString place(const QRect& rect) {
    return QStringLiteral("%1,%2 %3×%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Every control inside the window, and every cell and header of the table as wide as its column
// at most: nothing is cut.
void verify_nothing_cut(QWidget& window, QTableView& table) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisible() && control->window() == &window) {
            const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
            QVERIFY2(window.rect().contains(place), qPrintable(control->objectName()));
        }
    }
    const int grid = table.showGrid() ? 1 : 0;
    for (int c = 0; c < table.model()->columnCount(); ++c) {
        QVERIFY2(table.horizontalHeader()->sectionSizeHint(c) <= table.columnWidth(c),
                 qPrintable(QString::number(c)));
        for (int r = 0; r < table.model()->rowCount(); ++r) {
            const QModelIndex index = table.model()->index(r, c);
            QVERIFY2(table.sizeHintForIndex(index).width() + grid <= table.columnWidth(c),
                     qPrintable(index.data().toString()));
        }
    }
}

} // namespace

void RechenwegLayoutTest::fits_the_screen() {
    QFETCH(QStringList, clicks);
    RechenwegFixture f;
    for (const QString& click : clicks) {
        f.click(click);
    }
    QApplication::processEvents();
    QWidget& window = f.rechenweg_window();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect machine = f.machine_window().frameGeometry();
    QVERIFY2(screen.contains(window.frameGeometry()), qPrintable(place(window.frameGeometry())));
    QVERIFY(screen.contains(machine));
    QVERIFY2(!window.frameGeometry().intersects(machine),
             qPrintable(place(window.frameGeometry()) + QStringLiteral(" over ") + place(machine)));

    const QSize size = window.size();
    QTableView& table = *f.table();
    const int abweichung = static_cast<int>(Column::abweichung);
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        table.selectRow(row);
        QApplication::processEvents();
        QCOMPARE(window.size(), size);
        QVERIFY(table.columnViewportPosition(abweichung) + table.columnWidth(abweichung) <=
                table.viewport()->width());
        QCOMPARE(table.columnViewportPosition(0), 0);
    }
    verify_nothing_cut(window, table);

    const int row_height = table.verticalHeader()->defaultSectionSize();
    QTest::keyClick(&table, Qt::Key_Plus, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(window.size(), size);
    QVERIFY(table.verticalHeader()->defaultSectionSize() > row_height);
    verify_nothing_cut(window, table);
}

QTEST_MAIN(RechenwegLayoutTest)
#include "rechenweg_layout_test.moc"
