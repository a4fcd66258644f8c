#include "region_currencies.hpp"

#include <quibel/detail/number_parts.hpp>
#include <quibel/system_currency.hpp>

#include <algorithm>
#include <emscripten/val.h>
#include <optional>
#include <string>
#include <vector>

namespace quibel {
namespace {

using emscripten::val;

// Intl's default locale is the browser's language (DevTools' locale override moves it too);
// a language without region gets its likely one ("de" gives DE).
std::optional<std::string> region_of_language(const val& intl) {
    if (!intl["Locale"].as<bool>()) {
        return std::nullopt;
    }
    const val language = intl["NumberFormat"].new_().call<val>("resolvedOptions")["locale"];
    const val region = intl["Locale"].new_(language).call<val>("maximize")["region"];
    return region.isString() ? std::optional{region.as<std::string>()} : std::nullopt;
}

std::optional<std::string_view> currency_of(std::string_view region) {
    const auto& table = detail::region_currencies;
    const auto row = std::lower_bound(
        table.begin(), table.end(), region,
        [](const detail::RegionCurrency& r, std::string_view key) { return r.region < key; });
    return row != table.end() && row->region == region ? std::optional{row->currency}
                                                       : std::nullopt;
}

std::vector<detail::NumberPart> parts_of(const val& format, double amount) {
    const val parts = format.call<val>("formatToParts", amount);
    std::vector<detail::NumberPart> pieces;
    for (int i = 0, n = parts["length"].as<int>(); i < n; ++i) {
        pieces.push_back({parts[i]["type"].as<std::string>(), parts[i]["value"].as<std::string>()});
    }
    return pieces;
}

} // namespace

CurrencyFormat system_currency_format() {
    const val intl = val::global("Intl");
    if (!intl.as<bool>()) {
        return CurrencyFormat::german();
    }
    const auto region = region_of_language(intl);
    const auto currency = region ? currency_of(*region) : std::nullopt;
    if (!currency) {
        return CurrencyFormat::german();
    }
    val options = val::object();
    options.set("style", "currency");
    options.set("currency", std::string(*currency));
    options.set("minimumFractionDigits", 2);
    options.set("maximumFractionDigits", 2);
    options.set("numberingSystem", "latn"); // the amount text writes ASCII digits
    const val format = intl["NumberFormat"].new_(val::undefined(), options);
    // Two amounts with groups, a decimal part and either sign show every piece of the format.
    return detail::currency_format_from_parts(parts_of(format, 4321.5), parts_of(format, -4321.5))
        .value_or(CurrencyFormat::german());
}

} // namespace quibel
