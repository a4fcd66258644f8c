#include "control_table.hpp"

namespace quibel::ui {
namespace {

const QColor navy{0, 0, 128};
const QColor white{255, 255, 255};
const QColor black{0, 0, 0};
// The classic face of the active window border; no platform here has such a role.
const QColor active_border{180, 180, 180};

constexpr FontLook field_font{Face::times, 19, false};

const ColourLook inherited{};
const ColourLook white_on_navy{white, navy};
const ColourLook on_active_border{std::nullopt, active_border};
const ColourLook black_text{black, std::nullopt};

using C = Control;

} // namespace

const std::array<ControlLook, 26>& control_looks() {
    static const std::array<ControlLook, 26> looks{{
        {OwnControl{"Label1", "Tarifzonen:"},
         Kind::label,
         {40, 128, 103, 24},
         {Face::times, 21, true},
         white_on_navy,
         {},
         {}},
        {OwnControl{"Label2", "Münzeinwurf:"},
         Kind::label,
         {272, 64, 119, 23},
         {Face::times, 21, false},
         white_on_navy,
         {},
         {}},
        {OwnControl{"Label3", "1 €"},
         Kind::label,
         {276, 280, 40, 16},
         window_font,
         on_active_border,
         {},
         {}},
        {OwnControl{"Label4", "0,50 €"},
         Kind::label,
         {318, 280, 40, 16},
         window_font,
         on_active_border,
         {},
         {}},
        {OwnControl{"Label5", "0,20 €"},
         Kind::label,
         {360, 280, 40, 16},
         window_font,
         on_active_border,
         {},
         {}},
        {OwnControl{"Label6", "0,10 €"},
         Kind::label,
         {402, 280, 40, 16},
         window_font,
         on_active_border,
         {},
         {}},
        {C::e_anzeige, Kind::text_field, {40, 64, 193, 29}, field_font, black_text, 0, "Anzeige"},
        {C::b_A, Kind::button, {40, 160, 33, 33}, window_font, inherited, 1, {}},
        {C::b_B, Kind::button, {80, 160, 33, 33}, window_font, inherited, 2, {}},
        {C::b_C, Kind::button, {120, 160, 33, 33}, window_font, inherited, 3, {}},
        {C::b_2, Kind::button, {272, 96, 41, 25}, window_font, inherited, 4, {}},
        {C::b_1, Kind::button, {328, 96, 41, 25}, window_font, inherited, 5, {}},
        {C::b_50, Kind::button, {384, 96, 57, 25}, window_font, inherited, 6, {}},
        {C::b_20, Kind::button, {272, 128, 73, 25}, window_font, inherited, 7, {}},
        {C::b_10, Kind::button, {368, 128, 73, 25}, window_font, inherited, 8, {}},
        {C::b_back, Kind::button, {272, 160, 169, 33}, window_font, inherited, 9, {}},
        {C::b_D, Kind::button, {160, 160, 33, 33}, window_font, inherited, 10, {}},
        {C::b_E, Kind::button, {200, 160, 33, 33}, window_font, inherited, 11, {}},
        {C::b_ende, Kind::button, {40, 264, 193, 33}, window_font, inherited, 12, {}},
        {C::e_ausgabe,
         Kind::text_field,
         {40, 208, 193, 29},
         field_font,
         black_text,
         13,
         "Ausgabefach"},
        {OwnControl{"Fahrkartenautomat", "Fahrkartenautomat"},
         Kind::title_panel,
         {0, 0, client_width, 41},
         {Face::lucida, 27, false},
         white_on_navy,
         14,
         {}},
        {C::e_wechsel,
         Kind::text_field,
         {272, 208, 169, 29},
         field_font,
         black_text,
         15,
         "Wechselgeld"},
        {C::e_1, Kind::text_field, {280, 248, 33, 24}, window_font, inherited, 16, "Anzahl 1 €"},
        {C::e_50,
         Kind::text_field,
         {320, 248, 33, 24},
         window_font,
         inherited,
         17,
         "Anzahl 0,50 €"},
        {C::e_20,
         Kind::text_field,
         {360, 248, 33, 24},
         window_font,
         inherited,
         18,
         "Anzahl 0,20 €"},
        {C::e_10,
         Kind::text_field,
         {400, 248, 33, 24},
         window_font,
         inherited,
         19,
         "Anzahl 0,10 €"},
    }};
    return looks;
}

std::string_view name_of(const ControlLook& look) {
    if (const auto* control = std::get_if<Control>(&look.identity)) {
        return control_name(*control);
    }
    return std::get<OwnControl>(look.identity).name;
}

std::string_view caption_of(const ControlLook& look) {
    if (const auto* control = std::get_if<Control>(&look.identity)) {
        return start_text(*control);
    }
    return std::get<OwnControl>(look.identity).caption;
}

} // namespace quibel::ui
