#include "css.hpp"

#include <cstddef>
#include <string_view>
#include <variant>

namespace quibel::web {
namespace {

using layout::Face;
using layout::SystemColour;

std::string_view system_colour_name(SystemColour colour) {
    switch (colour) {
    case SystemColour::button_face:
        return "ButtonFace";
    case SystemColour::active_border:
        // CSS's ActiveBorder is ButtonBorder, black in Chromium: the grey between face and text
        // that a desktop theme gives the border, from the theme's own colours.
        return "color-mix(in srgb,ButtonFace 70%,ButtonText)";
    case SystemColour::window_text:
        return "WindowText";
    case SystemColour::window:
        break;
    }
    return "Window";
}

// The last resort where none of the named faces is installed.
std::string_view generic_family(Face face) {
    switch (face) {
    case Face::times:
        return "serif";
    case Face::lucida:
        return "monospace";
    case Face::window:
        break;
    }
    return "sans-serif";
}

} // namespace

std::string css_colour(const layout::Paint& paint) {
    if (const auto* system = std::get_if<SystemColour>(&paint)) {
        return std::string(system_colour_name(*system));
    }
    // By hand, not printf: the page would carry all of printf for these six digits.
    const auto& rgb = std::get<layout::Rgb>(paint);
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex = "#";
    for (const std::size_t channel : {rgb.red, rgb.green, rgb.blue}) {
        hex += digits[channel / 16];
        hex += digits[channel % 16];
    }
    return hex;
}

std::string css_font(const layout::FontLook& font) {
    std::string css = font.bold ? "bold " : "";
    css += std::to_string(font.pixel_size) + "px ";
    for (const std::string_view family : layout::families(font.face)) {
        css.append("\"").append(family).append("\",");
    }
    css += generic_family(font.face);
    return css;
}

} // namespace quibel::web
