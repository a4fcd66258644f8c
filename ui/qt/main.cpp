#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/system_currency.hpp>

#include <QApplication>

namespace {

// The machine's window as always, and the Rechenweg beside it following the same machine.
int run_with_rechenweg() {
    quibel::rechenweg::Trail trail;
    quibel::qt::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{}, nullptr, &trail);
    F_Quibel.show();
    quibel::qt::RechenwegWindow rechenweg(trail);
    rechenweg.place_beside(F_Quibel);
    rechenweg.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (QApplication::arguments().contains(QStringLiteral("--rechenweg"))) {
        return run_with_rechenweg();
    }
    quibel::qt::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{});
    F_Quibel.show();
    return QApplication::exec();
}
