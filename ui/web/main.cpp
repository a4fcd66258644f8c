#include "tf_quibel.hpp"

#include <quibel/system_currency.hpp>

int main() {
    // Lives until the page goes: the runtime keeps running after main returns, for the clicks.
    static quibel::web::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{});
}
