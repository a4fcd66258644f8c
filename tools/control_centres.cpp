// Prints each control of the layout table as "name x y", its centre in client pixels at 96 dpi,
// so scripts that click the real window take the places from the table.
#include <quibel/layout.hpp>

#include <iostream>

int main() {
    for (const quibel::layout::ControlLook& look : quibel::layout::control_looks()) {
        const quibel::layout::Rect& r = look.rect;
        std::cout << quibel::layout::name_of(look) << ' ' << r.left + r.width / 2 << ' '
                  << r.top + r.height / 2 << '\n';
    }
}
