/*
 * Shows one window and returns the event loop's exit code.
 */
#include "tf_quibel.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quibel::qt::TF_Quibel F_Quibel;
    F_Quibel.show();
    return QApplication::exec();
}
