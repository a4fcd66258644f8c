// glibc's own money formatter as the reference where std::moneypunct cannot express a locale.
#include <quibel/system_currency.hpp>

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <memory>
#include <monetary.h>
#include <optional>
#include <string>
#include <type_traits>

namespace {

using quibel::Amount;
using quibel::betrag_text;
using quibel::CurrencyFormat;

using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, void (*)(locale_t)>;

// LC_ALL names the locale for the reads; LC_ALL as it was afterwards.
class UnderLcAll {
public:
    explicit UnderLcAll(const char* name) {
        if (const char* value = std::getenv("LC_ALL")) {
            saved_ = value;
        }
        setenv("LC_ALL", name, 1);
    }
    ~UnderLcAll() {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    UnderLcAll(const UnderLcAll&) = delete;
    UnderLcAll& operator=(const UnderLcAll&) = delete;

private:
    std::optional<std::string> saved_;
};

struct Row {
    Amount amount;
    const char* cents; // what the amount text shows, as strfmon is given it
};

// nl_NL's n_sep_by_space 2 puts the space between the symbol and the sign ("€ -0,20"), which the
// facet reads as a space before the value. strfmon rounds a tie to even and the amount text rounds
// it up, so strfmon is given the cents the amount text shows.
TEST(SpacedSigns, ArePlacedAsStrfmonPlacesThem) {
    const char* const name = "nl_NL.UTF-8";
    const Locale monetary(newlocale(LC_MONETARY_MASK, name, nullptr), freelocale);
    if (!monetary) {
        GTEST_SKIP() << name << " is not generated here (scripts/setup generates it)";
    }
    const UnderLcAll environment(name);
    const CurrencyFormat format = quibel::system_currency_format();
    const Amount change = Amount::from_decimal("-0.20");
    const Amount debt = Amount::from_decimal("-1234.5");
    const Amount millions = Amount::from_decimal("1234567.891");
    const Row rows[] = {
        {change, "-0.20"},
        {-change, "0.20"},
        {Amount{}, "0"},
        {-Amount{}, "0"},
        {Amount::from_decimal("-0.004"), "0"},
        {-debt, "1234.50"},
        {debt, "-1234.50"},
        {millions, "1234568.00"},
        {-millions, "-1234568.00"},
        // Ties, exact in binary: up in the amount text.
        {Amount::from_decimal("0.125"), "0.13"},
        {Amount::from_decimal("-0.375"), "-0.38"},
        {Amount::from_decimal("-1234.625"), "-1234.63"},
        // Not a tie: the nearest extended value lies below 999.995.
        {Amount::from_decimal("-999.995"), "-999.99"},
    };
    for (const Row& row : rows) {
        std::array<char, 64> expected{};
        ASSERT_GT(strfmon_l(expected.data(), expected.size(), monetary.get(), "%.2n",
                            std::strtod(row.cents, nullptr)),
                  0);
        EXPECT_EQ(betrag_text(row.amount, format), expected.data()) << row.cents;
    }
}

} // namespace
