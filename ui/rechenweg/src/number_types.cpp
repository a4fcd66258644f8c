/*
 * Gives each number type its long caption and its short name for display.
 */
#include <quibel/rechenweg/number_types.hpp>

namespace quibel::rechenweg {

std::string_view caption(NumberType type) {
    switch (type) {
    case NumberType::bit80:
        return "80 Bit (x87 extended: dieser Automat)";
    case NumberType::bit64:
        return "64 Bit (double: Python, JavaScript, Java, C#, Tabellenkalkulation)";
    case NumberType::bit32:
        return "32 Bit (float)";
    case NumberType::cent:
        return "Cent (ganze Zahlen)";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

std::string_view short_name(NumberType type) {
    // Only the type of the argument is used; its value is ignored.
    return with_money_type(type, [](auto zero) { return money_name<decltype(zero)>; });
}

} // namespace quibel::rechenweg
