/*
 * Runs the glibc reader against real locales by setting environment variables and comparing the
 * text written. The fixture clears the locale variables before each test and restores them
 * afterwards. Table rows cover single locales, skipped where one is not usable, and names that
 * must end in the German format; the later tests change variables between reads to check their
 * precedence and what SystemCurrencyFormat remembers, then try the locales the system lists. The
 * environment belongs to the whole process, so these tests must not run side by side in one.
 */
#include "currency_utf8.hpp"

#include <quibel/system_currency.hpp>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <gtest/gtest.h>
#include <locale>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using quibel::Amount;
using quibel::betrag_text;
using quibel::CurrencyFormat;
using quibel::system_currency_format;

// Clears every variable that std::locale("") reads and puts them back afterwards.
class LocaleEnvironment : public testing::Test {
protected:
    // A name's position here is also the position of its old value in saved_. LOCPATH is not
    // listed, so a locale directory set from outside stays in force.
    static constexpr std::array names{
        "LC_ALL",       "LC_CTYPE",       "LC_NUMERIC",        "LC_TIME", "LC_COLLATE",
        "LC_MONETARY",  "LC_MESSAGES",    "LC_PAPER",          "LC_NAME", "LC_ADDRESS",
        "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION", "LANG"};

    void SetUp() override {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // Copied at once, because the pointer from getenv may not survive later changes to the
            // environment. An empty optional stands for an unset variable, which TearDown must not
            // turn into an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (saved_[i]) {
                setenv(names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(names[i]);
            }
        }
    }

    // LC_ALL outranks the other variables, so it alone decides the format. It stays set until the
    // next call or TearDown.
    static std::string text_under(const char* lc_all, Amount amount) {
        setenv("LC_ALL", lc_all, 1);
        return betrag_text(amount, system_currency_format());
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

// Generated, and its currency symbol converts to wide characters (the charset converter of an
// ISO-8859-15 locale is missing from a cross sysroot under qemu).
bool is_usable(const char* name) {
    try {
        const std::locale locale(name);
        const std::string symbol =
            std::use_facet<std::moneypunct<char, false>>(locale).curr_symbol();
        const auto& converter = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(locale);
        std::mbstate_t state{};
        const char* symbol_end = nullptr;
        std::array<wchar_t, 16> wide{};
        wchar_t* wide_end = nullptr;
        // Only ok means that the whole symbol was converted; an error, or a symbol longer than the
        // 16 wide characters, makes the locale count as not usable.
        return converter.in(state, symbol.data(), symbol.data() + symbol.size(), symbol_end,
                            wide.data(), wide.data() + wide.size(),
                            wide_end) == std::codecvt_base::ok;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string not_usable(const char* name) {
    return std::string(name) +
           " is not generated here (scripts/setup generates it) or its charset has no converter";
}

struct Row {
    const char* locale;
    Amount amount;
    const char* expected;
    // GoogleTest finds this by argument-dependent lookup and prints a row with it instead of the
    // struct's bytes.
    friend void PrintTo(const Row& row, std::ostream* out) {
        *out << row.locale << " \"" << row.expected << '"';
    }
};

// GoogleTest wants unique names of letters, digits and underscores. The index keeps rows of one
// locale apart: the first de_DE.UTF-8 row becomes de_DE_UTF_8_0, and the row with the empty locale
// name is just _5.
std::string row_name(const testing::TestParamInfo<Row>& info) {
    std::string name = info.param.locale;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name + "_" + std::to_string(info.index);
}

class RegionalText : public LocaleEnvironment, public testing::WithParamInterface<Row> {};
class FallbackText : public LocaleEnvironment, public testing::WithParamInterface<Row> {};

TEST_P(RegionalText, FollowsTheLocale) {
    const Row& row = GetParam();
    // A locale that is not installed reads as German: without the skip an en_US row would fail for
    // no fault of the reader, and a de_DE row could pass without its locale being read.
    if (!is_usable(row.locale)) {
        GTEST_SKIP() << not_usable(row.locale);
    }
    EXPECT_EQ(text_under(row.locale, row.amount), row.expected);
}

// Needs no skip: whether such a name is unknown or has no monetary format, the result is the same.
TEST_P(FallbackText, IsGerman) {
    const Row& row = GetParam();
    EXPECT_EQ(text_under(row.locale, row.amount), row.expected);
}

const Amount price = Amount::from_decimal("1.80");
const Amount change = Amount::from_decimal("-0.20");
const Amount thousands = Amount::from_decimal("1234.5");
const Amount debt = Amount::from_decimal("-1234.5");
const Amount millions = Amount::from_decimal("1234567.891");
// Rounds to zero at two decimals, and the text then drops the sign as well: "0,00 €" rather than
// "-0,00 €", and no parentheses for en_HK.
const Amount almost_nothing = Amount::from_decimal("-0.004");

// Expected texts from each locale's LC_MONETARY (`locale -k LC_MONETARY`, strfmon), with two
// decimals whatever frac_digits says.
INSTANTIATE_TEST_SUITE_P(
    Generated, RegionalText,
    testing::Values(
        Row{"de_DE.UTF-8", price, "1,80 €"}, Row{"de_DE.UTF-8", change, "-0,20 €"},
        Row{"de_DE.UTF-8", Amount::from_decimal("123456.789"), "123.456,80 €"},
        Row{"de_DE.UTF-8", millions, "1.234.568,00 €"},
        Row{"de_DE.UTF-8", Amount::from_decimal("0.125"), "0,13 €"},
        Row{"de_DE.UTF-8", almost_nothing, "0,00 €"}, Row{"de_DE.UTF-8", -almost_nothing, "0,00 €"},
        // ISO-8859-15: the euro sign is the byte 0xA4 there.
        Row{"de_DE@euro", thousands, "1.234,50 €"}, Row{"de_DE@euro", change, "-0,20 €"},
        // Symbol before the amount, no space; sign before the symbol.
        Row{"en_US.UTF-8", thousands, "$1,234.50"}, Row{"en_US.UTF-8", debt, "-$1,234.50"},
        // Symbol before with a space, sign between symbol and space; U+2019 separator.
        Row{"de_CH.UTF-8", thousands, "CHF 1’234.50"}, Row{"de_CH.UTF-8", debt, "CHF- 1’234.50"},
        Row{"fr_FR.UTF-8", thousands, "1\u202F234,50 €"},
        Row{"fr_FR.UTF-8", debt, "-1\u202F234,50 €"},
        // n_sep_by_space 2: the space between symbol and sign, not before the value.
        Row{"nl_NL.UTF-8", thousands, "€ 1.234,50"}, Row{"nl_NL.UTF-8", debt, "€ -1.234,50"},
        // No fraction digits of its own.
        Row{"ja_JP.UTF-8", thousands, "￥1,234.50"}, Row{"ja_JP.UTF-8", change, "￥-0.20"},
        Row{"ja_JP.UTF-8", millions, "￥1,234,568.00"},
        // Grouping 3;2, written in threes all the same.
        Row{"hi_IN.UTF-8", Amount::from_decimal("123456.78"), "₹123,456.80"},
        Row{"hi_IN.UTF-8", -millions, "-₹1,234,568.00"},
        // Parentheses for negative money, symbol before without a space.
        Row{"en_HK.UTF-8", thousands, "HK$1,234.50"}, Row{"en_HK.UTF-8", debt, "(HK$1,234.50)"},
        Row{"en_HK.UTF-8", almost_nothing, "HK$0.00"},
        // Parentheses, symbol after with a space.
        Row{"fr_CA.UTF-8", thousands, "1\u202F234,50 $"},
        Row{"fr_CA.UTF-8", debt, "(1\u202F234,50 $)"},
        // Sign after the amount.
        Row{"he_IL.UTF-8", thousands, "₪ 1,234.50"}, Row{"he_IL.UTF-8", debt, "₪ 1,234.50-"},
        // No thousands separator.
        Row{"kab_DZ.UTF-8", millions, "1234568,00 DA"}, Row{"kab_DZ.UTF-8", debt, "-1234,50 DA"},
        // A space before the amount when positive, none when negative.
        Row{"nn_NO.UTF-8", thousands, "kr 1\u202F234,50"},
        Row{"nn_NO.UTF-8", debt, "-kr1\u202F234,50"}),
    row_name);

// Two ways lead to German here. C, POSIX and C.UTF-8 name no currency symbol, so the facet gives
// no format; an unknown name such as xx_YY.UTF-8 makes std::locale("") throw. An empty LC_ALL
// counts as unset, and with the other variables cleared that means the C locale.
INSTANTIATE_TEST_SUITE_P(
    NoMonetaryFormat, FallbackText,
    testing::Values(Row{"C", thousands, "1.234,50 €"}, Row{"C", change, "-0,20 €"},
                    Row{"POSIX", debt, "-1.234,50 €"}, Row{"C.UTF-8", thousands, "1.234,50 €"},
                    Row{"C.UTF-8", change, "-0,20 €"}, Row{"", price, "1,80 €"},
                    Row{"xx_YY.UTF-8", thousands, "1.234,50 €"},
                    Row{"xx_YY.UTF-8", change, "-0,20 €"}, Row{"de_DE.NOPE", price, "1,80 €"},
                    Row{"/etc/passwd", price, "1,80 €"},
                    Row{"de_DE.UTF-8;LC_MONETARY=fr_FR", price, "1,80 €"}),
    row_name);

struct Environment {
    // Null in any of the three variables leaves it unset.
    const char* lc_all;
    const char* lc_monetary;
    const char* lang;
    const char* expected;
};

TEST_F(LocaleEnvironment, MonetaryCategoryComesFromLcAllThenLcMonetaryThenLang) {
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
        if (!is_usable(name)) {
            GTEST_SKIP() << not_usable(name);
        }
    }
    const Environment environments[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "1.234,50 €"},
        {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "1\u202F234,50 €"},
        {nullptr, nullptr, "en_US.UTF-8", "$1,234.50"},
        // An unknown name in any category makes the whole environment unreadable.
        {nullptr, "fr_FR.UTF-8", "xx_YY.UTF-8", "1.234,50 €"},
        {nullptr, nullptr, nullptr, "1.234,50 €"},
        {nullptr, "xx_YY.UTF-8", "en_US.UTF-8", "1.234,50 €"},
    };
    for (const Environment& e : environments) {
        // Each row sets or unsets all three variables, so nothing from the row before it lingers.
        for (const auto& [name, value] :
             {std::pair{"LC_ALL", e.lc_all}, {"LC_MONETARY", e.lc_monetary}, {"LANG", e.lang}}) {
            if (value) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
        SCOPED_TRACE(e.expected);
        EXPECT_EQ(betrag_text(thousands, system_currency_format()), e.expected);
    }
}

// Settings changed between two reads show in the second, a return to earlier settings included,
// for a fresh read and for a reader that remembers its last one.
TEST_F(LocaleEnvironment, EachReadFollowsTheSettingsInForce) {
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
        if (!is_usable(name)) {
            GTEST_SKIP() << not_usable(name);
        }
    }
    struct Change {
        const char* name;
        const char* value; // null: unset
        const char* expected;
    };
    const char* const french = "1\u202F234,50 €";
    // The steps build on each other, each changing one variable and keeping the rest, so their
    // order matters. Unsetting LC_ALL, for example, gives French because LC_MONETARY still holds
    // fr_FR.UTF-8 from the second step, and unsetting that uncovers en_US.UTF-8 in LANG.
    const Change changes[] = {
        {"LANG", "en_US.UTF-8", "$1,234.50"},         {"LC_MONETARY", "fr_FR.UTF-8", french},
        {"LC_ALL", "de_DE.UTF-8", "1.234,50 €"},      {"LC_ALL", nullptr, french},
        {"LC_MONETARY", nullptr, "$1,234.50"},        {"LANG", "fr_FR.UTF-8", french},
        {"LANG", "xx_YY.UTF-8", "1.234,50 €"},        {"LANG", "en_US.UTF-8", "$1,234.50"},
        {"LC_MONETARY", "de_DE.UTF-8", "1.234,50 €"},
    };
    quibel::SystemCurrencyFormat reader;
    for (const Change& change : changes) {
        if (change.value) {
            setenv(change.name, change.value, 1);
        } else {
            unsetenv(change.name);
        }
        SCOPED_TRACE(std::string(change.name) + "=" + (change.value ? change.value : "(unset)"));
        EXPECT_EQ(betrag_text(thousands, system_currency_format()), change.expected);
        // The first call has to notice the change and read again; the second finds the environment
        // as it was and answers from the remembered format. The reader lives outside the loop so
        // that it carries an outdated format into each step.
        EXPECT_EQ(betrag_text(thousands, reader()), change.expected);
        EXPECT_EQ(betrag_text(thousands, reader()), change.expected);
    }
}

// The ways a program changes its environment besides setenv: a string given to putenv and then
// changed in place, and other variables coming and going, which moves the locale's ones.
TEST_F(LocaleEnvironment, TheReaderSeesAPutenvStringChangedInPlace) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (!is_usable(name)) {
            GTEST_SKIP() << not_usable(name);
        }
    }
    // Static because putenv puts the array itself into the environment, not a copy; a local one
    // would be gone before TearDown replaces or removes the entry.
    static char lc_all[] = "LC_ALL=de_DE.UTF-8"; // part of the environment until TearDown
    // "LC_ALL=" is 7 characters long, so the 5 written from there swap "de_DE" for "fr_FR" and
    // leave ".UTF-8" standing.
    const auto rename_in_place = [](const char* language) { std::memcpy(lc_all + 7, language, 5); };
    const char* const german = "1.234,50 €";
    const char* const french = "1\u202F234,50 €";
    quibel::SystemCurrencyFormat reader;
    // Set before LC_ALL is added, so that its removal later shifts the LC_ALL entry to another
    // position.
    setenv("QUIBEL_TEST_BEFORE_LC_ALL", "1", 1);
    putenv(lc_all);
    EXPECT_EQ(betrag_text(thousands, reader()), german);
    // The pointers in the environment stay the same, so only the comparison with the saved text
    // can show this change.
    rename_in_place("fr_FR");
    EXPECT_EQ(betrag_text(thousands, reader()), french);
    // Now the pointers differ but the locale's settings do not: the reader takes a new picture of
    // the environment and carries the old format over.
    unsetenv("QUIBEL_TEST_BEFORE_LC_ALL");
    EXPECT_EQ(betrag_text(thousands, reader()), french);
    // Noticed only if the new picture recorded where LC_ALL stands after the shift.
    rename_in_place("de_DE");
    EXPECT_EQ(betrag_text(thousands, reader()), german);
}

std::vector<std::string> installed_locales() {
    std::vector<std::string> names;
    // The deleter closes the pipe on every way out. Without a locale command the output is empty,
    // which the caller treats like a system that lists nothing.
    const std::unique_ptr<FILE, int (*)(FILE*)> list(popen("locale -a 2>/dev/null", "r"), pclose);
    if (!list) {
        return names;
    }
    std::array<char, 256> line{};
    while (std::fgets(line.data(), line.size(), list.get())) {
        std::string name = line.data();
        // A newline left on the name would make it unknown, and the test would then check the
        // German fallback instead of the locale.
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        names.push_back(name);
    }
    return names;
}

TEST_F(LocaleEnvironment, EveryInstalledLocaleGivesValidUtf8WithTwoDecimals) {
    const std::vector<std::string> names = installed_locales();
    if (names.empty()) {
        GTEST_SKIP() << "locale -a lists nothing here";
    }
    for (const std::string& name : names) {
        setenv("LC_ALL", name.c_str(), 1);
        const CurrencyFormat format = system_currency_format();
        // The expected decimals follow from the rounding: 1234567.891 has used its seven digits
        // before the decimal point, and -0.004 rounds to zero.
        for (const auto& [amount, decimals] : {std::pair{millions, "00"},
                                               {-millions, "00"},
                                               {change, "20"},
                                               {almost_nothing, "00"}}) {
            const std::string text = betrag_text(amount, format);
            SCOPED_TRACE(name + ": " + text);
            EXPECT_TRUE(is_valid_utf8(text));
            // Searched with the format's own decimal point, so it works for any locale: ",20" is
            // found in "-0,20 €".
            EXPECT_NE(text.find(format.decimal_point + decimals), std::string::npos);
        }
    }
}

} // namespace
