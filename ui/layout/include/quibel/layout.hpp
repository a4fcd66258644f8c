#pragma once

// The window's looks, toolkit-free: every front end (Qt, Win32, the DOM) builds the same 26
// controls from this one table and adds nothing but its toolkit's calls.

#include <quibel/front_panel.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace quibel::layout {

enum class ControlKind { label, title_panel, text_field, button };

// The faces the window asks for, by their Windows names; families() adds the metric-compatible
// stand-ins that free systems ship.
enum class Face { window, times, lucida };

struct FontLook {
    Face face = Face::window;
    int pixel_size = 13; // character height at 96 dpi
    bool bold = false;
    // Shows amounts in the user's currency format, whose symbol (₹, ￥, ...) may be missing from
    // the face: such a font keeps the toolkit's fallback faces.
    bool regional_text = false;
    friend constexpr bool operator==(const FontLook&, const FontLook&) = default;
};

inline constexpr FontLook window_font{}; // the window's default font: its controls inherit it

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The platform's own colours, as the user's theme sets them.
enum class SystemColour { button_face, active_border, window, window_text };

using Paint = std::variant<Rgb, SystemColour>;

inline constexpr Rgb navy{0, 0, 128};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb yellow{255, 255, 0};

// Colours a control paints with; an empty one is inherited from the window.
struct ColourLook {
    std::optional<Paint> text;
    std::optional<Paint> background;
};

// A control of the window's own: the machine never touches it.
struct OwnControl {
    std::string_view name;
    std::string_view caption; // UTF-8
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct ControlLook {
    std::variant<Control, OwnControl> identity;
    ControlKind kind;
    Rect rect; // client pixels at 96 dpi
    FontLook font;
    ColourLook colours;
    std::optional<int> tab_order;     // the title panel has one but is no tab stop
    std::string_view accessible_name; // empty: the caption names it
    bool fixed_size = false; // a label that keeps its size; the others grow to fit their caption
};

struct WindowLook {
    std::string_view caption;
    int left;
    int top;
    int client_width; // at 96 dpi; the outer size follows the platform's frame
    int client_height;
    Paint background;
    FontLook font;
    Paint text;
};

const WindowLook& window_look();

// Every control of the window, in creation order.
std::span<const ControlLook> control_looks();

std::string_view name_of(const ControlLook&);    // "Label1", "e_anzeige", ...
std::string_view caption_of(const ControlLook&); // start text or own caption, UTF-8
bool is_tab_stop(const ControlLook&);            // has a place in the tab order and takes focus
bool starts_enabled(const ControlLook&);         // the core's start flag; the window's own: true

// The row of a control the machine drives in control_looks() (every Control has one), and its
// look.
std::size_t row_of(Control);
const ControlLook& look_of(Control);

// The row of the control named `name` ("Label1", "b_A", ...); none for a name of no control.
std::optional<std::size_t> row_of(std::string_view name);

// The Windows face first, then metric-compatible faces a free system ships, most wanted first.
std::span<const std::string_view> families(Face);

// What a machine-written background colour paints with.
Paint paint_of(Colour);

} // namespace quibel::layout
