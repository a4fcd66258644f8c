// The browser's reader against Intl itself, in whatever language the JavaScript engine runs
// (ctest runs it once per language).
#include <quibel/detail/decimal_to_float.hpp>
#include <quibel/system_currency.hpp>

#include <emscripten/val.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using emscripten::val;
using quibel::Amount;

// What Intl writes for the amount in the engine's language, with two decimals, in the currency
// that the reader took.
std::string intl_text(std::string_view decimal, const std::string& currency) {
    val options = val::object();
    options.set("style", "currency");
    options.set("currency", currency);
    options.set("minimumFractionDigits", 2);
    options.set("maximumFractionDigits", 2);
    options.set("numberingSystem", "latn");
    const val format = val::global("Intl")["NumberFormat"].new_(val::undefined(), options);
    return format.call<std::string>("format", val::global("Number")(std::string(decimal)));
}

// The currency Intl shows in the symbol's place, by the ISO code whose symbol it is.
std::string currency_of(const quibel::CurrencyFormat& format) {
    for (const char* code : {"EUR", "USD", "CHF", "JPY", "ILS", "GBP", "INR"}) {
        if (intl_text("1", code).find(format.symbol) != std::string::npos) {
            return code;
        }
    }
    return {};
}

TEST(BrowserCurrency, WritesAmountsAsIntlDoes) {
    const quibel::CurrencyFormat format = quibel::system_currency_format();
    const std::string currency = currency_of(format);
    ASSERT_FALSE(currency.empty()) << format.symbol;
    // At most seven significant digits, so that the text rounds nothing that Intl shows.
    for (const std::string_view decimal :
         {"0", "0.1", "0.2", "1.8", "2.7", "3.3", "4", "12.34", "999.99", "1000", "-0.2", "-1.9",
          "-4321.5", "54321.09", "-65432.1"}) {
        const auto bits = quibel::detail::decimal_to_float<quibel::x87_extended>(decimal);
        ASSERT_TRUE(bits.has_value());
        EXPECT_EQ(quibel::betrag_text(Amount::from_bits(*bits), format),
                  intl_text(decimal, currency))
            << decimal;
    }
}

TEST(BrowserCurrency, TakesTheCurrencyOfTheLanguagesRegion) {
    const std::string language = val::global("Intl")["NumberFormat"]
                                     .new_()
                                     .call<val>("resolvedOptions")["locale"]
                                     .as<std::string>();
    const std::string expected = language == "de-CH" || language == "fr-CH" ? "CHF"
                                 : language == "en-US"                      ? "USD"
                                 : language == "ja-JP"                      ? "JPY"
                                 : language == "he-IL"                      ? "ILS"
                                                                            : "EUR";
    EXPECT_EQ(currency_of(quibel::system_currency_format()), expected) << language;
}

} // namespace
