/*
 * Supplies one table with the identity, place, font, colours and tab position of the window's
 * controls, and two lookups that turn a row into its name and its start caption. A row's identity
 * is either a Control value, whose name and start text come from the core, or an OwnControl that
 * carries both itself. The lookups branch on that choice, so the table repeats none of the core's
 * texts. The table is constant and shared by all callers.
 */
#include "control_table.hpp"

namespace quibel::ui {
namespace {

const QColor navy{0, 0, 128};
const QColor white{255, 255, 255};
const QColor black{0, 0, 0};
// The classic face of the active window border; no platform here has such a role.
const QColor active_border{180, 180, 180};

// The last flag marks regional text, which makes font_for leave font merging on, so a currency
// sign missing from the face can still be drawn. The count fields use window_font, which has
// merging off.
constexpr FontLook field_font{Face::times, 19, false, true};

// Both roles are empty, so the control keeps the whole inherited palette.
const ColourLook inherited{};
const ColourLook white_on_navy{white, navy};
// Only the background is set; the text colour stays inherited. black_text is the reverse case.
const ColourLook on_active_border{std::nullopt, active_border};
const ColourLook black_text{black, std::nullopt};

using C = Control;

} // namespace

// Row order is creation order, and the tab numbers 0 to 19 rise with it, each used once; the six
// labels have none. A missing row would still compile: the array's tail would be
// value-initialised, with the Control of value 0 as identity. Edges line up by arithmetic: b_E
// ends at 200 + 33 = 233, as e_anzeige does at 40 + 193. The static array outlives the call, so
// callers may keep references to its rows.
const std::array<ControlLook, 26>& control_looks() {
    using K = Kind;
    // clang-format off
    static const std::array<ControlLook, 26> looks{{
        // identity                              kind            left, top, w, h       font                     colours           tab  accessible name
        {OwnControl{"Label1", "Tarifzonen:"},    K::label,       {40, 128, 103, 24},  {Face::times, 21, true}, white_on_navy,    {},  {}},
        {OwnControl{"Label2", "Münzeinwurf:"},   K::label,       {272, 64, 119, 23},  {Face::times, 21},       white_on_navy,    {},  {}},
        {OwnControl{"Label3", "1 €"},            K::label,       {276, 280, 40, 16},  window_font,             on_active_border, {},  {}},
        {OwnControl{"Label4", "0,50 €"},         K::label,       {318, 280, 40, 16},  window_font,             on_active_border, {},  {}},
        {OwnControl{"Label5", "0,20 €"},         K::label,       {360, 280, 40, 16},  window_font,             on_active_border, {},  {}},
        {OwnControl{"Label6", "0,10 €"},         K::label,       {402, 280, 40, 16},  window_font,             on_active_border, {},  {}},
        {C::e_anzeige,                           K::text_field,  {40, 64, 193, 29},   field_font,              black_text,       0,   "Anzeige"},
        {C::b_A,                                 K::button,      {40, 160, 33, 33},   window_font,             inherited,        1,   {}},
        {C::b_B,                                 K::button,      {80, 160, 33, 33},   window_font,             inherited,        2,   {}},
        {C::b_C,                                 K::button,      {120, 160, 33, 33},  window_font,             inherited,        3,   {}},
        {C::b_2,                                 K::button,      {272, 96, 41, 25},   window_font,             inherited,        4,   {}},
        {C::b_1,                                 K::button,      {328, 96, 41, 25},   window_font,             inherited,        5,   {}},
        {C::b_50,                                K::button,      {384, 96, 57, 25},   window_font,             inherited,        6,   {}},
        {C::b_20,                                K::button,      {272, 128, 73, 25},  window_font,             inherited,        7,   {}},
        {C::b_10,                                K::button,      {368, 128, 73, 25},  window_font,             inherited,        8,   {}},
        {C::b_back,                              K::button,      {272, 160, 169, 33}, window_font,             inherited,        9,   {}},
        {C::b_D,                                 K::button,      {160, 160, 33, 33},  window_font,             inherited,        10,  {}},
        {C::b_E,                                 K::button,      {200, 160, 33, 33},  window_font,             inherited,        11,  {}},
        {C::b_ende,                              K::button,      {40, 264, 193, 33},  window_font,             inherited,        12,  {}},
        {C::e_ausgabe,                           K::text_field,  {40, 208, 193, 29},  field_font,              black_text,       13,  "Ausgabefach"},
        {OwnControl{"Fahrkartenautomat", "Fahrkartenautomat"},
                                                 K::title_panel, {0, 0, client_width, 41}, {Face::lucida, 27}, white_on_navy,    14,  {}},
        {C::e_wechsel,                           K::text_field,  {272, 208, 169, 29}, field_font,              black_text,       15,  "Wechselgeld"},
        {C::e_1,                                 K::text_field,  {280, 248, 33, 24},  window_font,             inherited,        16,  "Anzahl 1 €"},
        {C::e_50,                                K::text_field,  {320, 248, 33, 24},  window_font,             inherited,        17,  "Anzahl 0,50 €"},
        {C::e_20,                                K::text_field,  {360, 248, 33, 24},  window_font,             inherited,        18,  "Anzahl 0,20 €"},
        {C::e_10,                                K::text_field,  {400, 248, 33, 24},  window_font,             inherited,        19,  "Anzahl 0,10 €"},
    }};
    // clang-format on
    return looks;
}

std::string_view name_of(const ControlLook& look) {
    // get_if gives null for an OwnControl instead of throwing, which leads to the second return:
    // b_A gets its name from control_name, Label1 from its own row.
    if (const auto* control = std::get_if<Control>(&look.identity)) {
        return control_name(*control);
    }
    return std::get<OwnControl>(look.identity).name;
}

// For a Control this is the text at start, not what the control shows later. Label1 yields
// "Tarifzonen:" from its row.
std::string_view caption_of(const ControlLook& look) {
    if (const auto* control = std::get_if<Control>(&look.identity)) {
        return start_text(*control);
    }
    return std::get<OwnControl>(look.identity).caption;
}

} // namespace quibel::ui
