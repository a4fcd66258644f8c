// Amount against the x87 itself, bit for bit: TestFloat-style operand patterns, a weighted random
// search and decimal texts, where long double is the x87's 80-bit format (skipped elsewhere); and
// a digest of the same results that every platform checks.
#include "amount_test_support.hpp"
#include "amount_test_values.hpp"

#include <quibel/amount.hpp>
#include <quibel/detail/big_unsigned.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quibel {
namespace {

using test::hardware_is_x87;
using test::top;

constexpr std::uint64_t all_ones = ~std::uint64_t{0};

// The machine's own significands: fares, coins, thresholds.
constexpr std::array<std::uint64_t, 9> machine_significands{
    0xE666666666666666, 0xD333333333333333, 0x9666666666666666,
    0xC333333333333333, 0xECCCCCCCCCCCCCCD, 0xCCCCCCCCCCCCCCCD,
    0xB851EB851EB851EC, 0x83126E978D4FDF3B, 0xE000000000000000};

// Compares x + y and x - y with the hardware; reports the first few differences in full.
class HardwareComparison {
public:
    void check(Bits x, Bits y) {
        const Amount a = Amount::from_bits(x);
        const Amount b = Amount::from_bits(y);
        const long double hx = test::to_hardware(x);
        const long double hy = test::to_hardware(y);
        compare(a, '+', b, (a + b).bits(), test::from_hardware(hx + hy));
        compare(a, '-', b, (a - b).bits(), test::from_hardware(hx - hy));
    }

    void report(const std::string& name) const {
        testing::Test::RecordProperty(name, std::to_string(compared_));
        std::cout << "[ compared ] " << compared_ << ' ' << name << " against the x87\n";
    }

private:
    void compare(Amount a, char operation, Amount b, Bits soft, Bits hard) {
        ++compared_;
        if (soft == hard || ++differences_ > reported_differences) {
            return;
        }
        ADD_FAILURE() << testing::PrintToString(a) << ' ' << operation << ' '
                      << testing::PrintToString(b) << "\n  Amount gave "
                      << testing::PrintToString(soft) << "\n  the x87 gave "
                      << testing::PrintToString(hard);
    }

    static constexpr int reported_differences = 10;
    std::uint64_t compared_ = 0;
    int differences_ = 0;
};

std::vector<std::uint64_t> significand_patterns() {
    std::vector<std::uint64_t> patterns{0, all_ones};
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        patterns.push_back(bit);           // walking one: denormals and unnormals
        patterns.push_back(top | bit);     // walking one below the integer bit
        patterns.push_back(~bit);          // walking zero
        patterns.push_back(all_ones << i); // leading ones: carries, and ties in the low bits
    }
    patterns.insert(patterns.end(), machine_significands.begin(), machine_significands.end());
    return patterns;
}

std::vector<std::uint16_t> sign_exponent_patterns() {
    // zero and denormals, the bottom of the range, around 1 (and 64 places below it, where the
    // sticky bit decides), the machine's coins, fares and thresholds, the top, infinity and NaN
    constexpr std::array<std::uint16_t, 17> exponents{
        0x0000, 0x0001, 0x0002, 0x0041, 0x3FBE, 0x3FBF, 0x3FC0, 0x3FF5, 0x3FFB,
        0x3FFC, 0x3FFE, 0x3FFF, 0x4000, 0x4001, 0x7FFD, 0x7FFE, 0x7FFF};
    std::vector<std::uint16_t> patterns;
    for (const std::uint16_t exponent : exponents) {
        patterns.push_back(exponent);
        patterns.push_back(static_cast<std::uint16_t>(exponent | 0x8000));
    }
    return patterns;
}

// Every sign and exponent pattern with every other; every significand pattern with a short list
// of partners, both ways round.
template <class Visit>
void for_each_generated_pair(Visit visit) {
    const std::vector<std::uint16_t> sign_exponents = sign_exponent_patterns();
    const std::vector<std::uint64_t> significands = significand_patterns();
    const std::array<std::uint64_t, 12> partners{top,
                                                 all_ones,
                                                 top | 1,
                                                 top - 1,
                                                 0xC000000000000000,
                                                 0xFFFFFFFF00000000,
                                                 0x8000000080000000,
                                                 1,
                                                 0,
                                                 machine_significands[0],
                                                 machine_significands[5],
                                                 machine_significands[7]};
    for (const std::uint16_t x_exponent : sign_exponents) {
        for (const std::uint16_t y_exponent : sign_exponents) {
            for (const std::uint64_t x_significand : significands) {
                for (const std::uint64_t y_significand : partners) {
                    const Bits x{x_exponent, x_significand};
                    const Bits y{y_exponent, y_significand};
                    visit(x, y);
                    visit(y, x);
                }
            }
        }
    }
}

// Operand pairs drawn to stress rounding: the second operand is built from the first.
class RoundingStress {
public:
    explicit RoundingStress(std::uint64_t seed)
        : random_(seed) {}

    std::pair<Bits, Bits> next() {
        const Bits x{static_cast<std::uint16_t>(sign() | finite_exponent()), normal_significand()};
        const std::int32_t x_exponent = x.sign_exponent & 0x7FFF;
        Bits y{};
        switch (below(8)) {
        case 0: // cancellation: same exponent or one apart, significands close
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - below(2))),
                 top | (x.significand + below(1 << 16) - (1 << 15))};
            break;
        case 1: // a lone bit 63 to 66 places down: ties and the bits just past them
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - 62 - below(5))),
                 top | (below(2) == 0 ? 0 : random_() >> (1 + below(63)))};
            break;
        case 2: // all ones: carries into a new exponent
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - below(70))),
                 all_ones << below(64)};
            break;
        case 3: // far apart: only the sticky bit is left of the smaller operand
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - 64 - below(200))),
                 normal_significand()};
            break;
        case 4: // near the bottom of the range: denormal results
            y = {static_cast<std::uint16_t>(sign() | below(3)), random_()};
            break;
        default: // anything finite, exponents within the reach of rounding
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - 70 + below(141))),
                 normal_significand()};
            break;
        }
        return below(2) == 0 ? std::pair{x, y} : std::pair{y, x};
    }

private:
    std::int32_t below(std::int32_t bound) {
        return static_cast<std::int32_t>(random_() % static_cast<std::uint64_t>(bound));
    }
    std::uint16_t sign() { return below(2) == 0 ? 0 : 0x8000; }
    static std::uint16_t clamp(std::int32_t exponent) {
        return static_cast<std::uint16_t>(exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent);
    }
    std::uint16_t finite_exponent() {
        // mostly the machine's range, sometimes the ends where underflow and overflow happen
        switch (below(4)) {
        case 0:
            return static_cast<std::uint16_t>(1 + below(80));
        case 1:
            return static_cast<std::uint16_t>(0x7FFE - below(3));
        default:
            return static_cast<std::uint16_t>(0x3FFF - 70 + below(80));
        }
    }
    std::uint64_t normal_significand() {
        const std::uint64_t bits = random_();
        // runs of zeros or ones at the bottom make exact ties and carries likely
        switch (below(3)) {
        case 0:
            return top | (bits << below(64));
        case 1:
            return top | bits | ((std::uint64_t{1} << below(64)) - 1);
        default:
            return top | bits;
        }
    }

    std::mt19937_64 random_;
};

template <class Visit>
void for_each_random_pair(Visit visit) {
    constexpr int pairs = 1'000'000;
    RoundingStress stress{20261222};
    for (int i = 0; i < pairs; ++i) {
        const auto [x, y] = stress.next();
        visit(x, y);
    }
}

constexpr const char* not_x87 =
    "long double is not the x87 80-bit format here: nothing to compare with";

TEST(AmountAgainstX87, GeneratedOperandPatterns) {
    if (!hardware_is_x87) {
        GTEST_SKIP() << not_x87;
    }
    HardwareComparison comparison;
    for_each_generated_pair([&](Bits x, Bits y) { comparison.check(x, y); });
    comparison.report("generated_cases");
}

TEST(AmountAgainstX87, WeightedRandomOperands) {
    if (!hardware_is_x87) {
        GTEST_SKIP() << not_x87;
    }
    HardwareComparison comparison;
    for_each_random_pair([&](Bits x, Bits y) { comparison.check(x, y); });
    comparison.report("random_cases");
}

// Decimal texts: random digits, and exact midpoints between neighbouring extended values (an odd
// 65-bit integer times 2^-k, written out in full), where only the tie rule decides.
class DecimalTexts {
public:
    explicit DecimalTexts(std::uint64_t seed)
        : random_(seed) {}

    std::string next() {
        std::string text = random_() % 2 == 0 ? "" : "-";
        return text + (random_() % 2 == 0 ? random_digits() : midpoint());
    }

private:
    std::string random_digits() {
        std::string digits;
        const std::uint64_t whole = 1 + random_() % 12;
        const std::uint64_t fraction = random_() % 30;
        for (std::uint64_t i = 0; i < whole + fraction; ++i) {
            digits.push_back(static_cast<char>('0' + random_() % 10));
        }
        if (fraction != 0) {
            digits.insert(whole, ".");
        }
        return digits;
    }

    std::string midpoint() {
        detail::BigUnsigned odd{random_() | top}; // 2 * significand + 1
        odd.shift_left(1);
        odd.multiply_add(1, 1);
        const std::int32_t scale = static_cast<std::int32_t>(random_() % 130);
        odd.multiply_by_power(5, scale); // odd / 2^scale = odd * 5^scale / 10^scale
        std::string digits = odd.decimal_digits();
        const std::size_t places = static_cast<std::size_t>(scale);
        if (places == 0) {
            return digits;
        }
        if (digits.size() <= places) {
            digits.insert(0, places + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - places, ".");
        return digits;
    }

    std::mt19937_64 random_;
};

// strtold reads in the C locale here (nothing calls setlocale) and rounds correctly in glibc.
TEST(AmountAgainstX87, DecimalTextsRoundLikeStrtold) {
    if (!hardware_is_x87) {
        GTEST_SKIP() << not_x87;
    }
    constexpr int texts = 20'000;
    DecimalTexts generator{20261222};
    int differences = 0;
    for (int i = 0; i < texts && differences < 10; ++i) {
        const std::string text = generator.next();
        const std::optional<Bits> soft = detail::decimal_to_extended(text);
        ASSERT_TRUE(soft.has_value()) << text;
        const Bits hard = test::from_hardware(std::strtold(text.c_str(), nullptr));
        if (*soft != hard) {
            ++differences;
            ADD_FAILURE() << text << "\n  Amount gave " << testing::PrintToString(*soft)
                          << "\n  strtold gave " << testing::PrintToString(hard);
        }
    }
    testing::Test::RecordProperty("decimal_texts", texts);
    std::cout << "[ compared ] " << texts << " decimal_texts against strtold\n";
}

// FNV-1a over the bits of x + y and x - y.
class ResultDigest {
public:
    void add(Bits x, Bits y) {
        const Amount a = Amount::from_bits(x);
        const Amount b = Amount::from_bits(y);
        mix((a + b).bits());
        mix((a - b).bits());
    }
    std::uint64_t value() const { return value_; }

private:
    void mix(Bits bits) {
        for (int i = 0; i < 2; ++i) {
            mix_byte(static_cast<std::uint8_t>(bits.sign_exponent >> (8 * i)));
        }
        for (int i = 0; i < 8; ++i) {
            mix_byte(static_cast<std::uint8_t>(bits.significand >> (8 * i)));
        }
    }
    void mix_byte(std::uint8_t byte) { value_ = (value_ ^ byte) * 0x100000001B3; }

    std::uint64_t value_ = 0xCBF29CE484222325;
};

// The digests were recorded on x86-64, where the tests above find every one of these results
// equal to the x87's: so the same streams give the x87's bits on any other platform too.
TEST(AmountOnEveryPlatform, GivesTheX87Results) {
    ResultDigest generated;
    for_each_generated_pair([&](Bits x, Bits y) { generated.add(x, y); });
    ResultDigest random;
    for_each_random_pair([&](Bits x, Bits y) { random.add(x, y); });
    EXPECT_EQ(generated.value(), std::uint64_t{0x52BF98F4E5DDEFD5});
    EXPECT_EQ(random.value(), std::uint64_t{0x35C107AE1030D3BB});
}

} // namespace
} // namespace quibel
