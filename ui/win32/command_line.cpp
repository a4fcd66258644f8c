/*
 * Turns the program's arguments into the settings and clicks it should start with. One pass over
 * the arguments matches each against the known switches and skips what it does not know, so a
 * mistyped switch is no error.
 */
#include "command_line.hpp"

#include "text.hpp"

#include <quibel/layout.hpp>

#include <string_view>
#include <variant>

namespace quibel::win32 {
namespace {

bool is_switch(std::wstring_view argument, std::wstring_view name) {
    // The match is exact and minds the case: "/klicks" and "--klicks" fit, "-klicks" and "/Klicks"
    // do not.
    return (argument.starts_with(L"--") && argument.substr(2) == name) ||
           (argument.starts_with(L'/') && argument.substr(1) == name);
}

// A switch, or no argument at all: never a list of names.
bool is_any_switch(const wchar_t* argument) {
    return argument == nullptr || argument[0] == L'/' || argument[0] == L'-';
}

void add_buttons_named(std::wstring_view names, std::vector<Control>& buttons) {
    while (!names.empty()) {
        const std::size_t comma = names.find(L',');
        const auto row = layout::row_of(narrow(names.substr(0, comma)));
        // The rest is cut off before an unknown name is skipped, or the loop would never end.
        // "b_B,b_1" gives "b_B" and leaves "b_1", which has no comma and leaves nothing.
        names = comma == std::wstring_view::npos ? std::wstring_view{} : names.substr(comma + 1);
        if (!row) {
            continue;
        }
        const layout::ControlLook& look = layout::control_looks()[*row];
        const auto* control = std::get_if<Control>(&look.identity);
        if (control != nullptr && look.kind == layout::ControlKind::button) {
            buttons.push_back(*control);
        }
    }
}

} // namespace

CommandLine read_command_line(std::span<const wchar_t* const> arguments) {
    CommandLine asked;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring_view argument = arguments[i] != nullptr ? arguments[i] : L"";
        if (is_switch(argument, L"rechenweg")) {
            // The list after "klicks" is consumed with it. Where a switch follows instead,
            // "klicks" adds nothing and the next round reads that switch.
            asked.rechenweg = true;
        } else if (is_switch(argument, L"klicks") && i + 1 < arguments.size() &&
                   !is_any_switch(arguments[i + 1])) {
            add_buttons_named(arguments[++i], asked.clicks);
        }
    }
    return asked;
}

} // namespace quibel::win32
