/*
 * Runs read_command_line over a table of argument lists and compares the switch and the clicks it
 * reads with those expected. Clicks are compared by name, so a failure prints the buttons' names,
 * and each failure also shows the arguments that led to it.
 */
#include "command_line.hpp"
#include "text.hpp"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::win32::testing {
namespace {

std::vector<std::string_view> names_of(const std::vector<Control>& buttons) {
    std::vector<std::string_view> names;
    for (const Control button : buttons) {
        names.push_back(control_name(button));
    }
    return names;
}

TEST(CommandLine, ReadsEachSwitchInEitherFormAnywhere) {
    using enum Control;
    // Each case pairs the arguments with the expected rechenweg flag and clicks; an empty {} as
    // the second expects what a default CommandLine holds.
    const struct {
        std::vector<const wchar_t*> arguments;
        CommandLine asked;
    } cases[] = {
        {{}, {}},
        {{L"/rechenweg"}, {true, {}}},
        {{L"--rechenweg"}, {true, {}}},
        {{L"-rechenweg"}, {}},
        {{L"/rechenwegx"}, {}},
        {{L"datei.txt", L"--rechenweg"}, {true, {}}},
        {{nullptr}, {}},
        {{L"--klicks", L"b_B,b_1,b_10"}, {false, {b_B, b_1, b_10}}},
        {{L"/klicks", L"b_B,b_1,b_10", L"/rechenweg"}, {true, {b_B, b_1, b_10}}},
        // Names of no button, empty names and a field's name are skipped; case counts.
        {{L"/klicks", L"b_E,,quatsch,b_2,e_anzeige,B_1,b_ende,"}, {false, {b_E, b_2, b_ende}}},
        {{L"/klicks", L"b_A", L"--klicks", L"b_2"}, {false, {b_A, b_2}}},
        // No list after the switch: the next switch stays one.
        {{L"/klicks", L"/rechenweg"}, {true, {}}},
        {{L"--klicks"}, {}},
        {{L"--klicks", nullptr}, {}},
        {{L"klicks", L"b_A"}, {}},
    };
    for (const auto& [arguments, asked] : cases) {
        std::wstring shown;
        for (const wchar_t* argument : arguments) {
            // A null argument is one of the cases, and appending a null pointer to a wstring is
            // undefined, so it is spelt out here.
            shown += (argument != nullptr ? argument : L"(null)") + std::wstring(L" ");
        }
        const CommandLine read = read_command_line(arguments);
        EXPECT_EQ(read.rechenweg, asked.rechenweg) << narrow(shown);
        EXPECT_EQ(names_of(read.clicks), names_of(asked.clicks)) << narrow(shown);
    }
}

} // namespace
} // namespace quibel::win32::testing
