#include "command_line.hpp"
#include "display.hpp"
#include "rechenweg_program.hpp"
#include "tf_quibel.hpp"

#include <quibel/system_currency.hpp>

#include <QApplication>

#include <cstdio>
#include <variant>

namespace {

// The machine's window as always, and the Rechenweg beside it following the same machine.
int run_with_rechenweg(const QStringList& klicks) {
    quibel::qt::RechenwegProgram program(quibel::SystemCurrencyFormat{});
    program.start(klicks);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const auto command = quibel::qt::read_command_line(arguments);
    if (const auto* early = std::get_if<quibel::qt::EarlyExit>(&command)) {
        std::fputs(early->message.toUtf8().constData(), early->status == 0 ? stdout : stderr);
        return early->status;
    }
    const auto& options = std::get<quibel::qt::StartOptions>(command);
    // The options are the program's own: Qt is given only its name.
    int qt_argc = 1;
    const auto application = quibel::qt::application_on_display(qt_argc, argv);
    if (options.rechenweg) {
        return run_with_rechenweg(options.klicks);
    }
    quibel::qt::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{});
    F_Quibel.show();
    quibel::qt::click_at_start(F_Quibel, options.klicks);
    return QApplication::exec();
}
