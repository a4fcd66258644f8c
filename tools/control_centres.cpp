// Prints the window's client size at 96 dpi as "window width height", then each control of the
// layout table as "name x y", its centre in client pixels at 96 dpi, so that scripts that click
// the real window take its size and places from the table.
#include <quibel/layout.hpp>

#include <iostream>

int main() {
    const quibel::layout::WindowLook& window = quibel::layout::window_look();
    std::cout << "window " << window.client_width << ' ' << window.client_height << '\n';
    for (const quibel::layout::ControlLook& look : quibel::layout::control_looks()) {
        const quibel::layout::Rect& r = look.rect;
        std::cout << quibel::layout::name_of(look) << ' ' << r.left + r.width / 2 << ' '
                  << r.top + r.height / 2 << '\n';
    }
}
