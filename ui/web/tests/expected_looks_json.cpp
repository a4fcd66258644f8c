// Writes the independent table of expected looks as JSON for the page tests, which run in
// JavaScript and so cannot include it. Run under Node at build time:
//   expected_looks_json OUTPUT
#include "json_text.hpp"

#include <quibel/testing/expected_looks.hpp>

#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace quibel::testing;
using quibel::web::quoted;

// std::to_string would write a bool as 1 or 0, which JSON reads as a number.
std::string boolean(bool value) {
    return value ? "true" : "false";
}

// One control as a JSON object. Strings pass through quoted, numbers and booleans stand bare. Each
// key after the first brings its own leading comma, so a field added at the end has to do the
// same.
std::string look(const ExpectedLook& l) {
    return "{\"name\":" + quoted(l.name) + ",\"kind\":" + quoted(name_of(l.kind)) +
           ",\"left\":" + std::to_string(l.rect.left) + ",\"top\":" + std::to_string(l.rect.top) +
           ",\"width\":" + std::to_string(l.rect.width) +
           ",\"height\":" + std::to_string(l.rect.height) + ",\"face\":" + quoted(l.face) +
           ",\"pixel_size\":" + std::to_string(l.pixel_size) + ",\"bold\":" + boolean(l.bold) +
           ",\"text_colour\":" + quoted(l.text_colour) + ",\"background\":" + quoted(l.background) +
           ",\"tab_order\":" + std::to_string(l.tab_order) +
           ",\"tab_stop\":" + boolean(l.tab_stop) + ",\"caption\":" + quoted(l.caption) +
           ",\"accessible_name\":" + quoted(l.accessible_name) +
           ",\"start_enabled\":" + boolean(l.start_enabled) + ",\"grows\":" + boolean(l.grows) +
           "}";
}

// Faces and blends become objects keyed by windows_name and colour, so a repeated key would leave
// a JavaScript reader only the last entry; the controls become an array in the table's order.
std::string json() {
    const ExpectedWindow& w = expected_window;
    std::string text = "{\"window\":{\"caption\":" + quoted(w.caption) +
                       ",\"client_width\":" + std::to_string(w.client_width) +
                       ",\"client_height\":" + std::to_string(w.client_height) +
                       ",\"background\":" + quoted(w.background) +
                       ",\"text_colour\":" + quoted(w.text_colour) + ",\"face\":" + quoted(w.face) +
                       ",\"pixel_size\":" + std::to_string(w.pixel_size) + "},\n\"faces\":{";
    for (const ExpectedFace& face : expected_faces) {
        // The first element is known by its address, so the loop has to run by reference: a copy
        // would never match, and the list would start with a comma. Entries A and B come out as A,
        // then ",B".
        text += (&face == expected_faces.data() ? "" : ",") + quoted(face.windows_name) + ":" +
                quoted(face.stand_in);
    }
    text += "},\n\"machine_colours\":{\"window\":" + quoted(expected_window_colour) +
            ",\"red\":" + quoted(expected_red) + ",\"yellow\":" + quoted(expected_yellow) +
            "},\n\"browser_blends\":{";
    for (const ExpectedBlend& blend : expected_browser_blends) {
        text += (&blend == expected_browser_blends.data() ? "" : ",") + quoted(blend.colour) +
                ":{\"base\":" + quoted(blend.base) +
                ",\"base_percent\":" + std::to_string(blend.base_percent) +
                ",\"other\":" + quoted(blend.other) + "}";
    }
    text += "},\n\"controls\":[\n";
    for (const ExpectedLook& l : expected_looks) {
        // The line break after the comma puts each control on a line of its own.
        text += (&l == expected_looks.data() ? "" : ",\n") + look(l);
    }
    return text + "]}\n";
}

} // namespace

int main(int argc, char** argv) {
    // argc counts the program's name too, so 2 means exactly one argument. Exit code 2 marks a
    // wrong call, 1 a failed stream.
    if (argc != 2) {
        return 2;
    }
    // Binary mode keeps each "\n" a single byte on every platform.
    std::ofstream out(argv[1], std::ios::binary);
    out << json();
    // A file that could not be opened leaves the stream failed, which gives 1.
    return out ? 0 : 1;
}
