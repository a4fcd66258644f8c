#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quibel {

// The controls the machine drives, in the window's creation order.
enum class Control {
    e_anzeige,
    e_ausgabe,
    e_wechsel,
    e_1,
    e_50,
    e_20,
    e_10,
    b_A,
    b_B,
    b_C,
    b_D,
    b_E,
    b_2,
    b_1,
    b_50,
    b_20,
    b_10,
    b_back,
    b_ende,
};

inline constexpr std::array all_controls{
    Control::e_anzeige, Control::e_ausgabe, Control::e_wechsel, Control::e_1,    Control::e_50,
    Control::e_20,      Control::e_10,      Control::b_A,       Control::b_B,    Control::b_C,
    Control::b_D,       Control::b_E,       Control::b_2,       Control::b_1,    Control::b_50,
    Control::b_20,      Control::b_10,      Control::b_back,    Control::b_ende,
};

enum class Colour { window, red, yellow };

std::string_view control_name(Control); // "e_anzeige", "b_A", ...: the window's objectName
std::optional<Control> control_named(std::string_view name); // none for a name no control has
std::string_view start_text(Control); // a field's start text, a button's caption (UTF-8)
bool start_enabled(Control);          // false for the count fields, the coin buttons and b_back

// What the machine may do to the window; it never reads a control back. A panel takes each call
// for any control (a text for a button is its caption); the machine itself sends
// - set_text to the fields: e_anzeige, e_ausgabe, e_wechsel and the count fields e_1, e_50, e_20,
//   e_10 (back to their start texts at a zone choice); never to a button, whose caption stays
//   its start text;
// - set_colour to e_ausgabe (window or red) and e_wechsel (window or yellow) only;
// - set_enabled to the zone buttons b_A to b_E, the coin buttons b_2 to b_10 and b_back; never to
//   a field or b_ende, which keep their start flags.
class FrontPanel {
public:
    virtual ~FrontPanel() = default;
    virtual void set_text(Control, std::string_view utf8) = 0;
    virtual void set_colour(Control, Colour) = 0;
    virtual void set_enabled(Control, bool) = 0;

protected:
    FrontPanel() = default;
    FrontPanel(const FrontPanel&) = default;
    FrontPanel& operator=(const FrontPanel&) = default;
};

} // namespace quibel
