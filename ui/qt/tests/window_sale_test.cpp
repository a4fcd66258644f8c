/*
 * Clicks sales, a money return and a run to out of service on the machine's window, then reads
 * back texts, base colours, coin counts and enabled flags. Each test starts with a fresh
 * WindowFixture, so the click lists always begin at a machine without a chosen zone. The last test
 * runs the real event loop to see that closing the window ends it, whatever state the clicks left.
 */
#include "window_fixture.hpp"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <utility>

// Whole sales clicked on the real buttons: what reaches the fields, their colours and flags.
class WindowSaleTest : public QObject {
    Q_OBJECT
private slots:
    void sale_shows_ticket_change_and_counts();
    void next_zone_choice_clears_the_tray();
    void money_return();
    void out_of_service_leaves_only_beenden();
    void closing_ends_the_program_in_every_state_data();
    void closing_ends_the_program_in_every_state();
};

// Every button except b_ende, which stays usable out of service.
const QStringList zone_and_coin_buttons{"b_A", "b_B",  "b_C",  "b_D",  "b_E",   "b_2",
                                        "b_1", "b_50", "b_20", "b_10", "b_back"};

void WindowSaleTest::sale_shows_ticket_change_and_counts() {
    WindowFixture f;
    // Paid 2 € + 1 € + 0,50 € = 3,50 € for a 3,30 € ticket, so 0,20 € comes back as one 20 cent
    // coin. The counts run 1 €, 50, 20, 10 cent, hence the 1 in third place.
    f.click(zone_b_sale());
    QCOMPARE(f.text("e_ausgabe"), QStringLiteral("Fahrkarte: 3,30 €"));
    QCOMPARE(f.text("e_wechsel"), QStringLiteral("Rückgabe: 0,20 €"));
    QCOMPARE(f.counts(), QStringList({"0", "0", "1", "0"}));
    QCOMPARE(f.text("e_anzeige"), QStringLiteral("Wähle Tarifzone ..."));
    QCOMPARE(f.base("e_ausgabe"), QColor(255, 0, 0));
    QCOMPARE(f.base("e_wechsel"), QColor(255, 255, 0));
    QVERIFY(f.button("b_A")->isEnabled());
    QVERIFY(!f.button("b_2")->isEnabled());
    QVERIFY(!f.button("b_back")->isEnabled());
}

void WindowSaleTest::next_zone_choice_clears_the_tray() {
    WindowFixture f;
    f.click(zone_b_sale());
    // Choosing a zone is enough to clear the ticket and change of the sale before: the counts
    // become empty, not "0", and both fields return to the window's own base colour.
    f.click({"b_A"});
    QCOMPARE(f.base("e_ausgabe"), f.window_colour());
    QCOMPARE(f.base("e_wechsel"), f.window_colour());
    QCOMPARE(f.text("e_ausgabe"), QStringLiteral("Ausgabefach ..."));
    QCOMPARE(f.text("e_wechsel"), QStringLiteral("Wechselgeld ..."));
    QCOMPARE(f.counts(), QStringList({"", "", "", ""}));
    QCOMPARE(f.text("e_anzeige"), QStringLiteral("1,80 €"));
}

void WindowSaleTest::money_return() {
    WindowFixture f;
    // 4 € does not yet pay for zone E, so no ticket is issued and b_back stays enabled.
    f.click({"b_E", "b_2", "b_2"});
    QVERIFY(f.button("b_back")->isEnabled());
    f.click({"b_back"});
    QCOMPARE(f.text("e_wechsel"), QStringLiteral("Rückgabe: 4,00 €"));
    QCOMPARE(f.base("e_wechsel"), QColor(255, 255, 0));
    // The tray counts no 2 € coins: two of them paid in come back as four of 1 €.
    QCOMPARE(f.counts(), QStringList({"4", "0", "0", "0"}));
    QCOMPARE(f.text("e_ausgabe"), QStringLiteral("Ausgabefach ..."));
    QCOMPARE(f.base("e_ausgabe"), f.window_colour());
    QCOMPARE(f.text("e_anzeige"), QStringLiteral("Wähle Tarifzone ..."));
    QVERIFY(!f.button("b_back")->isEnabled());
}

void WindowSaleTest::out_of_service_leaves_only_beenden() {
    WindowFixture f;
    f.click(out_of_service());
    const QString out_of_order = QStringLiteral("    ... außer Betrieb ...");
    QCOMPARE(f.text("e_anzeige"), out_of_order);
    // The last sale still went through, so its ticket stays in view beside the out of service
    // text.
    QCOMPARE(f.text("e_ausgabe"), QStringLiteral("Fahrkarte: 1,80 €"));
    for (const QString& name : zone_and_coin_buttons) {
        QVERIFY2(!f.button(name)->isEnabled(), qPrintable(name));
    }
    // Disabled buttons swallow the clicks, so the display must not change.
    f.click(zone_and_coin_buttons);
    QCOMPARE(f.text("e_anzeige"), out_of_order);
    QVERIFY(f.button("b_ende")->isEnabled());
}

void WindowSaleTest::closing_ends_the_program_in_every_state_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("by_frame"); // the title bar's close button instead of "Beenden"

    const QList<std::pair<const char*, QStringList>> states{
        {"ready", {}},
        {"zone chosen", {"b_C"}},
        {"paying", {"b_C", "b_20"}},
        {"after a ticket", zone_b_sale()},
        {"after a return", {"b_C", "b_20", "b_back"}},
        {"out of service", out_of_service()},
    };
    // Each state is closed both ways: six states give twelve rows.
    for (const auto& [state, clicks] : states) {
        QTest::addRow("%s, Beenden", state) << clicks << false;
        QTest::addRow("%s, frame", state) << clicks << true;
    }
}

void WindowSaleTest::closing_ends_the_program_in_every_state() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, by_frame);
    WindowFixture f;
    f.click(clicks);
    // The event loop must end by the close alone; the fallback only keeps a fault from hanging.
    QTimer::singleShot(0, &f.window(), [&f, by_frame] {
        // The frame's close button reaches the window through its QWindow, not through b_ende's
        // click.
        if (by_frame) {
            f.window().windowHandle()->close();
        } else {
            f.click({"b_ende"});
        }
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    // A timeout ends the loop with 1, which the comparison with 0 reports.
    connect(&fallback, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    fallback.start(10'000);
    QCOMPARE(QApplication::exec(), 0);
    // The exit code alone would not show that the window itself has closed.
    QVERIFY(!f.window().isVisible());
}

QTEST_MAIN(WindowSaleTest)
#include "window_sale_test.moc"
