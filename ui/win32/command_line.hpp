#pragma once

#include <quibel/front_panel.hpp>

#include <span>
#include <vector>

namespace quibel::win32 {

// What the program's arguments (without its own name) ask for. Each switch as Windows programs
// take them ("/rechenweg") or as on Linux ("--rechenweg"), anywhere among the arguments.
struct CommandLine {
    bool rechenweg = false; // "rechenweg": the Rechenweg beside the machine
    // "klicks b_B,b_1,b_10": the buttons to click at the start, in order, by the names of their
    // controls; a name of no button is skipped.
    std::vector<Control> clicks;
    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

CommandLine read_command_line(std::span<const wchar_t* const> arguments);

} // namespace quibel::win32
