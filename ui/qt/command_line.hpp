#pragma once

#include <QString>
#include <QStringList>

#include <variant>

class QWidget;

namespace quibel::qt {

// What the command line asks of the windows.
struct StartOptions {
    bool rechenweg = false;
    QStringList klicks; // button names, in the order they are clicked
};

// A command line that ends the program before any window: --help, --version or a fault.
struct EarlyExit {
    int status;      // 0 after --help and --version, 2 for a faulty command line
    QString message; // for stdout with status 0, else for stderr
};

// Reads the program's arguments, its own name first. Needs neither a display nor an application
// object, so --help and faults answer anywhere.
std::variant<StartOptions, EarlyExit> read_command_line(const QStringList& arguments);

// Clicks the named buttons of the window one after another once the event loop runs, as a user
// would: a button disabled at that moment ignores its click, a name that is no button of the window
// is skipped, and nothing more is clicked once the window has closed ("Beenden").
void click_at_start(QWidget& window, const QStringList& names);

} // namespace quibel::qt
