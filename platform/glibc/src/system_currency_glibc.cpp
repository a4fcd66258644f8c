// The environment's money format on glibc: libstdc++'s moneypunct of std::locale(""), with the
// sign placement taken from the C library where the facet loses it.
#include <quibel/locale_currency.hpp>
#include <quibel/system_currency.hpp>

#include <algorithm>
#include <cstddef>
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
#include <vector>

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

// LC_*, LANG and LOCPATH: the variables a read of the environment's locale depends on.
bool names_locale(const char* entry) {
    return entry[0] == 'L' &&
           (std::strncmp(entry, "LC_", 3) == 0 || std::strncmp(entry, "LANG=", 5) == 0 ||
            std::strncmp(entry, "LOCPATH=", 8) == 0);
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

// What the environment was at a read, cheap to hold against the environment of the next call:
// the pointers of all its entries, and the text of those that name the locale (LC_ALL,
// LC_MONETARY, every other LC_* category std::locale("") also checks, LANG) or where its files
// are (LOCPATH). setenv, putenv and unsetenv change the pointers (glibc never changes or frees a
// string it made, and reuses one only for the same text); the text catches a string given to
// putenv and then changed in place. The locales installed, the read's other input, stay for a
// run.
struct SystemCurrencyFormat::LastRead {
    struct Setting {
        std::size_t entry;
        std::string text;
    };

    char** environment = environ;
    std::vector<const char*> entries; // the closing null included
    std::vector<Setting> settings;
    CurrencyFormat format;

    LastRead() {
        for (std::size_t i = 0; environment != nullptr && environment[i] != nullptr; ++i) {
            entries.push_back(environment[i]);
            if (names_locale(environment[i])) {
                settings.push_back({i, environment[i]});
            }
        }
        entries.push_back(nullptr);
    }

    // Stops at the first entry that differs, so it never reads past a shorter environment.
    bool is_current() const {
        char** const now = environ;
        if (now != environment) {
            return false;
        }
        for (std::size_t i = 0; now != nullptr && i < entries.size(); ++i) {
            if (now[i] != entries[i]) {
                return false;
            }
        }
        return std::all_of(settings.begin(), settings.end(), [now](const Setting& s) {
            return std::strcmp(now[s.entry], s.text.c_str()) == 0;
        });
    }

    bool same_settings(const LastRead& other) const {
        return std::equal(settings.begin(), settings.end(), other.settings.begin(),
                          other.settings.end(),
                          [](const Setting& a, const Setting& b) { return a.text == b.text; });
    }
};

// Only a change of the locale's variables reads the format again; a change of any other
// variable only takes a new picture of the environment.
CurrencyFormat SystemCurrencyFormat::operator()() {
    if (!last_read_ || !last_read_->is_current()) {
        auto read = std::make_shared<LastRead>();
        read->format = last_read_ && read->same_settings(*last_read_) ? last_read_->format
                                                                      : system_currency_format();
        last_read_ = std::move(read);
    }
    return last_read_->format;
}

} // namespace quibel
