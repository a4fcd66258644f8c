#pragma once

#include <span>

namespace quibel::win32 {

// Whether the program's arguments (without its own name) ask for the Rechenweg beside the
// machine: "/rechenweg" as Windows programs take switches, or "--rechenweg" as on Linux.
bool rechenweg_asked(std::span<const wchar_t* const> arguments);

} // namespace quibel::win32
