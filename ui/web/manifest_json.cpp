// Writes the page's web app manifest from the window's looks: the window's caption names the
// app, the title panel's caption is its short name, the title panel's colour its theme and the
// window's face the splash screen's background; the icons are the SVG and a PNG of each size
// given. Run under Node at build time:
//   manifest_json OUTPUT SIZE...
#include "css.hpp"
#include "json_text.hpp"

#include <quibel/layout.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace quibel;
using web::quoted;

// A manifest takes no system colours: a role becomes what Chromium paints it in a light theme.
layout::Rgb rgb_of(const layout::Paint& paint) {
    if (const auto* rgb = std::get_if<layout::Rgb>(&paint)) {
        return *rgb;
    }
    switch (std::get<layout::SystemColour>(paint)) {
    case layout::SystemColour::button_face:
        return {239, 239, 239};
    case layout::SystemColour::active_border:
        return {118, 118, 118};
    case layout::SystemColour::window_text:
        return layout::black;
    case layout::SystemColour::window:
        break;
    }
    return layout::white;
}

std::string hex(const layout::Paint& paint) {
    return web::css_colour(rgb_of(paint));
}

const layout::ControlLook& title_panel() {
    const auto looks = layout::control_looks();
    return *std::find_if(looks.begin(), looks.end(), [](const layout::ControlLook& look) {
        return look.kind == layout::ControlKind::title_panel;
    });
}

std::string icons(const std::span<char*> sizes) {
    std::string json =
        "    { \"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\" }";
    for (const std::string_view size : sizes) {
        json += ",\n    { \"src\": \"icon-" + std::string(size) + ".png\", \"sizes\": \"" +
                std::string(size) + "x" + std::string(size) + "\", \"type\": \"image/png\" }";
    }
    return json + "\n";
}

std::string manifest(const std::span<char*> sizes) {
    const layout::WindowLook& window = layout::window_look();
    const layout::ControlLook& title = title_panel();
    return "{\n"
           "  \"name\": " +
           quoted(window.caption) +
           ",\n"
           "  \"short_name\": " +
           quoted(layout::caption_of(title)) +
           ",\n"
           "  \"lang\": \"de\",\n"
           "  \"start_url\": \"./\",\n"
           "  \"scope\": \"./\",\n"
           "  \"display\": \"standalone\",\n"
           "  \"theme_color\": \"" +
           hex(title.colours.background.value_or(window.background)) +
           "\",\n"
           "  \"background_color\": \"" +
           hex(window.background) +
           "\",\n"
           "  \"icons\": [\n" +
           icons(sizes) +
           "  ]\n"
           "}\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: manifest_json OUTPUT SIZE...\n", stderr);
        return 2;
    }
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    std::ofstream out(argv[1], std::ios::binary);
    out << manifest(arguments.subspan(2));
    return out ? 0 : 1;
}
