#include "sale_referee.hpp"

#include <cstddef>
#include <cstdint>

// Each input byte is one click: the byte, modulo the number of enabled buttons among
// clickable_buttons, picks one of them in that order; b_ende ends the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quibel::fuzz::SaleReferee referee;
    for (std::size_t i = 0; i < size; ++i) {
        const auto buttons = referee.enabled_buttons();
        const quibel::Control button = buttons[data[i] % buttons.size()];
        if (button == quibel::Control::b_ende) {
            break;
        }
        referee.click(button);
    }
    return 0;
}
