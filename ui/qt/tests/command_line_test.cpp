/*
 * Tests the command line at two levels. One test starts the built program as a child process under
 * a chosen display environment and matches its exit status and both output streams; the others
 * call the parser and the start-up clicks inside the test process. Where a test has a method of
 * the same name ending in _data, Qt Test runs that first and then the test once per row. The help
 * text taken from the parser is the expected value for the program's own output and for the man
 * page.
 */
#include "command_line.hpp"
#include "window_fixture.hpp"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <variant>

// The program's command line as a user meets it: what it prints, where, and its exit status, with
// and without a display; the clicks of --klicks; and the man page's options against --help.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void program_answers_data();
    void program_answers();
    void options_read();
    void clicks_at_start_data();
    void clicks_at_start();
    void man_page_has_the_options_of_help();
};

namespace {

enum class Screen { none, unreachable, offscreen };

// The status is the exit code, or -1 when the program did not start, crashed or ran past the time
// limit; out is then left empty.
struct Answer {
    int status;
    QByteArray out;
    QByteArray err;
};

Answer run_program(const QStringList& arguments, Screen screen) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits the test's environment, so the session's own display settings go first;
    // otherwise the result would depend on where the tests run.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    if (screen == Screen::unreachable) {
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":65000"));
    } else if (screen == Screen::offscreen) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUIBEL_PROGRAM), arguments);
    // A program that opens its window and stays there would never finish by itself, so after 30
    // seconds it is killed and counts as failed.
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        return {-1, {}, program.readAllStandardError()};
    }
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}

// Calls the parser directly, without a child process. std::get throws if the parser ever answers
// --help with start options instead of an early exit.
QString help() {
    return std::get<quibel::qt::EarlyExit>(quibel::qt::read_command_line({"quibel", "--help"}))
        .message;
}

// (?s) lets the dot match line breaks too, so this accepts output of several lines as well as
// none.
const QString any = QStringLiteral("(?s).*");
const QString nothing = QStringLiteral("");

} // namespace

void CommandLineTest::program_answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<int>("status");
    // Literal text in these two columns has to escape pattern characters, as the parentheses
    // around DISPLAY do below.
    QTest::addColumn<QString>("out"); // whole output, as regular expressions
    QTest::addColumn<QString>("err");
    const QString hint = QStringLiteral("\n„quibel --help“ zeigt die Optionen.\n");
    // The help text is meant literally, so it is escaped as a whole; a bracket in it would
    // otherwise act as pattern syntax.
    QTest::newRow("help without a display") << QStringList{"--help"} << Screen::none << 0
                                            << QRegularExpression::escape(help()) << nothing;
    QTest::newRow("version without a display")
        << QStringList{"--version"} << Screen::none << 0 << "quibel " QUIBEL_VERSION "\n"
        << nothing;
    QTest::newRow("help among other options")
        << QStringList{"--rechenweg", "--help"} << Screen::none << 0 << "Aufruf: quibel" + any
        << nothing;
    QTest::newRow("typo in the case") << QStringList{"--Rechenweg"} << Screen::none << 2 << nothing
                                      << "quibel: unbekannte Option „--Rechenweg“" + hint;
    QTest::newRow("unknown option")
        << QStringList{"--unknown", "--rechenweg"} << Screen::offscreen << 2 << nothing
        << "quibel: unbekannte Option „--unknown“" + hint;
    // A single dash introduces a group of one-letter options. The nine letters of "rechenweg" give
    // seven names in the message, because the repeated „-e“ is listed once.
    QTest::newRow("one dash, as X programs take them")
        << QStringList{"-rechenweg"} << Screen::none << 2 << nothing
        << "quibel: unbekannte Optionen „-r“, „-e“, „-c“, „-h“, „-n“, „-w“, „-g“" + hint;
    QTest::newRow("switch given a value")
        << QStringList{"--rechenweg=ja"} << Screen::none << 2 << nothing
        << "quibel: „--rechenweg“ nimmt keinen Wert" + hint;
    QTest::newRow("list missing") << QStringList{"--klicks"} << Screen::none << 2 << nothing
                                  << "quibel: „--klicks“ braucht einen Wert" + hint;
    QTest::newRow("argument") << QStringList{"b_A"} << Screen::none << 2 << nothing
                              << "quibel: unerwartetes Argument „b_A“" + hint;
    QTest::newRow("no display")
        << QStringList{} << Screen::none << 1 << nothing
        << "quibel: keine Anzeige: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt\n";
    // Only the start of the message is fixed here; the reason after it may be any text on the same
    // line.
    QTest::newRow("no display for the Rechenweg") << QStringList{"--rechenweg"} << Screen::none << 1
                                                  << nothing << "quibel: keine Anzeige: [^\n]*\n";
    QTest::newRow("display not reachable")
        << QStringList{} << Screen::unreachable << 1 << nothing
        << "quibel: keine Anzeige erreichbar \\(DISPLAY=:65000\\)\n";
    // If b_ende did not end the program, it would run into the time limit and give -1 instead of
    // 0. The error output is left open.
    QTest::newRow("clicks up to Beenden end the program")
        << QStringList{"--klicks", "b_B,b_2,b_ende"} << Screen::offscreen << 0 << nothing << any;
}

void CommandLineTest::program_answers() {
    QFETCH(QStringList, arguments);
    QFETCH(Screen, screen);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Answer answer = run_program(arguments, screen);
    QCOMPARE(answer.status, status);
    // Anchored at both ends, so a surplus line before or after the expected text fails the row
    // instead of passing as a partial match.
    const auto whole = [](const QString& pattern) {
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    };
    QVERIFY2(whole(out).match(QString::fromUtf8(answer.out)).hasMatch(), answer.out.constData());
    QVERIFY2(whole(err).match(QString::fromUtf8(answer.err)).hasMatch(), answer.err.constData());
}

void CommandLineTest::options_read() {
    // The list splits into four parts, two of them empty; the empty ones are dropped, which leaves
    // b_B and b_1. The switch after the list must still be read as an option.
    const auto read =
        quibel::qt::read_command_line({"quibel", "--klicks", "b_B,,b_1,", "--rechenweg"});
    const auto* options = std::get_if<quibel::qt::StartOptions>(&read);
    QVERIFY(options != nullptr);
    QVERIFY(options->rechenweg);
    QCOMPARE(options->klicks, QStringList({"b_B", "b_1"}));
    const auto plain =
        std::get<quibel::qt::StartOptions>(quibel::qt::read_command_line({"quibel"}));
    QVERIFY(!plain.rechenweg);
    QVERIFY(plain.klicks.isEmpty());
}

void CommandLineTest::clicks_at_start_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("anzeige");
    QTest::addColumn<QString>("wechsel");
    // Once the sale is complete the display asks for a zone again, while the change stays on show.
    QTest::newRow("a sale with change") << zone_b_sale() << "Wähle Tarifzone ..."
                                        << "Rückgabe: 0,20 €";
    // Zone B costs 3,30 €, and only the second 2 € coin counts, which leaves 1,30 €. Had the first
    // counted too, 4 € would have covered the price.
    QTest::newRow("a coin before the zone is ignored")
        << QStringList{"b_2", "b_B", "b_2"} << "1,30 €"
        << "Wechselgeld ...";
    // The full 3,30 € shows that b_B alone took effect. The list includes e_anzeige, a control
    // that exists but is no button.
    QTest::newRow("names of no button are skipped")
        << QStringList{"b_X", "", "Label1", "e_anzeige", "b_B"} << "3,30 €"
        << "Wechselgeld ...";
    // A coin accepted after b_ende would have brought the display down to 1,30 €.
    QTest::newRow("nothing after Beenden") << QStringList{"b_B", "b_ende", "b_2"} << "3,30 €"
                                           << "Wechselgeld ...";
}

void CommandLineTest::clicks_at_start() {
    QFETCH(QStringList, names);
    QFETCH(QString, anzeige);
    QFETCH(QString, wechsel);
    WindowFixture f;
    // This only schedules the clicks. The first comparison therefore has to come before the event
    // loop gets a turn, and the others after it.
    quibel::qt::click_at_start(f.window(), names);
    QCOMPARE(f.text("e_anzeige"),
             QStringLiteral("Wähle Tarifzone ...")); // not before the loop runs
    // Even a wait of zero processes the pending events, which is when the clicks are carried out.
    QTest::qWait(0);
    QCOMPARE(f.text("e_anzeige"), anzeige);
    QCOMPARE(f.text("e_wechsel"), wechsel);
}

void CommandLineTest::man_page_has_the_options_of_help() {
    QFile page(QStringLiteral(QUIBEL_MAN_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each option of the page is a tagged paragraph: ".TP", then ".B \-\-name" or
    // ".BI \-\-name " VALUE"".
    const QString source = QString::fromUtf8(page.readAll());
    // Keeps what lies between the OPTIONS heading and the next section heading, so tagged
    // paragraphs of other sections are not taken for options.
    const QString options_section =
        source.section(QStringLiteral(".SH OPTIONS"), 1).section(QStringLiteral("\n.SH "), 0, 0);
    QStringList in_page;
    const QRegularExpression tag(QStringLiteral("^\\.TP\n\\.BI? (.*)$"),
                                 QRegularExpression::MultilineOption);
    for (const auto& match : tag.globalMatch(options_section)) {
        // Brings the roff source into the form the help uses: \-\-name " VALUE" loses its quotes,
        // then its backslashes, and simplified() reduces the double space, giving --name VALUE.
        in_page << match.captured(1)
                       .remove(QLatin1Char('"'))
                       .replace(QStringLiteral("\\-"), QStringLiteral("-"))
                       .simplified();
    }
    QStringList in_help;
    // An option counts when its line is indented by exactly two spaces. A value name belongs to it
    // only in capitals and one space away, so descriptions must not begin that way.
    const QRegularExpression listed(QStringLiteral("^  (--\\S+(?: [A-Z]+)?)"),
                                    QRegularExpression::MultilineOption);
    for (const auto& match : listed.globalMatch(help())) {
        in_help << match.captured(1);
    }
    // Two empty lists would compare equal, so a pattern that no longer matches the help must fail
    // here.
    QVERIFY(!in_help.isEmpty());
    // Lists compare element by element, so the man page must also keep the order of the help.
    QCOMPARE(in_page, in_help);
}

// Creates the application object that the window tests need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
