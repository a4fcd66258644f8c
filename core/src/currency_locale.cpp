#include <quibel/currency.hpp>

#include <climits>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace quibel {

namespace {

using Moneypunct = std::moneypunct<wchar_t, false>;

// The wide facet is read because the narrow one keeps only the first byte of a multi-byte
// separator and gives the euro sign of an ISO-8859-15 locale as a raw byte.
static_assert(sizeof(wchar_t) == 4, "the wide facet is read as UTF-32");

constexpr char32_t replacement_character = U'\uFFFD';

void append_utf8(std::string& text, wchar_t wide) {
    char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(wide));
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = replacement_character;
    }
    const auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::string utf8(std::wstring_view wide) {
    std::string text;
    for (const wchar_t c : wide) {
        append_utf8(text, c);
    }
    return text;
}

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
// last field, which is how a locale asks for parentheses ("()").
CurrencyFormat::Form form(const std::money_base::pattern& pattern, std::wstring_view sign) {
    const std::wstring_view lead = sign.substr(0, 1);
    return {.pattern = pattern, .sign = utf8(lead), .closing = utf8(sign.substr(lead.size()))};
}

// A grouping whose first group is empty or unlimited groups nothing, whatever separator it names.
bool groups_digits(const std::string& grouping) {
    return !grouping.empty() && grouping.front() > 0 && grouping.front() != CHAR_MAX;
}

// Nothing where the locale has no monetary format: C, POSIX and C.UTF-8 name no currency symbol.
std::optional<CurrencyFormat> read(const Moneypunct& punct) {
    const std::wstring symbol = punct.curr_symbol();
    const wchar_t decimal_point = punct.decimal_point();
    if (symbol.empty() || decimal_point == L'\0' || !is_complete(punct.pos_format()) ||
        !is_complete(punct.neg_format())) {
        return std::nullopt;
    }
    const wchar_t thousands_separator = punct.thousands_sep();
    const bool grouping = groups_digits(punct.grouping()) && thousands_separator != L'\0';
    const std::wstring negative_sign = punct.negative_sign();
    return CurrencyFormat{
        .symbol = utf8(symbol),
        .decimal_point = utf8({&decimal_point, 1}),
        .thousands_separator = grouping ? utf8({&thousands_separator, 1}) : "",
        .positive = form(punct.pos_format(), punct.positive_sign()),
        // An empty negative sign would make a debt look like credit.
        .negative = form(punct.neg_format(), negative_sign.empty() ? L"-" : negative_sign)};
}

} // namespace

CurrencyFormat currency_format(const std::locale& locale) {
    try {
        return read(std::use_facet<Moneypunct>(locale)).value_or(CurrencyFormat::german());
    } catch (const std::exception&) {
        return CurrencyFormat::german();
    }
}

CurrencyFormat system_currency_format() {
    try {
        return currency_format(std::locale(""));
    } catch (const std::exception&) {
        return CurrencyFormat::german();
    }
}

} // namespace quibel
