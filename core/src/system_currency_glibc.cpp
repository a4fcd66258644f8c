// The environment's money format on glibc: libstdc++'s moneypunct of std::locale(""), with the
// sign placement taken from the C library where the facet loses it.
#include "currency_facet.hpp"
#include "system_currency_settings.hpp"

#include <quibel/currency.hpp>

#include <cstring>
#include <exception>
#include <langinfo.h>
#include <locale.h>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace quibel {
namespace {

using std::money_base;

// One sign's placement as POSIX states it in LC_MONETARY.
struct Placement {
    char cs_precedes;  // 1: the symbol before the value
    char sep_by_space; // 2: a space between sign and symbol where they are adjacent
    char sign_posn;    // 0 parentheses, 1 before both, 2 after both, 3 before, 4 after the symbol
};

// How glibc's strfmon places a sign whose sep_by_space is 2. libstdc++ builds its pattern as if
// it were 1, which puts the space between the symbol and the value instead ("€- 0,20" for nl_NL's
// "€ -0,20").
std::optional<money_base::pattern> spaced_sign_pattern(Placement placement) {
    using enum money_base::part;
    if (placement.sep_by_space != 2) {
        return std::nullopt;
    }
    if (placement.cs_precedes == 1) {
        switch (placement.sign_posn) {
        case 0:
            return money_base::pattern{{sign, symbol, value, none}};
        case 1:
        case 3:
            return money_base::pattern{{sign, space, symbol, value}};
        case 2:
            return money_base::pattern{{symbol, value, sign, none}};
        case 4:
            return money_base::pattern{{symbol, space, sign, value}};
        default:
            return std::nullopt;
        }
    }
    if (placement.cs_precedes == 0) {
        switch (placement.sign_posn) {
        case 0:
        case 1:
            return money_base::pattern{{sign, value, symbol, none}};
        case 2:
        case 4:
            return money_base::pattern{{value, symbol, space, sign}};
        case 3:
            return money_base::pattern{{value, sign, space, symbol}};
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

struct FreeLocale {
    void operator()(locale_t locale) const { freelocale(locale); }
};

// The environment's LC_MONETARY as the C library reads it: the same names std::locale("") reads.
void place_spaced_signs(CurrencyFormat& format) {
    const std::unique_ptr<std::remove_pointer_t<locale_t>, FreeLocale> monetary(
        newlocale(LC_MONETARY_MASK, "", nullptr));
    if (!monetary) {
        return;
    }
    const auto item = [&monetary](nl_item name) { return *nl_langinfo_l(name, monetary.get()); };
    const std::pair<CurrencyFormat::Form&, Placement> forms[] = {
        {format.positive, {item(P_CS_PRECEDES), item(P_SEP_BY_SPACE), item(P_SIGN_POSN)}},
        {format.negative, {item(N_CS_PRECEDES), item(N_SEP_BY_SPACE), item(N_SIGN_POSN)}},
    };
    for (const auto& [form, placement] : forms) {
        if (const std::optional<money_base::pattern> pattern = spaced_sign_pattern(placement)) {
            form.pattern = *pattern;
        }
    }
}

} // namespace

CurrencyFormat system_currency_format() {
    try {
        std::optional<CurrencyFormat> format = detail::read_currency_format(std::locale(""));
        if (!format) {
            return CurrencyFormat::german();
        }
        place_spaced_signs(*format);
        return *std::move(format);
    } catch (const std::exception&) {
        return CurrencyFormat::german(); // a name in the environment that is not generated
    }
}

namespace detail {

// The variables that name the locale (LC_ALL, LC_MONETARY, every other LC_* category that
// std::locale("") also checks, LANG) and where its files are (LOCPATH), as one text. The locales
// installed are the read's other input, which a run does not change.
bool append_currency_settings(std::string& settings) {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) { // clearenv: null
        const char* text = *entry;
        if (text[0] == 'L' &&
            (std::strncmp(text, "LC_", 3) == 0 || std::strncmp(text, "LANG=", 5) == 0 ||
             std::strncmp(text, "LOCPATH=", 8) == 0)) {
            settings.append(text).push_back('\0');
        }
    }
    return true;
}

} // namespace detail

} // namespace quibel
