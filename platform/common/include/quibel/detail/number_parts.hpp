#pragma once

// The browser's money format comes as the pieces Intl.NumberFormat.formatToParts writes for one
// positive and one negative amount; this turns them into a CurrencyFormat, without the browser.
#include <quibel/currency.hpp>

#include <optional>
#include <span>
#include <string>

namespace quibel::detail {

struct NumberPart {
    std::string type; // "integer", "group", "decimal", "fraction", "currency", "minusSign", ...
    std::string value;
};

// The format that writes the two amounts as the parts show, or nothing where the parts do not fit
// one (no decimal separator, a piece that is not part of money, a symbol or separators that
// differ between the two).
std::optional<CurrencyFormat> currency_format_from_parts(std::span<const NumberPart> positive,
                                                         std::span<const NumberPart> negative);

} // namespace quibel::detail
