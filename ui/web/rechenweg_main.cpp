#include "fehlerkarte_view.hpp"
#include "rechenweg_view.hpp"
#include "tf_quibel.hpp"

#include <quibel/system_currency.hpp>

int main() {
    // They live until the page goes: the runtime keeps running after main returns. The view
    // starts the run afresh from the page's address, with its trail; the Fehlerkarte counts
    // apart from any run.
    static quibel::web::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{});
    static quibel::web::RechenwegView view(F_Quibel);
    static quibel::web::FehlerkarteView fehlerkarte;
    view.open_address();
}
