#include <quibel/currency.hpp>
#include <quibel/detail/wide_text.hpp>
#include <quibel/locale_currency.hpp>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace quibel {

namespace {

using detail::utf8_of_wide;

// The wide facet is read because the narrow one keeps only the first byte of a multi-byte
// separator and gives the euro sign of an ISO-8859-15 locale as a raw byte.
using Moneypunct = std::moneypunct<wchar_t, false>;

// Exactly one symbol, sign and value, and a space or nothing as the fourth field: anything else
// would drop or repeat part of the amount.
bool is_complete(const std::money_base::pattern& pattern) {
    int symbols = 0;
    int signs = 0;
    int values = 0;
    int gaps = 0;
    for (const char field : pattern.field) {
        switch (field) {
        case std::money_base::symbol:
            ++symbols;
            break;
        case std::money_base::sign:
            ++signs;
            break;
        case std::money_base::value:
            ++values;
            break;
        case std::money_base::space:
        case std::money_base::none:
            ++gaps;
            break;
        default:
            break;
        }
    }
    return symbols == 1 && signs == 1 && values == 1 && gaps == 1;
}

// As for money_put: the sign's first character stands at the sign field and the rest after the
// last field, which is how a locale asks for parentheses ("()"). Called only for valid text.
CurrencyFormat::Form form(const std::money_base::pattern& pattern, std::wstring_view sign) {
    const std::string text = utf8_of_wide(sign).value_or("");
    std::size_t lead = 0;
    if (!text.empty()) {
        lead = 1;
        while (lead < text.size() && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) {
            ++lead;
        }
    }
    return {.pattern = pattern, .sign = text.substr(0, lead), .closing = text.substr(lead)};
}

// A grouping whose first group is empty or unlimited groups nothing, whatever separator it names.
bool groups_digits(const std::string& grouping) {
    return !grouping.empty() && grouping.front() > 0 && grouping.front() != CHAR_MAX;
}

// Nothing where the locale has no monetary format (C, POSIX and C.UTF-8 name no currency symbol)
// or where its texts are not Unicode.
std::optional<CurrencyFormat> read(const Moneypunct& punct) {
    const std::wstring symbol = punct.curr_symbol();
    const std::wstring decimal_point(1, punct.decimal_point());
    const wchar_t separator = punct.thousands_sep();
    const std::wstring thousands_separator =
        groups_digits(punct.grouping()) && separator != L'\0' ? std::wstring(1, separator) : L"";
    const std::wstring positive_sign = punct.positive_sign();
    std::wstring negative_sign = punct.negative_sign();
    if (negative_sign.empty()) {
        negative_sign = L"-"; // an empty one would make a debt look like credit
    }
    if (symbol.empty() || decimal_point.front() == L'\0' || !is_complete(punct.pos_format()) ||
        !is_complete(punct.neg_format())) {
        return std::nullopt;
    }
    for (const std::wstring_view text : {positive_sign, negative_sign}) {
        if (!utf8_of_wide(text)) {
            return std::nullopt;
        }
    }
    const auto symbol_text = utf8_of_wide(symbol);
    const auto decimal_text = utf8_of_wide(decimal_point);
    const auto separator_text = utf8_of_wide(thousands_separator);
    if (!symbol_text || !decimal_text || !separator_text) {
        return std::nullopt;
    }
    return CurrencyFormat{.symbol = *symbol_text,
                          .decimal_point = *decimal_text,
                          .thousands_separator = *separator_text,
                          .positive = form(punct.pos_format(), positive_sign),
                          .negative = form(punct.neg_format(), negative_sign)};
}

} // namespace

std::optional<CurrencyFormat> detail::read_currency_format(const std::locale& locale) {
    try {
        return read(std::use_facet<Moneypunct>(locale));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace quibel
