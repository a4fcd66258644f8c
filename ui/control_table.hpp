#pragma once

#include <quibel/front_panel.hpp>

#include <QColor>
#include <QRect>

#include <array>
#include <optional>
#include <string_view>
#include <variant>

namespace quibel::ui {

enum class Kind { label, title_panel, text_field, button };

// The faces the window asks for; fonts.cpp turns them into families with fallbacks.
enum class Face { window, times, lucida };

struct FontLook {
    Face face = Face::window;
    int pixel_size = 13;
    bool bold = false;
    // Shows amounts in the user's currency format, whose symbol (₹, ￥, ...) may be missing from
    // the face: such a font keeps Qt's fallback faces.
    bool regional_text = false;
    friend bool operator==(const FontLook&, const FontLook&) = default;
};

inline constexpr FontLook window_font{}; // the window's default font: its controls inherit it

// Colours a control paints with; an empty role keeps the inherited palette.
struct ColourLook {
    std::optional<QColor> text;
    std::optional<QColor> background;
};

// A control of the window's own: the core never touches it.
struct OwnControl {
    std::string_view name;
    std::string_view caption; // UTF-8
};

struct ControlLook {
    std::variant<Control, OwnControl> identity;
    Kind kind;
    QRect geometry; // client pixels at 96 dpi
    FontLook font;
    ColourLook colours;
    std::optional<int> tab_order;
    std::string_view accessible_name; // empty: the caption names it
};

inline constexpr int client_width = 487;
inline constexpr int client_height = 312;
inline constexpr int window_left = 199;
inline constexpr int window_top = 99;

// Every control of the window, in creation order.
const std::array<ControlLook, 26>& control_looks();

std::string_view name_of(const ControlLook&);
std::string_view caption_of(const ControlLook&); // start text or own caption, UTF-8

} // namespace quibel::ui
