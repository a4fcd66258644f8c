/*
 * Sends Tab, Space and resize requests to a shown machine window and checks which control has the
 * focus, what a key press does and where the children lie afterwards. The expected Tab order
 * depends on which buttons are enabled, so its data rows first click the machine into a state and
 * then name the whole chain.
 */
#include "window_fixture.hpp"

#include <QApplication>
#include <QTest>

// Keyboard and resizing: what a user does to the window itself.
class WindowFocusTest : public QObject {
    Q_OBJECT
private slots:
    void tab_order_skips_disabled_controls_data();
    void tab_order_skips_disabled_controls();
    void space_presses_the_focused_button();
    void resizing_moves_only_the_title_data();
    void resizing_moves_only_the_title();
};

void WindowFocusTest::tab_order_skips_disabled_controls_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("chain");

    // No coin button and no b_back in the chain: they are disabled until a zone is chosen or money
    // is in.
    QTest::newRow("ready") << QStringList()
                           << QStringList{"e_anzeige", "b_A",    "b_B",       "b_C",      "b_D",
                                          "b_E",       "b_ende", "e_ausgabe", "e_wechsel"};
    // The coin buttons join between b_C and b_D, while the zone buttons stay, as the choice can
    // still change.
    QTest::newRow("zone chosen") << QStringList{"b_A"}
                                 << QStringList{"e_anzeige", "b_A",      "b_B",  "b_C",
                                                "b_2",       "b_1",      "b_50", "b_20",
                                                "b_10",      "b_D",      "b_E",  "b_ende",
                                                "e_ausgabe", "e_wechsel"};
    // With a coin in, the zone buttons drop out and b_back joins.
    QTest::newRow("paying") << QStringList{"b_E", "b_2"}
                            << QStringList{"e_anzeige", "b_2",      "b_1",    "b_50",
                                           "b_20",      "b_10",     "b_back", "b_ende",
                                           "e_ausgabe", "e_wechsel"};
}

void WindowFocusTest::tab_order_skips_disabled_controls() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, chain);
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    f.click(clicks);
    // The clicks may have moved the focus, so the walk is given a fixed start.
    f.find("e_anzeige")->setFocus();
    QStringList visited;
    // The name is noted before each Tab; after as many Tabs as the chain has names the focus must
    // be on the first again.
    for (qsizetype step = 0; step < chain.size(); ++step) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, chain);
    QCOMPARE(QApplication::focusWidget()->objectName(), chain.first()); // the chain is a ring
}

void WindowFocusTest::space_presses_the_focused_button() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    f.button("b_C")->setFocus();
    // A button acts when Space is released; keyClick sends both press and release.
    QTest::keyClick(f.button("b_C"), Qt::Key_Space);
    QCOMPARE(f.text("e_anzeige"), QStringLiteral("4,70 €"));
}

void WindowFocusTest::resizing_moves_only_the_title_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider and taller") << QSize(800, 600);
    QTest::newRow("narrower and lower") << QSize(300, 200);
}

void WindowFocusTest::resizing_moves_only_the_title() {
    QFETCH(QSize, size);
    WindowFixture f;
    // Keyed by object name, so two children of one name would share an entry.
    QHash<QString, QRect> before;
    for (const QWidget* child : f.window().findChildren<QWidget*>()) {
        before.insert(child->objectName(), child->geometry());
    }
    f.window().resize(size);
    // A window system may apply the new size later, so the comparison is retried until it holds.
    QTRY_COMPARE(f.window().size(), size);
    for (const QWidget* child : f.window().findChildren<QWidget*>()) {
        // Only the title's width follows the window: at 300 x 200 it becomes 300, while its
        // position and height, and all other children, stay even where the window no longer shows
        // them.
        QRect expected = before.value(child->objectName());
        if (child->objectName() == QLatin1String("Fahrkartenautomat")) {
            expected.setWidth(size.width());
        }
        QCOMPARE(child->geometry(), expected);
    }
}

QTEST_MAIN(WindowFocusTest)
#include "window_focus_test.moc"
