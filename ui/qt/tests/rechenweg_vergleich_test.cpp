#include "qstring.hpp"
#include "rechenweg_fixture.hpp"
#include "vergleich_model.hpp"

#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <string>
#include <vector>

using quibel::qt::qstring;
using quibel::rechenweg::Fehlerkarte;
using quibel::rechenweg::VergleichColumn;

namespace {

std::vector<quibel::Control> controls_of(const QStringList& names) {
    std::vector<quibel::Control> controls;
    for (const QString& name : names) {
        controls.push_back(*quibel::control_named(name.toStdString()));
    }
    return controls;
}

// The model's Fehlerkarte, counted to its end at once.
Fehlerkarte counted(int max_coins) {
    Fehlerkarte karte(max_coins);
    while (!karte.done()) {
        karte.step();
    }
    return karte;
}

// The Summe's count of sales as the table shows it.
QString sales_shown(RechenwegFixture& f) {
    return f.rechenweg_child<QTableWidget>("fehlerkarte")
        ->item(Fehlerkarte::row_count - 1, 1)
        ->text();
}

// Sets N and clicks "Suchen" as a user would; waits until the map is shown.
void search(RechenwegFixture& f, int max_coins) {
    f.rechenweg_child<QSpinBox>("hoechstens")->setValue(max_coins);
    QTest::mouseClick(f.rechenweg_child<QPushButton>("suchen"), Qt::LeftButton);
    QTRY_VERIFY(!sales_shown(f).isEmpty());
}

// The examples a list shows, each as its clicks.
QStringList items_of(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row) {
        items << list.item(row)->text();
    }
    return items;
}

} // namespace

// The Vergleich, the Fehlerkarte and the Konstanten in the Rechenweg, the machine clicked with the
// mouse.
class RechenwegVergleichTest : public QObject {
    Q_OBJECT
private slots:
    void vergleich_follows_every_click_data();
    void vergleich_follows_every_click();
    void copy_buttons_give_their_tables_data();
    void copy_buttons_give_their_tables();
    void fehlerkarte_shows_counts_and_examples_after_suchen_data();
    void fehlerkarte_shows_counts_and_examples_after_suchen();
    void anhalten_stops_the_count();
    void an_example_opens_as_a_fresh_run_data();
    void an_example_opens_as_a_fresh_run();
};

void RechenwegVergleichTest::vergleich_follows_every_click_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("zone B paid 1 €, 0,10 €, 2 €, 0,10 €, 2 €")
        << QStringList{"b_B", "b_1", "b_10", "b_2", "b_10", "b_2"};
    QTest::newRow("zone A paid 2 €") << QStringList{"b_A", "b_2"};
}

// After each click the table shows the model's rows for the clicks so far, cell by cell, with a
// "nein" under "wie Cent" marked.
void RechenwegVergleichTest::vergleich_follows_every_click() {
    QFETCH(QStringList, clicks);
    RechenwegFixture f;
    const QAbstractItemModel& model = *f.rechenweg_child<QTableView>("vergleich")->model();
    QCOMPARE(model.columnCount(), static_cast<int>(quibel::rechenweg::vergleich_column_count));
    for (int c = 0; c < model.columnCount(); ++c) {
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(),
                 qstring(quibel::rechenweg::header(static_cast<VergleichColumn>(c))));
    }
    quibel::rechenweg::Vergleich expected;
    int marked = 0;
    for (const QString& button : clicks) {
        f.click(button);
        expected.click(*quibel::control_named(button.toStdString()));
        const auto rows = expected.rows();
        QCOMPARE(static_cast<std::size_t>(model.rowCount()), rows.size());
        for (int r = 0; r < model.rowCount(); ++r) {
            const auto& row = rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < model.columnCount(); ++c) {
                QCOMPARE(model.index(r, c).data().toString(),
                         qstring(row.fields[static_cast<std::size_t>(c)]));
            }
            const auto parts = dynamic_cast<const quibel::qt::VergleichModel&>(model).parts(
                model.index(r, static_cast<int>(VergleichColumn::wie_cent)));
            const bool shown_marked =
                parts.back().style == quibel::rechenweg::Style::decides_otherwise;
            QCOMPARE(shown_marked, row.pays_other_coins);
            marked += shown_marked ? 1 : 0;
        }
    }
    QVERIFY(marked > 0); // each case has a type that pays other coins
}

void RechenwegVergleichTest::copy_buttons_give_their_tables_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    quibel::rechenweg::Vergleich vergleich;
    for (const quibel::Control click : controls_of({"b_A", "b_2"})) {
        vergleich.click(click);
    }
    QTest::newRow("Vergleich") << "vergleich_kopieren" << qstring(vergleich.copied_text("\n"));
    QTest::newRow("Fehlerkarte") << "fehlerkarte_kopieren" << qstring(counted(2).copied_text("\n"));
    QTest::newRow("Konstanten") << "konstanten_kopieren"
                                << qstring(quibel::rechenweg::konstanten_copied_text("\n"));
}

// After zone A paid with 2 € and a Fehlerkarte of two coins: each button puts its table's text on
// the clipboard, under the name and caption a screen reader reads.
void RechenwegVergleichTest::copy_buttons_give_their_tables() {
    QFETCH(QString, button);
    QFETCH(QString, expected);
    RechenwegFixture f;
    f.click(QStringLiteral("b_A"));
    f.click(QStringLiteral("b_2"));
    search(f, 2);
    auto* copy = f.rechenweg_child<QPushButton>(qPrintable(button));
    QCOMPARE(copy->text(), copy->accessibleName());
    QVERIFY(copy->text().endsWith(QStringLiteral(" kopieren")));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void RechenwegVergleichTest::fehlerkarte_shows_counts_and_examples_after_suchen_data() {
    QTest::addColumn<int>("max_coins");
    QTest::newRow("1 coin") << 1;
    QTest::newRow("5 coins") << 5;
}

// The counts of the model's map, row by row, and each type's examples in its list.
void RechenwegVergleichTest::fehlerkarte_shows_counts_and_examples_after_suchen() {
    QFETCH(int, max_coins);
    RechenwegFixture f;
    auto* spin = f.rechenweg_child<QSpinBox>("hoechstens");
    QCOMPARE(spin->value(), Fehlerkarte::usual_coins);
    QCOMPARE(QList<int>({spin->minimum(), spin->maximum()}),
             QList<int>({Fehlerkarte::fewest_coins, Fehlerkarte::most_coins}));
    search(f, max_coins);
    const Fehlerkarte expected = counted(max_coins);
    const auto& table = *f.rechenweg_child<QTableWidget>("fehlerkarte");
    QCOMPARE(table.rowCount(), static_cast<int>(Fehlerkarte::row_count));
    for (int c = 0; c < table.columnCount(); ++c) {
        QCOMPARE(table.horizontalHeaderItem(c)->text(),
                 qstring(quibel::rechenweg::header(
                     static_cast<quibel::rechenweg::FehlerkarteColumn>(c))));
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto fields = expected.fields(static_cast<std::size_t>(r));
        for (int c = 0; c < table.columnCount(); ++c) {
            QCOMPARE(table.item(r, c)->text(), qstring(fields[static_cast<std::size_t>(c)]));
        }
    }
    const char* lists[] = {"beispiele_80", "beispiele_64", "beispiele_32"};
    int examples = 0;
    for (std::size_t type = 0; type < std::size(lists); ++type) {
        QStringList wanted;
        for (const auto& sale : expected.examples()[type]) {
            wanted << qstring(quibel::rechenweg::clicks_text(sale));
        }
        QCOMPARE(items_of(*f.rechenweg_child<QListWidget>(lists[type])), wanted);
        examples += static_cast<int>(wanted.size());
    }
    QVERIFY(examples > 0); // zone A paid with 2 € goes wrong in double
    QCOMPARE(f.rechenweg_child<QProgressBar>("fortschritt")->value(),
             static_cast<int>(Fehlerkarte::step_count));
    QVERIFY(f.rechenweg_child<QPushButton>("suchen")->isEnabled());
    QVERIFY(!f.rechenweg_child<QPushButton>("anhalten")->isEnabled());
}

// Stopped by a click between its first pieces, the count goes no further and shows nothing;
// Suchen counts afresh.
void RechenwegVergleichTest::anhalten_stops_the_count() {
    RechenwegFixture f;
    auto* progress = f.rechenweg_child<QProgressBar>("fortschritt");
    auto* suchen = f.rechenweg_child<QPushButton>("suchen");
    f.rechenweg_child<QSpinBox>("hoechstens")->setValue(Fehlerkarte::most_coins);
    QTest::mouseClick(suchen, Qt::LeftButton);
    QVERIFY(!suchen->isEnabled());
    // Due with the count's first piece: the click comes from the event loop, between pieces.
    QTimer::singleShot(0, &f.rechenweg_window(), [&f] {
        QTest::mouseClick(f.rechenweg_child<QPushButton>("anhalten"), Qt::LeftButton);
    });
    QTRY_VERIFY(suchen->isEnabled());
    const int stopped_at = progress->value();
    QVERIFY(stopped_at < static_cast<int>(Fehlerkarte::step_count));
    QTest::qWait(100);
    QCOMPARE(progress->value(), stopped_at);
    QCOMPARE(sales_shown(f), QString());
    QCOMPARE(f.rechenweg_child<QListWidget>("beispiele_64")->count(), 0);
    QVERIFY(!f.rechenweg_child<QPushButton>("fehlerkarte_kopieren")->isEnabled());
    search(f, 1);
    QCOMPARE(sales_shown(f), qstring(counted(1).fields(Fehlerkarte::row_count - 1)[1]));
}

void RechenwegVergleichTest::an_example_opens_as_a_fresh_run_data() {
    QTest::addColumn<int>("max_coins");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::newRow("64 Bit, zone A paid 2 €") << 1 << "beispiele_64" << 0;
    QTest::newRow("32 Bit, the last of five coins") << 5 << "beispiele_32" << 9;
}

// The Enter key on an example: a new machine window in the old one's place, its machine started
// afresh, whose trail and Vergleich hold exactly the example's clicks; the old run is gone.
void RechenwegVergleichTest::an_example_opens_as_a_fresh_run() {
    QFETCH(int, max_coins);
    QFETCH(QString, list);
    QFETCH(int, row);
    RechenwegFixture f;
    for (const QString& button : QStringList{"b_C", "b_2", "b_2"}) {
        f.click(button);
    }
    search(f, max_coins);
    auto* examples = f.rechenweg_child<QListWidget>(qPrintable(list));
    const QStringList clicks = examples->item(row)->text().split(u',');
    const QPointer<quibel::qt::TF_Quibel> old_window = &f.machine_window();
    const QPoint place = old_window->pos();
    examples->setCurrentRow(row);
    QTest::keyClick(examples, Qt::Key_Return);

    QTRY_VERIFY(old_window.isNull());
    QVERIFY(f.machine_window().isVisible());
    QCOMPARE(f.machine_window().pos(), place);
    QTRY_COMPARE(f.trail().clicks(), controls_of(clicks));
    // The rows of a machine that took only these clicks, from its start.
    quibel::rechenweg::Trail fresh;
    {
        quibel::qt::TF_Quibel window(quibel::CurrencyFormat::german, nullptr, &fresh);
        for (const QString& button : clicks) {
            window.findChild<QPushButton*>(button)->click();
        }
    }
    QCOMPARE(qstring(f.trail().copied_text("\n")), qstring(fresh.copied_text("\n")));
    QCOMPARE(f.table_text(), qstring(fresh.copied_text("\n")));
    quibel::rechenweg::Vergleich vergleich;
    for (const quibel::Control click : controls_of(clicks)) {
        vergleich.click(click);
    }
    const QAbstractItemModel& shown = *f.rechenweg_child<QTableView>("vergleich")->model();
    for (int r = 0; r < shown.rowCount(); ++r) {
        QCOMPARE(shown.index(r, static_cast<int>(VergleichColumn::rest)).data().toString(),
                 qstring(vergleich.rows()[static_cast<std::size_t>(r)]
                             .fields[static_cast<std::size_t>(VergleichColumn::rest)]));
    }
}

QTEST_MAIN(RechenwegVergleichTest)
#include "rechenweg_vergleich_test.moc"
