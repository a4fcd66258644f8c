/*
 * Turns a colour's written form into a COLORREF, by GetSysColor for four names and from
 * hexadecimal digits for the rest.
 */
#include "window_fixture.hpp"

#include <array>
#include <string>
#include <utility>

namespace quibel::win32::testing {

COLORREF expected_colour(std::string_view colour) {
    constexpr std::array<std::pair<std::string_view, int>, 4> system{{
        {"ButtonFace", COLOR_BTNFACE},
        {"ActiveBorder", COLOR_ACTIVEBORDER},
        {"Window", COLOR_WINDOW},
        {"WindowText", COLOR_WINDOWTEXT},
    }};
    for (const auto& [name, index] : system) {
        if (colour == name) {
            return GetSysColor(index);
        }
    }
    // The first character is skipped unread: #FF8000 gives red 0xFF, green 0x80, blue 0.
    const unsigned long rgb = std::stoul(std::string(colour.substr(1)), nullptr, 16);
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

} // namespace quibel::win32::testing
