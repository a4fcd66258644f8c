#pragma once

#include "tf_quibel.hpp"

#include <quibel/currency.hpp>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

// A fresh window per test, shown so that focus and painting behave as on a screen.
class WindowFixture {
public:
    WindowFixture()
        : window_(std::make_unique<quibel::qt::TF_Quibel>(quibel::CurrencyFormat::german)) {
        window_->show();
        window_->activateWindow();
    }

    quibel::qt::TF_Quibel& window() { return *window_; }

    template <class W = QWidget>
    W* find(const QString& name) {
        auto* widget = window_->findChild<W*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }

    QPushButton* button(const QString& name) { return find<QPushButton>(name); }
    QLineEdit* field(const QString& name) { return find<QLineEdit>(name); }
    QString text(const QString& name) { return field(name)->text(); }

    // Clicks with the mouse, as a user would; a disabled button swallows the click.
    void click(const QStringList& buttons) {
        for (const QString& name : buttons) {
            QTest::mouseClick(button(name), Qt::LeftButton);
        }
    }

    QStringList counts() { return {text("e_1"), text("e_50"), text("e_20"), text("e_10")}; }

    QColor base(const QString& name) { return field(name)->palette().color(QPalette::Base); }
    QColor window_colour() { return window_->palette().color(QPalette::Base); }

private:
    std::unique_ptr<quibel::qt::TF_Quibel> window_;
};

// The sequences that lead to each state a user can see.
inline QStringList zone_b_sale() {
    return {"b_B", "b_2", "b_1", "b_50"};
}
inline QStringList out_of_service() {
    QStringList clicks;
    for (int ticket = 0; ticket < 19; ++ticket) {
        clicks << "b_A"
               << "b_2";
    }
    return clicks;
}
