/*
 * Drives the Rechenweg window next to a clicked machine and checks its step buttons, keys, copies,
 * printout, text size and captions. The step tests rest on one comparison: shown_by reads what the
 * two open windows show, replayed_afresh builds the same reading from a new machine that took only
 * the given clicks, and the two Shown values must be equal. The copy and print tests go through
 * the clipboard or a temporary PDF and hand the result to pdfinfo, pdftotext and soffice, so these
 * programs must be installed. Each test slot makes its own fixture and needs no other slot to have
 * run.
 */
#include "qstring.hpp"
#include "rechenweg_fixture.hpp"

#include <quibel/rechenweg/presentation.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <vector>

using quibel::qt::qstring;
using quibel::rechenweg::Column;

namespace {

// The six clicks are also spelled out elsewhere: in the row that steps back 6 times, in the
// expected links and in the list of expected differences. A change here has to be carried to those
// places.
const QStringList case_190{"b_B", "b_1", "b_10", "b_2", "b_10", "b_2"};

// What a run that took only these clicks from the start shows: its trail's text, the machine's
// fields and the Vergleich's cells.
struct Shown {
    // The texts are compared as they are, so both ways of building a Shown must use the same line
    // end and the same cell order.
    QString trail;
    QStringList fields;
    QStringList vergleich;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// One fixed order for both sides of the comparison. Each name must be that of a QLineEdit in the
// machine window, as findChild gives null for an unknown one.
const QStringList machine_fields{"e_anzeige", "e_ausgabe", "e_wechsel", "e_1",
                                 "e_50",      "e_20",      "e_10"};

QStringList fields_of(QWidget& window) {
    QStringList texts;
    for (const QString& name : machine_fields) {
        texts << window.findChild<QLineEdit*>(name)->text();
    }
    return texts;
}

// The yardstick for the step tests. It builds a machine window without a Rechenweg, clicks it from
// its start and reads the result in the layout of shown_by. The trail is declared before the
// window, so it is destroyed after the window that was given its address.
Shown replayed_afresh(const QStringList& clicks) {
    quibel::rechenweg::Trail trail;
    quibel::qt::TF_Quibel window(quibel::CurrencyFormat::german, nullptr, &trail);
    for (const QString& button : clicks) {
        window.findChild<QPushButton*>(button)->click();
    }
    quibel::rechenweg::Vergleich vergleich;
    // Fed from the clicks the trail recorded, not from the button names passed in, so trail and
    // Vergleich speak of the same run.
    for (const quibel::Control click : trail.clicks()) {
        vergleich.click(click);
    }
    // Row by row, and field by field within a row, the order in which shown_by walks the table's
    // model.
    QStringList cells;
    for (const auto& row : vergleich.rows()) {
        for (const std::string& field : row.fields) {
            cells << qstring(field);
        }
    }
    return {qstring(trail.copied_text("\n")), fields_of(window), cells};
}

// The counterpart of replayed_afresh for the open windows: the cells come from the model behind
// the Vergleich table, so they include rows that are scrolled out of view.
Shown shown_by(RechenwegFixture& f) {
    const QAbstractItemModel& vergleich = *f.rechenweg_child<QTableView>("vergleich")->model();
    QStringList cells;
    for (int row = 0; row < vergleich.rowCount(); ++row) {
        for (int column = 0; column < vergleich.columnCount(); ++column) {
            cells << vergleich.index(row, column).data().toString();
        }
    }
    return {f.table_text(), fields_of(f.machine_window()), cells};
}

QPushButton* button(RechenwegFixture& f, const char* name) {
    return f.rechenweg_child<QPushButton>(name);
}

// Sends a real mouse press and release, to which a disabled button does not react. A test that
// expects an effect notices this only at its next check.
void press(RechenwegFixture& f, const char* name) {
    QTest::mouseClick(button(f, name), Qt::LeftButton);
}

// Runs a program to its end, its standard output as text.
QString output_of(const QString& program, const QStringList& arguments,
                  const QStringList& environment = {}) {
    QProcess process;
    // Starts from the test's own environment, so that PATH and the like stay set, and adds or
    // replaces only the variables given.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment) {
        // Splits at the first equals sign only: "LC_ALL=de_DE.UTF-8" sets LC_ALL to "de_DE.UTF-8",
        // and a further equals sign would stay in the value.
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    process.setProcessEnvironment(variables);
    process.start(program, arguments);
    // Waits up to 180 seconds. A program that cannot be started ends here too, since
    // waitForFinished then returns false. qFatal ends the whole test program, not just the current
    // test; QVERIFY's plain return would not fit a function that returns a string.
    if (!process.waitForFinished(180'000) || process.exitCode() != 0) {
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The steps through a run's clicks and what the trail's buttons put on the clipboard or paper.
class RechenwegStepsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order; the one ending in _data is not a test but
    // supplies the rows for the slot of the same name.
    void steps_back_and_forward_replay_the_shorter_run_data();
    void steps_back_and_forward_replay_the_shorter_run();
    void a_click_after_a_step_back_drops_the_later_clicks();
    void neu_starts_a_fresh_run();
    void next_difference_selects_each_difference_in_turn();
    void link_kopieren_gives_the_page_address_of_the_run_shown();
    void drucken_puts_every_row_and_the_vergleich_on_a4_landscape();
    void spreadsheet_copy_keeps_every_cell_as_text_in_libreoffice();
    void ctrl_plus_and_minus_change_the_text_size();
    void every_new_control_is_named_by_its_caption();
};

void RechenwegStepsTest::steps_back_and_forward_replay_the_shorter_run_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("by_keys"); // Alt+Left and Alt+Right instead of the buttons
    QTest::newRow("one back by button") << 1 << false;
    QTest::newRow("three back by keys") << 3 << true;
    // As many steps as case_190 has clicks, so the last shorter run is empty and Zurück must be
    // disabled. A larger number would ask first() for a negative count.
    QTest::newRow("all the way back") << 6 << false;
}

// Each step back shows what the run's first k clicks, replayed afresh, show; forward again
// the whole run; Zurück and Vor are enabled where a step is left.
void RechenwegStepsTest::steps_back_and_forward_replay_the_shorter_run() {
    QFETCH(int, steps);
    QFETCH(bool, by_keys);
    RechenwegFixture f;
    for (const QString& click : case_190) {
        f.click(click);
    }
    f.rechenweg_window().activateWindow(); // where the keys go
    QVERIFY(QTest::qWaitForWindowActive(&f.rechenweg_window()));
    // The keys go to the table, not to a button, so that the shortcut has to work from where a
    // user reads the trail.
    const auto step = [&](const char* name, Qt::Key key) {
        if (by_keys) {
            QTest::keyClick(f.table(), key, Qt::AltModifier);
        } else {
            press(f, name);
        }
    };
    // With three steps, the runs compared here hold 5, 4 and 3 of the six clicks.
    for (int k = 1; k <= steps; ++k) {
        step("zurueck", Qt::Key_Left);
        const auto shorter = case_190.first(case_190.size() - k);
        QCOMPARE(shown_by(f), replayed_afresh(shorter));
        QCOMPARE(f.program().position(), static_cast<std::size_t>(shorter.size()));
        QVERIFY(button(f, "vor")->isEnabled());
        QCOMPARE(button(f, "zurueck")->isEnabled(), !shorter.isEmpty());
    }
    // Starts at steps - 1 because the first Vor already shows one click more: after three steps
    // back the runs hold 4, 5 and 6 clicks. After a single step back the loop runs once, with the
    // whole run.
    for (int k = steps - 1; k >= 0; --k) {
        step("vor", Qt::Key_Right);
        QCOMPARE(shown_by(f), replayed_afresh(case_190.first(case_190.size() - k)));
    }
    QVERIFY(!button(f, "vor")->isEnabled());
}

// Going back from three clicks takes b_10 out of view but keeps it for Vor. The new b_2 takes its
// place: the run is then b_B, b_1, b_2, and nothing is left to go forward to.
void RechenwegStepsTest::a_click_after_a_step_back_drops_the_later_clicks() {
    RechenwegFixture f;
    for (const QString& click : QStringList{"b_B", "b_1", "b_10"}) {
        f.click(click);
    }
    press(f, "zurueck");
    QTest::mouseClick(f.machine_window().findChild<QPushButton*>(QStringLiteral("b_2")),
                      Qt::LeftButton);
    // The parentheses around the vector keep the macro from taking the commas inside the braces as
    // further arguments.
    QCOMPARE(f.program().clicks(),
             (std::vector{quibel::Control::b_B, quibel::Control::b_1, quibel::Control::b_2}));
    QVERIFY(!button(f, "vor")->isEnabled());
    QCOMPARE(shown_by(f), replayed_afresh({"b_B", "b_1", "b_2"}));
}

// Neu must leave the windows as they are before a first click, and forget the clicks as well, so
// that no button has anything left to step to or clear.
void RechenwegStepsTest::neu_starts_a_fresh_run() {
    RechenwegFixture f;
    for (const QString& click : case_190) {
        f.click(click);
    }
    // Leaves one click ahead of the position, so that neu has to drop that one as well as those
    // shown.
    press(f, "zurueck");
    press(f, "neu");
    QCOMPARE(shown_by(f), replayed_afresh({}));
    QVERIFY(f.program().clicks().empty());
    for (const char* name : {"zurueck", "vor", "neu"}) {
        QVERIFY2(!button(f, name)->isEnabled(), name);
    }
}

// In the 1,90 € case: each press selects the next difference, from the first again after the
// last: the payout, whose coins are not the whole cents', then the comparison whose Dezimal
// decides otherwise, highlighted. A sale without either has nothing to go to.
void RechenwegStepsTest::next_difference_selects_each_difference_in_turn() {
    RechenwegFixture f;
    for (const QString& click : QStringList{"b_B", "b_2", "b_1", "b_50"}) {
        f.click(click);
    }
    QVERIFY(!button(f, "unterschied")->isEnabled());
    // Without this the clicks of the second sale would be added to those of the first.
    press(f, "neu");
    for (const QString& click : case_190) {
        f.click(click);
    }
    // The third entry repeats the first: there are two differences, and the third press wraps
    // round. The minus before rest is the sign −, not a hyphen.
    const struct {
        const char* rechnung;
        bool highlighted;
        const char* detail_says;
    } differences[] = {
        {"−rest", false, "andere Münzen als diese Auszahlung"},
        {"x ≥ 0,20 → nein", true, "entscheidet anders"},
        {"−rest", false, "andere Münzen als diese Auszahlung"},
    };
    for (const auto& expected : differences) {
        press(f, "unterschied");
        const QModelIndex current = f.table()->currentIndex();
        // The table's row number is used as the index into the trail, so the table must show the
        // trail's rows in their own order.
        const quibel::rechenweg::Row row = f.trail().row(static_cast<std::size_t>(current.row()));
        QCOMPARE(qstring(row.fields[static_cast<std::size_t>(Column::rechnung)]),
                 QString::fromUtf8(expected.rechnung));
        QCOMPARE(quibel::rechenweg::highlighted(row), expected.highlighted);
        // It is enough that part of the selected cell is in view; the press has to scroll there if
        // the row was outside.
        QVERIFY(f.table()->viewport()->rect().intersects(f.table()->visualRect(current)));
        QVERIFY(f.detail()->toPlainText().contains(QString::fromUtf8(expected.detail_says)));
    }
}

// The link is a # followed by the button names with commas between them, so an empty run gives the
// # alone. After a step back it ends at the run shown: five names, although the sixth click can
// still be reached with Vor.
void RechenwegStepsTest::link_kopieren_gives_the_page_address_of_the_run_shown() {
    RechenwegFixture f;
    press(f, "link_kopieren");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#"));
    for (const QString& click : case_190) {
        f.click(click);
    }
    press(f, "link_kopieren");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#b_B,b_1,b_10,b_2,b_10,b_2"));
    press(f, "zurueck");
    press(f, "link_kopieren");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#b_B,b_1,b_10,b_2,b_10"));
}

// Printed to a PDF file and read back: A4 landscape, every row with every field in its order,
// then the Vergleich.
void RechenwegStepsTest::drucken_puts_every_row_and_the_vergleich_on_a4_landscape() {
    RechenwegFixture f;
    for (const QString& click : case_190) {
        f.click(click);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rechenweg.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Called directly with a printer set up for a file, not through the drucken button.
    f.rechenweg_window().print_to(printer);

    const QString info = output_of(QStringLiteral("pdfinfo"), {pdf});
    // A4 is 297 × 210 mm, at 72 points to 25.4 mm about 841.89 × 595.28 points. The pattern takes
    // a width starting with 841 or 842, so a rounded value passes, while portrait, with the two
    // numbers swapped, does not.
    QVERIFY2(info.contains(
                 QRegularExpression(QStringLiteral("Page size: +84[12][\\d.]* x 595[\\d.]* pts"))),
             qPrintable(info));
    // The -layout option keeps the columns of a printed row beside each other on one text line,
    // and the final - sends the text to standard output, where output_of reads it.
    const QString text = output_of(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The gaps between columns depend on the layout, so whitespace is removed from both sides
    // before they are compared.
    const auto squeezed = [](QString line) {
        return line.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    QStringList printed;
    for (const QString& line : text.split(u'\n')) {
        printed << squeezed(line);
    }
    for (std::size_t r = 0; r < f.trail().size(); ++r) {
        const auto row = f.trail().row(r);
        QString fields;
        for (const std::string& field : row.fields) {
            fields += qstring(field);
        }
        // The joined fields must equal a whole printed line, so a row that wraps, lacks a field or
        // swaps two fails here.
        QVERIFY2(printed.contains(squeezed(fields)), qPrintable(fields));
    }
    const QString vergleich =
        squeezed(QStringLiteral("Zahlentyp rest Rückgabe anz_1 anz_50 anz_20 anz_10 wie Cent"));
    QVERIFY(printed.contains(vergleich));
}

// Pasted into LibreOffice's import in a German and an English locale, every cell stays text
// with every digit; the plain text beside is what Kopieren copies.
void RechenwegStepsTest::spreadsheet_copy_keeps_every_cell_as_text_in_libreoffice() {
    RechenwegFixture f;
    for (const QString& click : case_190) {
        f.click(click);
    }
    press(f, "tabelle_kopieren");
    // The data belongs to the clipboard, so nothing may be copied anew while this reference is in
    // use.
    const QMimeData& copied = *QGuiApplication::clipboard()->mimeData();
    QCOMPARE(copied.text(), f.table_text());
    QTemporaryDir dir;
    QFile html(dir.filePath(QStringLiteral("copy.html")));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write(copied.data(QStringLiteral("text/html")));
    // Closing writes out what is still buffered, before soffice reads the file.
    html.close();
    // Skips the empty piece that a line end after the last row would leave.
    const QStringList expected = f.table_text().split(u'\n', Qt::SkipEmptyParts);
    for (const QString& language : {QStringLiteral("de_DE.UTF-8"), QStringLiteral("en_US.UTF-8")}) {
        const QString out = dir.filePath(language);
        // A profile of its own for each language keeps the run apart from a LibreOffice already
        // open and from the other language's settings. The import filter loads the HTML as a
        // spreadsheet, not as a text document, and fods is a single plain XML file that can be
        // searched as text.
        output_of(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(out),
                   QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarCalc)"),
                   QStringLiteral("--convert-to"), QStringLiteral("fods"),
                   QStringLiteral("--outdir"), out, html.fileName()},
                  {QStringLiteral("LC_ALL=") + language});
        QFile sheet(out + QStringLiteral("/copy.fods"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QString fods = QString::fromUtf8(sheet.readAll());
        // Every cell with content a string, none a number or a date.
        const QRegularExpression typed(QStringLiteral("office:value-type=\"(\\w+)\""));
        for (auto match = typed.globalMatch(fods); match.hasNext();) {
            QCOMPARE(match.next().captured(1), QStringLiteral("string"));
        }
        const QRegularExpression row_pattern(
            QStringLiteral("<table:table-row[^>]*>(.*?)</table:table-row>"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression cell_pattern(
            QStringLiteral("<table:table-cell([^>]*?)(?:/>|>(.*?)</table:table-cell>)"),
            QRegularExpression::DotMatchesEverythingOption);
        QStringList rows;
        // Stops at the expected number of rows, as the sheet may go on with empty ones.
        for (auto row = row_pattern.globalMatch(fods);
             row.hasNext() && rows.size() < expected.size();) {
            QStringList cells;
            const QString content = row.next().captured(1);
            for (auto cell = cell_pattern.globalMatch(content); cell.hasNext();) {
                const auto match = cell.next();
                // The format writes a run of equal neighbouring cells once, with a count. A cell
                // with the count 3 is added three times, one without a count once; otherwise the
                // later cells would move to the left.
                const QRegularExpression repeated(
                    QStringLiteral("number-columns-repeated=\"(\\d+)\""));
                const auto times = repeated.match(match.captured(1));
                QString text = match.captured(2);
                text.remove(QRegularExpression(QStringLiteral("<[^>]+>")));
                // The ampersand comes last: "&amp;lt;" has to become "&lt;", and in the other
                // order it would end as "<".
                text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                    .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                for (int i = 0; i < (times.hasMatch() ? times.captured(1).toInt() : 1); ++i) {
                    cells << text.trimmed();
                }
            }
            // Cuts off the cells after the table's last column, which may be empty ones repeated
            // to the edge of the sheet. A copied line has column_count + 1 fields.
            rows << cells.mid(0, static_cast<qsizetype>(quibel::rechenweg::column_count) + 1)
                        .join(u'\t');
        }
        QCOMPARE(rows, expected);
    }
}

// Ctrl + makes every text larger, rows and value columns with it; Ctrl − back.
void RechenwegStepsTest::ctrl_plus_and_minus_change_the_text_size() {
    RechenwegFixture f;
    f.rechenweg_window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.rechenweg_window()));
    QTableView& table = *f.table();
    // Row height, width of a value column and two font sizes. The fonts must be set in pixels:
    // pixelSize gives -1 for one set in points, and the check that each value grows would fail.
    const auto looks = [&] {
        return QList<int>{table.verticalHeader()->defaultSectionSize(),
                          table.columnWidth(static_cast<int>(Column::bits)),
                          f.detail()->font().pixelSize(), f.kopieren()->font().pixelSize()};
    };
    const QList<int> usual = looks();
    QCOMPARE(f.rechenweg_window().text_scale(), 1.0);
    QTest::keyClick(&table, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_Plus, Qt::ControlModifier);
    // Two presses lead from 1.0 to 1.5.
    QCOMPARE(f.rechenweg_window().text_scale(), 1.5);
    const QList<int> larger = looks();
    for (qsizetype i = 0; i < usual.size(); ++i) {
        QVERIFY2(larger[i] > usual[i], qPrintable(QString::number(i)));
    }
    QTest::keyClick(&table, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_Minus, Qt::ControlModifier);
    // Must be the very same whole numbers as before, so no rounding may remain from going up and
    // down.
    QCOMPARE(looks(), usual);
}

// The buttons and the menu entries of the actions under the presentation model's captions.
void RechenwegStepsTest::every_new_control_is_named_by_its_caption() {
    RechenwegFixture f;
    using quibel::rechenweg::Action;
    const std::pair<const char*, Action> buttons[] = {
        {"zurueck", Action::zurueck},
        {"vor", Action::vor},
        {"unterschied", Action::unterschied},
        {"neu", Action::neu},
        {"kopieren", Action::kopieren},
        {"tabelle_kopieren", Action::tabelle_kopieren},
        {"link_kopieren", Action::link_kopieren},
        {"drucken", Action::drucken},
    };
    // Collects the texts of the window's actions. The captions are looked up in this list whole,
    // so an action text with an & for a shortcut letter would not be found.
    QStringList entries;
    for (const QAction* action : f.rechenweg_window().findChildren<QAction*>()) {
        entries << action->text();
    }
    for (const auto& [name, action] : buttons) {
        const QString caption = qstring(quibel::rechenweg::caption(action));
        QCOMPARE(button(f, name)->text(), caption);
        QCOMPARE(button(f, name)->accessibleName(), caption);
        QVERIFY2(entries.contains(caption), qPrintable(caption));
    }
}

// Supplies main with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(RechenwegStepsTest)
#include "rechenweg_steps_test.moc"
