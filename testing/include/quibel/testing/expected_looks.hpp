#pragma once

// What every front end must show, written out by hand: the front ends' tests compare the real
// window with these literals, never with the product's layout table, so a wrong row in that table
// fails them. Plain values only, so that a small program can write the table as JSON for the
// page's tests.

#include <array>
#include <string_view>

namespace quibel::testing {

enum class ExpectedKind { label, title_panel, text_field, button };

constexpr std::string_view name_of(ExpectedKind kind) {
    switch (kind) {
    case ExpectedKind::label:
        return "label";
    case ExpectedKind::title_panel:
        return "title_panel";
    case ExpectedKind::text_field:
        return "text_field";
    case ExpectedKind::button:
        break;
    }
    return "button";
}

struct ExpectedRect {
    int left;
    int top;
    int width;
    int height;
};

// Colours are "#RRGGBB", a system colour by its CSS name (ButtonFace, ActiveBorder, Window,
// WindowText), or empty where the control inherits the window's.
struct ExpectedLook {
    std::string_view name;
    ExpectedKind kind;
    ExpectedRect rect;     // client pixels at 96 dpi
    std::string_view face; // the Windows name of the face asked for
    int pixel_size;        // character height at 96 dpi
    bool bold;
    std::string_view text_colour;
    std::string_view background;
    int tab_order; // its place among the window's children in tab order; -1: none
    bool tab_stop;
    std::string_view caption;         // start text of a field, caption of a button or label
    std::string_view accessible_name; // what a screen reader reads
    bool start_enabled;
    bool grows; // a label that grows to fit its caption (never shrinks)
};

struct ExpectedWindow {
    std::string_view caption;
    int left;
    int top;
    int client_width; // at 96 dpi
    int client_height;
    std::string_view background;
    std::string_view text_colour;
    std::string_view face;
    int pixel_size;
};

inline constexpr ExpectedWindow expected_window{
    "Verkehrsverbund Quelde/Varn", 199, 99, 487, 312, "ButtonFace", "WindowText", "Arial", 13,
};

// A face by its Windows name and the metric-compatible (or, for Lucida Console, monospace) face a
// free system ships in its place.
struct ExpectedFace {
    std::string_view windows_name;
    std::string_view stand_in;
};

inline constexpr std::array<ExpectedFace, 3> expected_faces{{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Lucida Console", "DejaVu Sans Mono"},
}};

// What the machine's colours paint a field's background with.
inline constexpr std::string_view expected_red = "#FF0000";
inline constexpr std::string_view expected_yellow = "#FFFF00";
inline constexpr std::string_view expected_window_colour = "Window";

// A system colour that a browser paints as a blend of two others, `base_percent` % of `base` and
// the rest of `other`, each channel.
struct ExpectedBlend {
    std::string_view colour;
    std::string_view base;
    int base_percent;
    std::string_view other;
};

// CSS's ActiveBorder is its ButtonBorder, black in Chromium; a page shows the grey of a desktop
// theme's border, from the theme's own colours, closer to the face than to the text.
inline constexpr std::array<ExpectedBlend, 1> expected_browser_blends{{
    {"ActiveBorder", "ButtonFace", 70, "ButtonText"},
}};

// The Rechenweg's marked texts in every edition: the digits of Wert from the first that departs
// from Dezimal, and a comparison's Dezimal that decides otherwise; the bit pattern's sign and
// exponent, and its significand.
inline constexpr std::string_view expected_departing_colour = "#C00000";
inline constexpr std::string_view expected_exponent_colour = "#2E7D32";
inline constexpr std::string_view expected_significand_colour = "#B23C17";

// The 26 controls in the order the window creates them.
// clang-format off
inline constexpr std::array<ExpectedLook, 26> expected_looks{{
    // name               kind                         left top  w    h     face               px  bold   text       background      tab stop   caption                 accessible name          enabled grows
    {"Label1",            ExpectedKind::label,       {40, 128, 103, 24},  "Times New Roman", 21, true,  "#FFFFFF", "#000080",      -1, false, "Tarifzonen:",          "Tarifzonen:",           true,  true},
    {"Label2",            ExpectedKind::label,       {272, 64, 119, 23},  "Times New Roman", 21, false, "#FFFFFF", "#000080",      -1, false, "Münzeinwurf:",         "Münzeinwurf:",          true,  true},
    {"Label3",            ExpectedKind::label,       {276, 280, 40, 16},  "Arial",           13, false, "",        "ActiveBorder", -1, false, "1 €",                  "1 €",                   true,  false},
    {"Label4",            ExpectedKind::label,       {318, 280, 40, 16},  "Arial",           13, false, "",        "ActiveBorder", -1, false, "0,50 €",               "0,50 €",                true,  false},
    {"Label5",            ExpectedKind::label,       {360, 280, 40, 16},  "Arial",           13, false, "",        "ActiveBorder", -1, false, "0,20 €",               "0,20 €",                true,  false},
    {"Label6",            ExpectedKind::label,       {402, 280, 40, 16},  "Arial",           13, false, "",        "ActiveBorder", -1, false, "0,10 €",               "0,10 €",                true,  false},
    {"e_anzeige",         ExpectedKind::text_field,  {40, 64, 193, 29},   "Times New Roman", 19, false, "#000000", "",             0,  true,  "Wähle Tarifzone ...",  "Anzeige",               true,  false},
    {"b_A",               ExpectedKind::button,      {40, 160, 33, 33},   "Arial",           13, false, "",        "",             1,  true,  "A",                    "A",                     true,  false},
    {"b_B",               ExpectedKind::button,      {80, 160, 33, 33},   "Arial",           13, false, "",        "",             2,  true,  "B",                    "B",                     true,  false},
    {"b_C",               ExpectedKind::button,      {120, 160, 33, 33},  "Arial",           13, false, "",        "",             3,  true,  "C",                    "C",                     true,  false},
    {"b_2",               ExpectedKind::button,      {272, 96, 41, 25},   "Arial",           13, false, "",        "",             4,  true,  "2 €",                  "2 €",                   false, false},
    {"b_1",               ExpectedKind::button,      {328, 96, 41, 25},   "Arial",           13, false, "",        "",             5,  true,  "1 €",                  "1 €",                   false, false},
    {"b_50",              ExpectedKind::button,      {384, 96, 57, 25},   "Arial",           13, false, "",        "",             6,  true,  "0,50 €",               "0,50 €",                false, false},
    {"b_20",              ExpectedKind::button,      {272, 128, 73, 25},  "Arial",           13, false, "",        "",             7,  true,  "0,20 €",               "0,20 €",                false, false},
    {"b_10",              ExpectedKind::button,      {368, 128, 73, 25},  "Arial",           13, false, "",        "",             8,  true,  "0,10 €",               "0,10 €",                false, false},
    {"b_back",            ExpectedKind::button,      {272, 160, 169, 33}, "Arial",           13, false, "",        "",             9,  true,  "Geldrückgabe",         "Geldrückgabe",          false, false},
    {"b_D",               ExpectedKind::button,      {160, 160, 33, 33},  "Arial",           13, false, "",        "",             10, true,  "D",                    "D",                     true,  false},
    {"b_E",               ExpectedKind::button,      {200, 160, 33, 33},  "Arial",           13, false, "",        "",             11, true,  "E",                    "E",                     true,  false},
    {"b_ende",            ExpectedKind::button,      {40, 264, 193, 33},  "Arial",           13, false, "",        "",             12, true,  "Beenden",              "Beenden",               true,  false},
    {"e_ausgabe",         ExpectedKind::text_field,  {40, 208, 193, 29},  "Times New Roman", 19, false, "#000000", "",             13, true,  "Ausgabefach ...",      "Ausgabefach",           true,  false},
    {"Fahrkartenautomat", ExpectedKind::title_panel, {0, 0, 487, 41},     "Lucida Console",  27, false, "#FFFFFF", "#000080",      14, false, "Fahrkartenautomat",    "Fahrkartenautomat",     true,  false},
    {"e_wechsel",         ExpectedKind::text_field,  {272, 208, 169, 29}, "Times New Roman", 19, false, "#000000", "",             15, true,  "Wechselgeld ...",      "Wechselgeld",           true,  false},
    {"e_1",               ExpectedKind::text_field,  {280, 248, 33, 24},  "Arial",           13, false, "",        "",             16, true,  "",                     "Anzahl 1 €",            false, false},
    {"e_50",              ExpectedKind::text_field,  {320, 248, 33, 24},  "Arial",           13, false, "",        "",             17, true,  "",                     "Anzahl 0,50 €",         false, false},
    {"e_20",              ExpectedKind::text_field,  {360, 248, 33, 24},  "Arial",           13, false, "",        "",             18, true,  "",                     "Anzahl 0,20 €",         false, false},
    {"e_10",              ExpectedKind::text_field,  {400, 248, 33, 24},  "Arial",           13, false, "",        "",             19, true,  "",                     "Anzahl 0,10 €",         false, false},
}};
// clang-format on

// The expected look of the control named `name`; nullptr for a name the window has no control of.
constexpr const ExpectedLook* expected_look(std::string_view name) {
    for (const ExpectedLook& look : expected_looks) {
        if (look.name == name) {
            return &look;
        }
    }
    return nullptr;
}

// The stand-in a free system ships for a Windows face (the face itself where none is known).
constexpr std::string_view stand_in_of(std::string_view windows_name) {
    for (const ExpectedFace& face : expected_faces) {
        if (face.windows_name == windows_name) {
            return face.stand_in;
        }
    }
    return windows_name;
}

} // namespace quibel::testing
