#include "colours.hpp"

#include <variant>

namespace quibel::qt {

QColor colour_of(const layout::Paint& paint, const QPalette& palette) {
    if (const auto* rgb = std::get_if<layout::Rgb>(&paint)) {
        return {rgb->red, rgb->green, rgb->blue};
    }
    switch (std::get<layout::SystemColour>(paint)) {
    case layout::SystemColour::button_face:
        return palette.color(QPalette::Window);
    case layout::SystemColour::active_border:
        // The classic face of the active window border; Qt has no such role.
        return {180, 180, 180};
    case layout::SystemColour::window:
        return palette.color(QPalette::Base);
    case layout::SystemColour::window_text:
        return palette.color(QPalette::WindowText);
    }
    return {};
}

} // namespace quibel::qt
