#pragma once

#include <QApplication>

#include <memory>

namespace quibel::qt {

// The application on the environment's display. Where Qt cannot open one it would abort with a
// page of advice; this ends the program with one line on stderr and status 1 instead. Qt's other
// messages while it opens the display are shown after it as always.
std::unique_ptr<QApplication> application_on_display(int& argc, char** argv);

} // namespace quibel::qt
