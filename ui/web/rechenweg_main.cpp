#include "rechenweg_view.hpp"
#include "tf_quibel.hpp"

#include <quibel/system_currency.hpp>

int main() {
    // Both live until the page goes: the runtime keeps running after main returns. The view
    // starts the run afresh from the page's address, with its trail.
    static quibel::web::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{});
    static quibel::web::RechenwegView view(F_Quibel);
    view.open_address();
}
