/*
 * Checks a table of argument lists: both spellings of the switch count, also after another
 * argument, while a single dash, a longer word or a null pointer does not.
 */
#include "command_line.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace quibel::win32::testing {
namespace {

TEST(CommandLine, AsksForTheRechenwegWithEitherSwitchAnywhere) {
    const struct {
        std::vector<const wchar_t*> arguments;
        bool asked;
    } cases[] = {
        {{}, false},
        {{L"/rechenweg"}, true},
        {{L"--rechenweg"}, true},
        {{L"-rechenweg"}, false},
        {{L"/rechenwegx"}, false},
        {{L"datei.txt", L"--rechenweg"}, true},
        {{nullptr}, false},
    };
    for (const auto& [arguments, asked] : cases) {
        // The message asks empty() first, because back() on an empty vector is undefined.
        EXPECT_EQ(rechenweg_asked(arguments), asked)
            << arguments.size() << " arguments, the last "
            << (arguments.empty() || arguments.back() == nullptr ? "none" : "given");
    }
}

} // namespace
} // namespace quibel::win32::testing
