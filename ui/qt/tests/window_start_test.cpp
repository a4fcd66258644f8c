/*
 * Checks the freshly built window against a table of expected looks and a few fixed texts, before
 * any click. Each test builds its own WindowFixture, so no window state passes from one test to
 * the next. The data functions turn the table into rows tagged with the control's object name, and
 * the matching tests find their control by that tag. Since the fixture runs the whole constructor,
 * the checks see the window after the machine's own start has written to it.
 */
#include "qstring.hpp"
#include "window_fixture.hpp"

#include <quibel/testing/expected_looks.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <string_view>

using quibel::qt::qstring;
using quibel::testing::expected_looks;
using quibel::testing::expected_window;
using quibel::testing::ExpectedKind;
using quibel::testing::ExpectedLook;

// A data row named after the control it checks.
static QTestData& new_row(const ExpectedLook& look) {
    // The length is passed because a string_view need not end in a zero byte, which newRow expects
    // of its tag. The tag has to equal the object name: the tests hand it to find(), which aborts
    // the run on an unknown name.
    return QTest::newRow(QByteArray(look.name.data(), static_cast<qsizetype>(look.name.size())));
}

// An expected colour as the Qt window paints it: system colours from the window's palette.
static QColor painted(std::string_view colour, const QPalette& window) {
    if (colour == "ActiveBorder") {
        return {180, 180, 180}; // the classic active border; Qt has no such role
    }
    if (colour == "ButtonFace") {
        return window.color(QPalette::Window);
    }
    if (colour == "Window") {
        return window.color(QPalette::Base);
    }
    if (colour == "WindowText") {
        return window.color(QPalette::WindowText);
    }
    // An empty name gives an invalid QColor, which colours() takes as "nothing expected" for a
    // label's text.
    return colour.empty() ? QColor() : QColor(qstring(colour));
}

// Takes a field, a button or a label only: the last cast is dereferenced without a check, so
// another widget type needs its own branch before it.
static QString shown_text(const QWidget* widget) {
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    return qobject_cast<const QLabel*>(widget)->text();
}

// The window as it comes up: what a user sees before the first click.
class WindowStartTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test itself but fills the rows for the slot of the same name, which then runs once per row.
    void window_frame();
    void controls_realise_the_layout();
    void start_state_waits_for_a_zone();
    void no_label_clips_its_caption();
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
    QCOMPARE(f.window().windowTitle(), qstring(expected_window.caption));
    // size() leaves out the window frame, so it compares with the client size, while pos() counts
    // from the frame's corner.
    QCOMPARE(f.window().size(), QSize(expected_window.client_width, expected_window.client_height));
    QCOMPARE(f.window().pos(), QPoint(expected_window.left, expected_window.top));
    QVERIFY(!f.window().windowIcon().isNull());
}

// The window creates the expected controls, in their order, at their places, with their start
// texts and flags.
void WindowStartTest::controls_realise_the_layout() {
    WindowFixture f;
    QStringList created;
    // children() lists the children in the order they were created, so the comparison at the end
    // also catches a missing, an extra or a swapped control. Children that are not widgets are
    // passed over.
    for (const QObject* child : f.window().children()) {
        if (child->isWidgetType()) {
            created << child->objectName();
        }
    }
    QStringList expected;
    for (const ExpectedLook& look : expected_looks) {
        expected << qstring(look.name);
        const QWidget* control = f.find(expected.back());
        const QRect table(look.rect.left, look.rect.top, look.rect.width, look.rect.height);
        if (look.grows) {
            // Grown from its corner to fit the caption, never shrunk.
            QCOMPARE(control->pos(), table.topLeft());
            QVERIFY(control->width() >= table.width() && control->height() >= table.height());
            // The growth is bounded in width only: a table width of 100 passes from 100 up to 108.
            // A wider result would mean that the font measures far from what the table was drawn
            // for.
            QVERIFY(control->width() <= table.width() + 8);
        } else {
            QCOMPARE(control->geometry(), table);
        }
        QCOMPARE(shown_text(control), qstring(look.caption));
        QCOMPARE(control->isEnabled(), look.start_enabled);
        if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            QVERIFY2(field->isReadOnly(), "no field takes typing");
        }
    }
    QCOMPARE(created, expected);
}

void WindowStartTest::no_label_clips_its_caption() {
    WindowFixture f;
    for (const QLabel* label : f.window().findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // contentsRect() leaves out the frame, so the raised title panel is measured by the room
        // its text really has.
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
    }
}

// What a user sees before the first click: ready for a zone, nothing to pay.
void WindowStartTest::start_state_waits_for_a_zone() {
    WindowFixture f;
    QCOMPARE(f.text("e_anzeige"), QStringLiteral("Wähle Tarifzone ..."));
    QCOMPARE(f.text("e_ausgabe"), QStringLiteral("Ausgabefach ..."));
    QCOMPARE(f.text("e_wechsel"), QStringLiteral("Wechselgeld ..."));
    // The count fields start blank, not with a zero.
    QCOMPARE(f.counts(), QStringList({"", "", "", ""}));
    for (const char* name : {"b_A", "b_B", "b_C", "b_D", "b_E", "b_ende"}) {
        QVERIFY2(f.button(name)->isEnabled(), name);
    }
    for (const char* name : {"b_2", "b_1", "b_50", "b_20", "b_10", "b_back"}) {
        QVERIFY2(!f.button(name)->isEnabled(), name);
    }
    for (const char* name : {"e_1", "e_50", "e_20", "e_10"}) {
        QVERIFY2(!f.field(name)->isEnabled(), name);
    }
    QCOMPARE(f.button("b_back")->text(), QStringLiteral("Geldrückgabe"));
    QCOMPARE(f.button("b_ende")->text(), QStringLiteral("Beenden"));
    QCOMPARE(f.find<QLabel>("Fahrkartenautomat")->text(), QStringLiteral("Fahrkartenautomat"));
}

void WindowStartTest::fonts_data() {
    QTest::addColumn<QStringList>("families"); // the Windows face or its metric-compatible twin
    QTest::addColumn<int>("pixel_size");
    QTest::addColumn<bool>("bold");

    // No free face stands in for Lucida Console: the title is checked for a fixed pitch instead.
    for (const ExpectedLook& look : expected_looks) {
        // The title is left out here and has its own test, title_font_is_fixed_pitch().
        if (look.kind != ExpectedKind::title_panel) {
            new_row(look) << QStringList{qstring(look.face),
                                         qstring(quibel::testing::stand_in_of(look.face))}
                          << look.pixel_size << look.bold;
        }
    }
}

void WindowStartTest::fonts() {
    QFETCH(QStringList, families);
    QFETCH(int, pixel_size);
    QFETCH(bool, bold);
    WindowFixture f;
    // QFontInfo tells which font the system really picked; the QFont itself would only repeat the
    // family asked for, and the test would pass without the face installed.
    const QFontInfo resolved(f.find(QTest::currentDataTag())->font());
    QVERIFY2(families.contains(resolved.family()), qPrintable(resolved.family()));
    QCOMPARE(resolved.pixelSize(), pixel_size);
    QCOMPARE(resolved.bold(), bold);
}

void WindowStartTest::title_font_is_fixed_pitch() {
    WindowFixture f;
    const QFontInfo resolved(f.find("Fahrkartenautomat")->font());
    QVERIFY2(resolved.fixedPitch(), qPrintable(resolved.family()));
    QCOMPARE(resolved.pixelSize(), quibel::testing::expected_look("Fahrkartenautomat")->pixel_size);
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
    // The fixture's window writes German amounts, so the rupee sign never appears in a field's
    // text here; the test asks the font for the character instead.
    QVERIFY2(metrics.inFontUcs4(U'\u20B9'), "the rupee sign of hi_IN has a face");
}

void WindowStartTest::colours_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background"); // invalid: the field shows the window colour

    for (const ExpectedLook& look : expected_looks) {
        // A control with neither colour gets no row. The expected colours come from the
        // application's palette, as no window exists yet while the rows are built.
        if (!look.text_colour.empty() || !look.background.empty()) {
            new_row(look) << painted(look.text_colour, QApplication::palette())
                          << painted(look.background, QApplication::palette());
        }
    }
}

void WindowStartTest::colours() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    WindowFixture f;
    const QWidget* control = f.find(QTest::currentDataTag());
    const QPalette& palette = control->palette();
    // A field paints its text with Text and its ground with Base, whereas a label uses WindowText
    // and Window, so fields are compared apart and leave before the label checks. The expected
    // background plays no part for them.
    if (qobject_cast<const QLineEdit*>(control) != nullptr) {
        QCOMPARE(palette.color(QPalette::Text), text);
        QCOMPARE(palette.color(QPalette::Base), f.window_colour());
        return;
    }
    if (text.isValid()) {
        QCOMPARE(palette.color(QPalette::WindowText), text);
    }
    // Unlike the text colour, the background is compared even when invalid, so a label's row needs
    // one in the table.
    QCOMPARE(palette.color(QPalette::Window), background);
    // The palette entry alone shows nothing: a child label leaves its parent's ground visible
    // unless it fills its own.
    QVERIFY2(control->autoFillBackground(), "a label paints its own background");
}

void WindowStartTest::accessible_names_data() {
    QTest::addColumn<QString>("name");
    for (const ExpectedLook& look : expected_looks) {
        // Only the fields are checked, as they alone get a row.
        if (look.kind == ExpectedKind::text_field) {
            new_row(look) << qstring(look.accessible_name);
        }
    }
}

void WindowStartTest::accessible_names() {
    QFETCH(QString, name);
    WindowFixture f;
    QCOMPARE(f.find(QTest::currentDataTag())->accessibleName(), name);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
