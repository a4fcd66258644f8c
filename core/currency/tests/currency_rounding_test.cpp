#include "currency_rounding.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using quibel::DecimalExpansion;
using quibel::detail::round_for_text;
using quibel::detail::RoundedMagnitude;

struct Case {
    DecimalExpansion exact;
    RoundedMagnitude rounded;
};

// Exact decimal expansions made by hand, so ties and carries are hit exactly.
const Case cases[] = {
    {{false, "1", "8"}, {"1", "80"}},
    {{false, "0", ""}, {"0", "00"}},
    {{true, "0", "2"}, {"0", "20"}}, // the sign is the caller's
    {{false, "0", "125"}, {"0", "13"}},
    {{false, "0", "124999999999"}, {"0", "12"}},
    {{false, "0", "005"}, {"0", "01"}},
    {{true, "0", "004999999999999"}, {"0", "00"}},
    {{false, "0", "001234567"}, {"0", "00"}}, // seven digits, all below the cents
    {{false, "0", "995"}, {"1", "00"}},       // carry out of the leading zero
    {{false, "999", "995"}, {"1000", "00"}},
    {{false, "99999", "995"}, {"100000", "00"}},
    {{false, "123456", "789"}, {"123456", "80"}}, // seven digits before the cents
    {{false, "123456", "749"}, {"123456", "70"}},
    {{false, "1234567", "891"}, {"1234568", "00"}},
    {{false, "1234567", "5"}, {"1234568", "00"}},
    {{false, "1234567", "4999"}, {"1234567", "00"}},
    {{false, "9999999", "5"}, {"10000000", "00"}}, // the carry adds a digit
    {{false, "9999999", "49"}, {"9999999", "00"}},
    {{false, "12345678", "9"}, {"12345680", "00"}},
    {{false, "99999999", "49"}, {"100000000", "00"}},
    {{false, "1" + std::string(30, '0'), "5"}, {"1" + std::string(30, '0'), "00"}},
    {{false, "0", std::string(16000, '0') + "9"}, {"0", "00"}}, // as long as a denormal's
};

TEST(CurrencyRounding, HalfUpToCentsAndSevenSignificantDigits) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exact.integer_digits.substr(0, 40) + "." +
                     c.exact.fraction_digits.substr(0, 40));
        EXPECT_EQ(round_for_text(c.exact), c.rounded);
    }
}

TEST(CurrencyRounding, ToleratesLeadingAndMissingIntegerDigits) {
    EXPECT_EQ(round_for_text({false, "", "5"}), (RoundedMagnitude{"0", "50"}));
    EXPECT_EQ(round_for_text({false, "0012", "345"}), (RoundedMagnitude{"12", "35"}));
}

} // namespace
