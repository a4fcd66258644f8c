/*
 * Creates the application while a temporary message handler is installed. A fatal message in that
 * time ends the process with one line about the display settings; the others are stored and
 * replayed through the previous handler once the application exists.
 */
#include "display.hpp"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quibel::qt {

namespace {

struct HeldMessage {
    QtMsgType type;
    // A copy of its own, as the context's pointer need not outlive the handler call.
    QByteArray category;
    QString text;
};

// Qt hands its messages to a plain function: they wait here until the display is open.
std::vector<HeldMessage>& held_messages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

// Names just the variables that are set and not empty, for example "(DISPLAY=:1)".
QString no_display() {
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            settings << QStringLiteral("%1=%2").arg(QLatin1String(name),
                                                    qEnvironmentVariable(name));
        }
    }
    if (settings.isEmpty()) {
        return QStringLiteral(
            "quibel: keine Anzeige: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt");
    }
    return QStringLiteral("quibel: keine Anzeige erreichbar (%1)")
        .arg(settings.join(QStringLiteral(", ")));
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's only fatal message while it opens the display: no platform could be started.
        std::fprintf(stderr, "%s\n", no_display().toUtf8().constData());
        std::_Exit(1);
    }
    held_messages().push_back({type, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> application_on_display(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(hold);
    auto application = std::make_unique<QApplication>(argc, argv);
    // The previous handler must be back before the replay, or hold() would append to the list
    // being walked.
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held_messages()) {
        // The source file, line and function were not kept, so they are passed on as empty.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held_messages().clear();
    return application;
}

} // namespace quibel::qt
