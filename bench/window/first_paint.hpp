#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <ctime>
#include <utility>

// Shows a window, lets its first frame be painted and flushed, prints the CLOCK_MONOTONIC time
// of that moment in nanoseconds and quits: the caller subtracts its own time of the start.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(this, &FirstPaint::done, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void done() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first_paint_ns %lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL +
                                                 static_cast<long long>(now.tv_nsec));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    bool seen_ = false;
};

template <class Window, class... Arguments>
int show_until_first_paint(int argc, char** argv, Arguments&&... arguments) {
    QApplication app(argc, argv);
    Window window(std::forward<Arguments>(arguments)...);
    FirstPaint first_paint;
    window.installEventFilter(&first_paint);
    window.show();
    return QApplication::exec();
}
