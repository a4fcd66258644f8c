/*
 * Describes one window and its 26 controls in tables built at compile time, and answers questions
 * about them for whoever draws the window. A row is identified either by a machine Control or by
 * an OwnControl that carries its own name and caption, so the lookups branch on that variant
 * first. The way from a Control to its row goes through machine_rows, an index derived from the
 * looks table, while a name is searched for row by row. Nothing here changes at run time, so calls
 * may come in whatever order.
 */
#include <quibel/layout.hpp>

#include <algorithm>
#include <array>
#include <cstddef>

namespace quibel::layout {
namespace {

constexpr FontLook field_font{Face::times, 19, false, true};

constexpr ColourLook inherited{};
// The pair is text colour, then background. std::nullopt leaves that half unset, as
// on_active_border does for the text and black_text for the background.
constexpr ColourLook white_on_navy{white, navy};
constexpr ColourLook on_active_border{std::nullopt, SystemColour::active_border};
constexpr ColourLook black_text{black, std::nullopt};

using C = Control;
using K = ControlKind;

// The client size bounds the table below: the lowest edge there is b_ende's, 264 + 33 = 297 of
// 312. The title panel takes its width from client_width, so it follows a change here, while the
// other rectangles have to be moved by hand.
constexpr WindowLook window{
    .caption = "Verkehrsverbund Quelde/Varn",
    .left = 199,
    .top = 99,
    .client_width = 487,
    .client_height = 312,
    .background = SystemColour::button_face,
    .font = window_font,
    .text = SystemColour::window_text,
};

// clang-format off
constexpr auto looks = std::to_array<ControlLook>({
    // identity                              kind            left, top, w, h       font                     colours           tab  accessible name  fixed
    {OwnControl{"Label1", "Tarifzonen:"},    K::label,       {40, 128, 103, 24},  {Face::times, 21, true}, white_on_navy,    {},  {},              false},
    {OwnControl{"Label2", "Münzeinwurf:"},   K::label,       {272, 64, 119, 23},  {Face::times, 21},       white_on_navy,    {},  {},              false},
    {OwnControl{"Label3", "1 €"},            K::label,       {276, 280, 40, 16},  window_font,             on_active_border, {},  {},              true},
    {OwnControl{"Label4", "0,50 €"},         K::label,       {318, 280, 40, 16},  window_font,             on_active_border, {},  {},              true},
    {OwnControl{"Label5", "0,20 €"},         K::label,       {360, 280, 40, 16},  window_font,             on_active_border, {},  {},              true},
    {OwnControl{"Label6", "0,10 €"},         K::label,       {402, 280, 40, 16},  window_font,             on_active_border, {},  {},              true},
    {C::e_anzeige,                           K::text_field,  {40, 64, 193, 29},   field_font,              black_text,       0,   "Anzeige",       false},
    {C::b_A,                                 K::button,      {40, 160, 33, 33},   window_font,             inherited,        1,   {},              false},
    {C::b_B,                                 K::button,      {80, 160, 33, 33},   window_font,             inherited,        2,   {},              false},
    {C::b_C,                                 K::button,      {120, 160, 33, 33},  window_font,             inherited,        3,   {},              false},
    {C::b_2,                                 K::button,      {272, 96, 41, 25},   window_font,             inherited,        4,   {},              false},
    {C::b_1,                                 K::button,      {328, 96, 41, 25},   window_font,             inherited,        5,   {},              false},
    {C::b_50,                                K::button,      {384, 96, 57, 25},   window_font,             inherited,        6,   {},              false},
    {C::b_20,                                K::button,      {272, 128, 73, 25},  window_font,             inherited,        7,   {},              false},
    {C::b_10,                                K::button,      {368, 128, 73, 25},  window_font,             inherited,        8,   {},              false},
    {C::b_back,                              K::button,      {272, 160, 169, 33}, window_font,             inherited,        9,   {},              false},
    {C::b_D,                                 K::button,      {160, 160, 33, 33},  window_font,             inherited,        10,  {},              false},
    {C::b_E,                                 K::button,      {200, 160, 33, 33},  window_font,             inherited,        11,  {},              false},
    {C::b_ende,                              K::button,      {40, 264, 193, 33},  window_font,             inherited,        12,  {},              false},
    {C::e_ausgabe,                           K::text_field,  {40, 208, 193, 29},  field_font,              black_text,       13,  "Ausgabefach",   false},
    {OwnControl{"Fahrkartenautomat", "Fahrkartenautomat"},
                                             K::title_panel, {0, 0, window.client_width, 41}, {Face::lucida, 27}, white_on_navy, 14, {},        false},
    {C::e_wechsel,                           K::text_field,  {272, 208, 169, 29}, field_font,              black_text,       15,  "Wechselgeld",   false},
    {C::e_1,                                 K::text_field,  {280, 248, 33, 24},  window_font,             inherited,        16,  "Anzahl 1 €",    false},
    {C::e_50,                                K::text_field,  {320, 248, 33, 24},  window_font,             inherited,        17,  "Anzahl 0,50 €", false},
    {C::e_20,                                K::text_field,  {360, 248, 33, 24},  window_font,             inherited,        18,  "Anzahl 0,20 €", false},
    {C::e_10,                                K::text_field,  {400, 248, 33, 24},  window_font,             inherited,        19,  "Anzahl 0,10 €", false},
});
// clang-format on

// Where each machine control sits in the table, indexed by the control.
constexpr auto machine_rows = [] {
    // Starts zeroed, so a control without a row would silently point at row 0, which is Label1,
    // and of two rows for one control the later would win. The static_assert below rules out both.
    // With the present table e_anzeige maps to row 6. The control's numeric value is the index, so
    // a value beyond the array stops the build, as this runs in constant evaluation.
    std::array<std::size_t, all_controls.size()> rows{};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (const auto* control = std::get_if<Control>(&looks[i].identity)) {
            rows[static_cast<std::size_t>(*control)] = i;
        }
    }
    return rows;
}();

// Counts the rows of each control, passing over the OwnControl rows, which have no Control to
// compare. Both a missing row and a duplicate give false.
constexpr bool every_control_has_one_look() {
    for (const Control control : all_controls) {
        // Iterators rather than ranges: libc++ 13 has no std::ranges::count_if.
        const auto count =
            std::count_if(looks.begin(), looks.end(), [control](const ControlLook& look) {
                const auto* c = std::get_if<Control>(&look.identity);
                return c != nullptr && *c == control;
            });
        if (count != 1) {
            return false;
        }
    }
    return true;
}
// Adding a Control without a row, or with two, fails the build here instead of showing a wrong
// look at run time.
static_assert(every_control_has_one_look());

// Each list is in order of preference, and the first name is the one tried first. The arrays have
// static storage, so the spans that families() returns stay valid.
constexpr std::array<std::string_view, 2> sans{"Arial", "Liberation Sans"};
constexpr std::array<std::string_view, 2> serif{"Times New Roman", "Liberation Serif"};
// No free face stands in for Lucida Console: a monospace one keeps the title fixed-pitch.
constexpr std::array<std::string_view, 2> mono{"Lucida Console", "DejaVu Sans Mono"};

} // namespace

const WindowLook& window_look() {
    return window;
}

// The position in this span is the row number that both row_of overloads return, so reordering the
// table changes those numbers for callers too.
std::span<const ControlLook> control_looks() {
    return looks;
}

// The view points at text owned elsewhere and is not a copy. After the first test the identity has
// to be an OwnControl; with a third alternative in the variant, std::get would throw
// std::bad_variant_access.
std::string_view name_of(const ControlLook& look) {
    if (const auto* control = std::get_if<Control>(&look.identity)) {
        return control_name(*control);
    }
    return std::get<OwnControl>(look.identity).name;
}

// For a machine control this is its start text, not what it shows later; the table holds no
// caption for those rows.
std::string_view caption_of(const ControlLook& look) {
    if (const auto* control = std::get_if<Control>(&look.identity)) {
        return start_text(*control);
    }
    return std::get<OwnControl>(look.identity).caption;
}

// Both tests are needed: the labels have no tab_order at all, whereas the title panel holds place
// 14 in the chain and still must not stop the Tab key.
bool is_tab_stop(const ControlLook& look) {
    return look.tab_order.has_value() && look.kind != ControlKind::title_panel;
}

// Only machine controls can start disabled. The labels and the title panel have no Control to ask
// about and count as enabled.
bool starts_enabled(const ControlLook& look) {
    const auto* control = std::get_if<Control>(&look.identity);
    return control == nullptr || start_enabled(*control);
}

// A value outside the enumeration, which a cast can produce, gets the row of the control numbered
// 0, so the result is a valid index into looks in every case.
std::size_t row_of(Control control) {
    const auto index = static_cast<std::size_t>(control);
    return index < machine_rows.size() ? machine_rows[index] : machine_rows.front();
}

const ControlLook& look_of(Control control) {
    return looks[row_of(control)];
}

// Compares the full name, case included: "Label1" gives row 0 and "label1" gives std::nullopt. The
// first match wins, so a second row with the same name could not be reached this way.
std::optional<std::size_t> row_of(std::string_view name) {
    for (std::size_t row = 0; row < looks.size(); ++row) {
        if (name_of(looks[row]) == name) {
            return row;
        }
    }
    return std::nullopt;
}

// Face::window leaves the switch by break and shares the final return with values outside the
// enumeration, so the result is never empty.
std::span<const std::string_view> families(Face face) {
    switch (face) {
    case Face::times:
        return serif;
    case Face::lucida:
        return mono;
    case Face::window:
        break;
    }
    return sans;
}

// Red and yellow are fixed colours, but Colour::window stays a system role, which lets the front
// end resolve it from the user's palette when it paints.
Paint paint_of(Colour colour) {
    switch (colour) {
    case Colour::red:
        return red;
    case Colour::yellow:
        return yellow;
    case Colour::window:
        break;
    }
    return SystemColour::window;
}

} // namespace quibel::layout
