/*
 * Answers what each control is called, what it shows at the start and whether it starts enabled,
 * from one constant table. Lookups by control go through row, which turns the enumerator into an
 * index; control_named searches the same table the other way. Nothing here changes at run time,
 * and the views handed out point at string literals, so they stay valid for the whole run.
 */
#include <quibel/detail/enum_table.hpp>
#include <quibel/front_panel.hpp>

#include <array>
#include <cstddef>

namespace quibel {
namespace {

struct ControlRow {
    Control control;
    std::string_view name;
    std::string_view start_text;
    bool start_enabled;
};

// One row per control, in the order of the enum, so a control is its own index.
constexpr std::array<ControlRow, all_controls.size()> controls{{
    {Control::e_anzeige, "e_anzeige", "Wähle Tarifzone ...", true},
    {Control::e_ausgabe, "e_ausgabe", "Ausgabefach ...", true},
    {Control::e_wechsel, "e_wechsel", "Wechselgeld ...", true},
    {Control::e_1, "e_1", "", false},
    {Control::e_50, "e_50", "", false},
    {Control::e_20, "e_20", "", false},
    {Control::e_10, "e_10", "", false},
    {Control::b_A, "b_A", "A", true},
    {Control::b_B, "b_B", "B", true},
    {Control::b_C, "b_C", "C", true},
    {Control::b_D, "b_D", "D", true},
    {Control::b_E, "b_E", "E", true},
    {Control::b_2, "b_2", "2 €", false},
    {Control::b_1, "b_1", "1 €", false},
    {Control::b_50, "b_50", "0,50 €", false},
    {Control::b_20, "b_20", "0,20 €", false},
    {Control::b_10, "b_10", "0,10 €", false},
    {Control::b_back, "b_back", "Geldrückgabe", false},
    {Control::b_ende, "b_ende", "Beenden", true},
}};

// A row left out at the end would be zero-filled and carry e_anzeige (0) as its key, so it fails
// here too.
static_assert(detail::rows_follow_the_enum(controls, &ControlRow::control));

// A value outside the enum (a cast from a bad integer) gets an empty, disabled row.
constexpr ControlRow unknown{Control::e_anzeige, "", "", false};

// A negative value becomes a huge size_t in the cast, so the one upper bound catches both ends.
const ControlRow& row(Control control) {
    const auto index = static_cast<std::size_t>(control);
    return index < controls.size() ? controls[index] : unknown;
}

} // namespace

std::string_view control_name(Control control) {
    return row(control).name;
}
// Matches the whole name, case included; an empty name finds none, since each row has one.
std::optional<Control> control_named(std::string_view name) {
    for (const ControlRow& control : controls) {
        if (control.name == name) {
            return control.control;
        }
    }
    return std::nullopt;
}
std::string_view start_text(Control control) {
    return row(control).start_text;
}
bool start_enabled(Control control) {
    return row(control).start_enabled;
}

} // namespace quibel
