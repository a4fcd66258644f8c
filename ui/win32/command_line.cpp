/*
 * Finds either spelling of the switch at any position, comparing exactly, so "/Rechenweg" does not
 * match; null arguments are passed over.
 */
#include "command_line.hpp"

#include <algorithm>
#include <string_view>

namespace quibel::win32 {

bool rechenweg_asked(std::span<const wchar_t* const> arguments) {
    return std::ranges::any_of(arguments, [](const wchar_t* argument) {
        const std::wstring_view given = argument != nullptr ? argument : L"";
        return given == L"/rechenweg" || given == L"--rechenweg";
    });
}

} // namespace quibel::win32
