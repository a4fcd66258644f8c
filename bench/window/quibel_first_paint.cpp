/*
 * Runs the Qt window with system-formatted amounts until its first paint has been timed.
 */
#include "first_paint.hpp"
#include "tf_quibel.hpp"

#include <quibel/system_currency.hpp>

int main(int argc, char** argv) {
    return show_until_first_paint<quibel::qt::TF_Quibel>(argc, argv,
                                                         quibel::SystemCurrencyFormat{});
}
