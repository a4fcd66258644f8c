#include "window_fixture.hpp"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

// The window as it comes up: what a user sees before the first click.
class WindowStartTest : public QObject {
    Q_OBJECT
private slots:
    void window_frame();
    void controls_in_creation_order();
    void control_start_state_data();
    void control_start_state();
    void fonts_data();
    void fonts();
    void title_font_is_fixed_pitch();
    void regional_symbols_render_data();
    void regional_symbols_render();
    void colours_data();
    void colours();
    void accessible_names_data();
    void accessible_names();
};

void WindowStartTest::window_frame() {
    WindowFixture f;
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Verkehrsverbund Quelde/Varn"));
    QCOMPARE(f.window().size(), QSize(487, 312));
    QCOMPARE(f.window().pos(), QPoint(199, 99));
    QVERIFY(!f.window().windowIcon().isNull());
}

void WindowStartTest::controls_in_creation_order() {
    WindowFixture f;
    QStringList names;
    for (const QObject* child : f.window().children()) {
        if (child->isWidgetType()) {
            names << child->objectName();
        }
    }
    const QStringList expected{
        "Label1",    "Label2", "Label3", "Label4", "Label5", "Label6",    "e_anzeige",
        "b_A",       "b_B",    "b_C",    "b_2",    "b_1",    "b_50",      "b_20",
        "b_10",      "b_back", "b_D",    "b_E",    "b_ende", "e_ausgabe", "Fahrkartenautomat",
        "e_wechsel", "e_1",    "e_50",   "e_20",   "e_10"};
    QCOMPARE(names, expected);
}

void WindowStartTest::control_start_state_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    const auto row = [](const char* name, QRect geometry, const char* text, bool enabled) {
        QTest::newRow(name) << geometry << QString::fromUtf8(text) << enabled;
    };
    row("Label1", {40, 128, 103, 24}, "Tarifzonen:", true);
    row("Label2", {272, 64, 119, 23}, "Münzeinwurf:", true);
    row("Label3", {276, 280, 40, 16}, "1 €", true);
    row("Label4", {318, 280, 40, 16}, "0,50 €", true);
    row("Label5", {360, 280, 40, 16}, "0,20 €", true);
    row("Label6", {402, 280, 40, 16}, "0,10 €", true);
    row("e_anzeige", {40, 64, 193, 29}, "Wähle Tarifzone ...", true);
    row("b_A", {40, 160, 33, 33}, "A", true);
    row("b_B", {80, 160, 33, 33}, "B", true);
    row("b_C", {120, 160, 33, 33}, "C", true);
    row("b_2", {272, 96, 41, 25}, "2 €", false);
    row("b_1", {328, 96, 41, 25}, "1 €", false);
    row("b_50", {384, 96, 57, 25}, "0,50 €", false);
    row("b_20", {272, 128, 73, 25}, "0,20 €", false);
    row("b_10", {368, 128, 73, 25}, "0,10 €", false);
    row("b_back", {272, 160, 169, 33}, "Geldrückgabe", false);
    row("b_D", {160, 160, 33, 33}, "D", true);
    row("b_E", {200, 160, 33, 33}, "E", true);
    row("b_ende", {40, 264, 193, 33}, "Beenden", true);
    row("e_ausgabe", {40, 208, 193, 29}, "Ausgabefach ...", true);
    row("Fahrkartenautomat", {0, 0, 487, 41}, "Fahrkartenautomat", true);
    row("e_wechsel", {272, 208, 169, 29}, "Wechselgeld ...", true);
    row("e_1", {280, 248, 33, 24}, "", false);
    row("e_50", {320, 248, 33, 24}, "", false);
    row("e_20", {360, 248, 33, 24}, "", false);
    row("e_10", {400, 248, 33, 24}, "", false);
}

static QString shown_text(const QWidget* widget) {
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return qobject_cast<const QLabel*>(widget)->text();
}

void WindowStartTest::control_start_state() {
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    WindowFixture f;
    const QWidget* control = f.find(QTest::currentDataTag());
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(shown_text(control), text);
    QCOMPARE(control->isEnabled(), enabled);
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        QVERIFY2(field->isReadOnly(), "no field takes typing");
    }
}

void WindowStartTest::fonts_data() {
    QTest::addColumn<QStringList>("families"); // the Windows face or its metric-compatible twin
    QTest::addColumn<int>("pixel_size");
    QTest::addColumn<bool>("bold");

    const QStringList arial{"Arial", "Liberation Sans"};
    const QStringList times{"Times New Roman", "Liberation Serif"};
    QTest::newRow("b_A") << arial << 13 << false;
    QTest::newRow("e_1") << arial << 13 << false;
    QTest::newRow("Label3") << arial << 13 << false;
    QTest::newRow("e_anzeige") << times << 19 << false;
    QTest::newRow("e_wechsel") << times << 19 << false;
    QTest::newRow("Label1") << times << 21 << true;
    QTest::newRow("Label2") << times << 21 << false;
}

void WindowStartTest::fonts() {
    QFETCH(QStringList, families);
    QFETCH(int, pixel_size);
    QFETCH(bool, bold);
    WindowFixture f;
    const QFontInfo resolved(f.find(QTest::currentDataTag())->font());
    QVERIFY2(families.contains(resolved.family()), qPrintable(resolved.family()));
    QCOMPARE(resolved.pixelSize(), pixel_size);
    QCOMPARE(resolved.bold(), bold);
}

void WindowStartTest::title_font_is_fixed_pitch() {
    WindowFixture f;
    const QFontInfo resolved(f.find("Fahrkartenautomat")->font());
    QVERIFY2(resolved.fixedPitch(), qPrintable(resolved.family()));
    QCOMPARE(resolved.pixelSize(), 27);
}

// The fields that show amounts in the user's currency format draw its symbol even where the
// chosen face lacks it (Liberation Serif has no rupee sign; fonts-dejavu-core has).
void WindowStartTest::regional_symbols_render_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"e_anzeige", "e_ausgabe", "e_wechsel"}) {
        QTest::newRow(field) << QString::fromLatin1(field);
    }
}

void WindowStartTest::regional_symbols_render() {
    QFETCH(QString, field);
    WindowFixture f;
    const QFontMetrics metrics(f.find(field)->font());
    QVERIFY2(metrics.inFontUcs4(U'\u20B9'), "the rupee sign of hi_IN has a face");
}

void WindowStartTest::colours_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background"); // invalid: the field shows the window colour

    const QColor navy(0, 0, 128);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor active_border(180, 180, 180);
    QTest::newRow("Label1") << white << navy;
    QTest::newRow("Label2") << white << navy;
    QTest::newRow("Fahrkartenautomat") << white << navy;
    QTest::newRow("Label3") << QColor() << active_border;
    QTest::newRow("Label6") << QColor() << active_border;
    QTest::newRow("e_anzeige") << black << QColor();
    QTest::newRow("e_ausgabe") << black << QColor();
    QTest::newRow("e_wechsel") << black << QColor();
}

void WindowStartTest::colours() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    WindowFixture f;
    const QWidget* control = f.find(QTest::currentDataTag());
    const QPalette& palette = control->palette();
    if (qobject_cast<const QLineEdit*>(control) != nullptr) {
        QCOMPARE(palette.color(QPalette::Text), text);
        QCOMPARE(palette.color(QPalette::Base), f.window_colour());
        return;
    }
    if (text.isValid()) {
        QCOMPARE(palette.color(QPalette::WindowText), text);
    }
    QCOMPARE(palette.color(QPalette::Window), background);
    QVERIFY2(control->autoFillBackground(), "a label paints its own background");
}

void WindowStartTest::accessible_names_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("e_anzeige") << "Anzeige";
    QTest::newRow("e_ausgabe") << "Ausgabefach";
    QTest::newRow("e_wechsel") << "Wechselgeld";
    QTest::newRow("e_1") << "Anzahl 1 €";
    QTest::newRow("e_50") << "Anzahl 0,50 €";
    QTest::newRow("e_20") << "Anzahl 0,20 €";
    QTest::newRow("e_10") << "Anzahl 0,10 €";
}

void WindowStartTest::accessible_names() {
    QFETCH(QString, name);
    WindowFixture f;
    QCOMPARE(f.find(QTest::currentDataTag())->accessibleName(), name);
}

QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
