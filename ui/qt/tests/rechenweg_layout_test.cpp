#include "rechenweg_fixture.hpp"

#include <quibel/rechenweg.hpp>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

using quibel::rechenweg::Column;

// On the screen the test runs on (a laptop's 1366×768, or 1920×1080 at 150 %): both windows on
// the screen side by side, every control of the Rechenweg inside it, the columns up to Abweichung
// in view, and a selected row widens nothing.
class RechenwegLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void fits_the_screen_data() { add_cases(); }
    void fits_the_screen();
};

void RechenwegLayoutTest::fits_the_screen() {
    QFETCH(QStringList, clicks);
    RechenwegFixture f;
    for (const QString& click : clicks) {
        f.click(click);
    }
    QApplication::processEvents();
    QWidget& window = f.rechenweg_window();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1×%2 %3,%4 %5×%6")
                            .arg(screen.width())
                            .arg(screen.height())
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
    QVERIFY(screen.contains(f.machine_window().frameGeometry()));
    QVERIFY(window.frameGeometry().left() > f.machine_window().frameGeometry().right());

    const QSize size = window.size();
    QTableView& table = *f.table();
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        table.selectRow(row);
        QApplication::processEvents();
        QCOMPARE(window.size(), size);
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            if (control->isVisible() && control->window() == &window) {
                const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
                QVERIFY2(window.rect().contains(place), qPrintable(control->objectName()));
            }
        }
        const int abweichung = static_cast<int>(Column::abweichung);
        QVERIFY(table.columnViewportPosition(abweichung) + table.columnWidth(abweichung) <=
                table.viewport()->width());
        QCOMPARE(table.columnViewportPosition(0), 0);
    }
}

QTEST_MAIN(RechenwegLayoutTest)
#include "rechenweg_layout_test.moc"
