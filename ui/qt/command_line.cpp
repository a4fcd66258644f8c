/*
 * Turns the program's arguments into start options or into an exit status with a German message,
 * and later replays the clicks they name. One option table feeds the parser, the help text and the
 * check for switches given a value. A faulty command line is handed back as a value, so the caller
 * does the printing and ending. The click replay is separate: it only queues work, which runs once
 * the event loop does.
 */
#include "command_line.hpp"

#include <QAbstractButton>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>

namespace quibel::qt {

namespace {

struct OptionText {
    const char* name;
    const char* value_name;  // empty for a switch
    const char* description; // German, as the program speaks; lines as --help shows them
};

// read_command_line asks the parser for these names by literal, so a renamed option must change
// there too.
constexpr std::array option_texts{
    OptionText{"rechenweg", "",
               "öffnet rechts neben dem Automaten das Fenster „Rechenweg“,\n"
               "das jede Geldrechnung des Automaten zeigt"},
    OptionText{"klicks", "LISTE",
               "klickt beim Start die Knöpfe der LISTE nacheinander an, wie\n"
               "ein Benutzer; die Namen durch Kommas getrennt, z. B.\n"
               "b_B,b_1,b_10. Ein gesperrter Knopf nimmt den Klick nicht an,\n"
               "unbekannte Namen werden übersprungen"},
    OptionText{"help", "", "zeigt diese Hilfe und endet"},
    OptionText{"version", "", "zeigt die Version und endet"},
};

QString as_given(const OptionText& option) {
    QString text = QStringLiteral("--") + QString::fromUtf8(option.name);
    if (*option.value_name != '\0') {
        text += QLatin1Char(' ') + QString::fromUtf8(option.value_name);
    }
    return text;
}

QString help_text() {
    QString text =
        QStringLiteral("Aufruf: quibel [OPTION]...\n"
                       "Der Fahrkartenautomat des Verkehrsverbunds Quelde/Varn: Tarifzone wählen,\n"
                       "mit Münzen bezahlen, Fahrkarte und Wechselgeld nehmen.\n\nOptionen:\n");
    const auto widest = std::ranges::max(
        option_texts, {}, [](const OptionText& option) { return as_given(option).size(); });
    // The longest form, "--klicks LISTE", has 14 characters, so descriptions start at column 18:
    // two spaces before the option and at least two after it. Continuation lines get the same
    // indent.
    const qsizetype column = as_given(widest).size() + 4;
    const QString indent(column, QLatin1Char(' '));
    for (const OptionText& option : option_texts) {
        const QString lead = QStringLiteral("  ") + as_given(option);
        text += lead.leftJustified(column) +
                QString::fromUtf8(option.description)
                    .replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) +
                QLatin1Char('\n');
    }
    return text;
}

EarlyExit fault(const QString& what) {
    return {2, QStringLiteral("quibel: %1\n„quibel --help“ zeigt die Optionen.\n").arg(what)};
}

QString quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(text);
}

// Qt reports a wrong value in English: say in the program's words which option has it.
QString value_fault(const QStringList& arguments) {
    // Skips the program's own name. From "--help=1" this cuts out "help"; the leading dashes are
    // tested separately below, because mid(2) drops any two characters.
    for (const QString& argument : arguments.mid(1)) {
        const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
        const bool is_switch = std::ranges::any_of(option_texts, [&](const OptionText& option) {
            return name == QLatin1String(option.name) && *option.value_name == '\0';
        });
        if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('=')) &&
            is_switch) {
            return quoted(QStringLiteral("--") + name) + QStringLiteral(" nimmt keinen Wert");
        }
    }
    // The other fault Qt knows: an option that takes a value ends the command line.
    return quoted(arguments.last()) + QStringLiteral(" braucht einen Wert");
}

QString unknown_fault(const QStringList& names) {
    QStringList given;
    // Qt splits an unknown -word into its letters, each named once here.
    QStringList once = names;
    // "-klicks" arrives here as k, l, i, c, k, s, and the second k would be reported again.
    once.removeDuplicates();
    for (const QString& name : once) {
        given << quoted((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    return (given.size() == 1 ? QStringLiteral("unbekannte Option ")
                              : QStringLiteral("unbekannte Optionen ")) +
           given.join(QStringLiteral(", "));
}

} // namespace

// Uses parse() rather than process(), which would print Qt's own text and exit by itself. The
// order of the checks decides what wins: a parse fault or a stray argument beats --help, so
// "--help foo" ends with status 2, and --help beats --version.
std::variant<StartOptions, EarlyExit> read_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    for (const OptionText& option : option_texts) {
        parser.addOption(QCommandLineOption(QString::fromUtf8(option.name),
                                            QString::fromUtf8(option.description),
                                            QString::fromUtf8(option.value_name)));
    }
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return fault(unknown.isEmpty() ? value_fault(arguments) : unknown_fault(unknown));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fault(QStringLiteral("unerwartetes Argument ") +
                     quoted(parser.positionalArguments().first()));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        return EarlyExit{0, help_text()};
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return EarlyExit{0, QStringLiteral("quibel " QUIBEL_VERSION "\n")};
    }
    // Without --klicks the value is empty, and skipping empty parts makes that an empty list
    // rather than one empty name. "b_B,,b_1" likewise gives two names.
    return StartOptions{
        .rechenweg = parser.isSet(QStringLiteral("rechenweg")),
        .klicks =
            parser.value(QStringLiteral("klicks")).split(QLatin1Char(','), Qt::SkipEmptyParts),
    };
}

// The names are copied into the queued call, since it runs after this function has returned. The
// window is captured by reference, but it is also the timer's context object, so the call is
// dropped if the window is destroyed first.
void click_at_start(QWidget& window, const QStringList& names) {
    // From the event loop, so that "Beenden" among the clicks ends the program as it does then.
    QTimer::singleShot(0, &window, [&window, names] {
        for (const QString& name : names) {
            // Checked before each name, because the click just made may have closed the window. It
            // also means that the window must be shown before the queued call runs, or nothing is
            // clicked.
            if (!window.isVisible()) {
                return;
            }
            // findChild matches every name when given none.
            auto* button = name.isEmpty() ? nullptr : window.findChild<QAbstractButton*>(name);
            if (button != nullptr) {
                button->click();
            }
        }
    });
}

} // namespace quibel::qt
