#include "rechenweg_fixture.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstring>

// "Kopieren" on a real X server: the text another program pastes is the table's text. Run with
// QT_QPA_PLATFORM=xcb on a private Xvfb; started with --print-clipboard the program is that other
// program and prints the clipboard.
class RechenwegClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void kopieren_gives_the_table_text_data() { add_cases(); }
    void kopieren_gives_the_table_text();
};

void RechenwegClipboardTest::kopieren_gives_the_table_text() {
    QFETCH(QStringList, clicks);
    RechenwegFixture f;
    for (const QString& button : clicks) {
        f.click(button);
    }
    QTest::mouseClick(f.kopieren(), Qt::LeftButton);

    QProcess reader;
    reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-clipboard")});
    // The event loop runs while the reader waits: this process answers its request for the text.
    QTRY_VERIFY_WITH_TIMEOUT(reader.state() == QProcess::NotRunning, 20'000);
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), f.table_text());
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print-clipboard") == 0) {
        QApplication app(argc, argv);
        const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
        std::fwrite(text.data(), 1, static_cast<std::size_t>(text.size()), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    RechenwegClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "rechenweg_clipboard_test.moc"
