/*
 * Gives the currency tests a check that decodes each UTF-8 sequence and compares the code point
 * with the range its length allows.
 */
#pragma once

#include <cstddef>
#include <string_view>

// Strict UTF-8: no overlong forms, surrogates or code points beyond U+10FFFF.
inline bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        // Zero marks a byte that cannot lead; the sum catches a sequence cut off by the end.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 0x2) {
                return false;
            }
            c = c << 6 | (next & 0x3F);
        }
        // Indexed by length: C0 80 decodes to 0, below 0x80, and is refused as overlong.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}
