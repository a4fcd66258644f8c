#pragma once

#include <QWidget>

// The yardstick of the window's start-up: the same 26 standard controls at the same places,
// with the toolkit's default fonts and colours and no machine behind them.
class ReferenceWindow : public QWidget {
public:
    ReferenceWindow();
};
