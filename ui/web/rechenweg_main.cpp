#include "rechenweg_view.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/system_currency.hpp>

int main() {
    // All three live until the page goes: the runtime keeps running after main returns.
    static quibel::rechenweg::Trail trail;
    // The start reset is the trail's first click.
    static quibel::web::TF_Quibel F_Quibel(quibel::SystemCurrencyFormat{}, &trail);
    static quibel::web::RechenwegView view(trail);
    F_Quibel.on_click_handled([](quibel::Control button) { view.clicked(button); });
    view.replay_address();
}
