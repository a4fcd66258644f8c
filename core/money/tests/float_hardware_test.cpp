// Every format against its hardware, bit for bit: Amount against the x87 where long double is its
// 80-bit format, Binary64 and Binary32 against SSE's double and float (each skipped where that
// hardware is absent). TestFloat-style operand patterns, a weighted random search, decimal texts
// and money amounts; and a digest of the same results that every platform checks.
#include "amount_test_support.hpp"

#include <quibel/amount.hpp>
#include <quibel/detail/big_unsigned.hpp>
#include <quibel/float.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quibel {
namespace {

#if defined(__SSE2_MATH__)
constexpr bool hardware_is_sse = true;
#else
constexpr bool hardware_is_sse = false;
#endif

// A format and its hardware twin; each case, a type of its own that names its tests, adds the
// digests of its results (recorded on x86-64, where the tests below find every one of them equal
// to the hardware's).
template <FloatFormat format_, class Hardware_, bool present>
struct Case {
    static constexpr FloatFormat format = format_;
    using Hardware = Hardware_;
    static constexpr bool hardware_present = present;
};

struct X87 : Case<x87_extended, long double, test::hardware_is_x87> {
    static constexpr std::uint64_t generated_digest = 0x52BF98F4E5DDEFD5;
    static constexpr std::uint64_t random_digest = 0x35C107AE1030D3BB;
};
struct Sse64 : Case<ieee_binary64, double, hardware_is_sse> {
    static constexpr std::uint64_t generated_digest = 0x14CC8571DC4668E5;
    static constexpr std::uint64_t random_digest = 0x4B3CC195DAC6ECFE;
};
struct Sse32 : Case<ieee_binary32, float, hardware_is_sse> {
    static constexpr std::uint64_t generated_digest = 0x3B2DA125E46B9C25;
    static constexpr std::uint64_t random_digest = 0x171FA8A554E72F50;
};

// A pattern as sign and exponent field (sign in bit 15) and the stored significand, in every
// format; for the x87 exactly its Bits.
struct Pattern {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;
};

template <FloatFormat format>
struct Layout {
    static constexpr std::int32_t width = format.stored_significand_bits();
    static constexpr std::uint64_t mask = ~std::uint64_t{0} >> (64 - width);
    static constexpr std::uint64_t top = std::uint64_t{1} << (width - 1);
    // What a stored significand needs to be normal: the x87's integer bit, nothing for IEEE.
    static constexpr std::uint64_t integer = format.explicit_integer_bit ? top : 0;

    static FloatStorage<format> stored(Pattern p) {
        return detail::encode<format>(
            (p.sign_exponent & 0x8000) != 0, p.sign_exponent & 0x7FFF,
            ((p.significand & mask) | (format.explicit_integer_bit ? 0 : top << 1))
                << (64 - format.precision));
    }
    static std::uint64_t significand_of(FloatStorage<format> s) {
        if constexpr (format.explicit_integer_bit) {
            return s.significand;
        } else {
            return s & mask;
        }
    }
};

template <class Hardware, class Storage>
Hardware to_hardware(Storage bits) {
    if constexpr (std::is_same_v<Storage, Bits>) {
        return test::to_hardware(bits);
    } else {
        static_assert(sizeof(Hardware) == sizeof(Storage));
        Hardware value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
}

template <class Storage, class Hardware>
Storage from_hardware(Hardware value) {
    if constexpr (std::is_same_v<Storage, Bits>) {
        return test::from_hardware(value);
    } else {
        Storage bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
}

// x + y with x as SSE's first source: a compiler may swap the operands of +, which only a sum of
// two NaNs shows. The x87's rule is symmetric.
template <class Hardware>
Hardware hardware_sum(Hardware x, Hardware y) {
#if defined(__SSE2_MATH__)
    if constexpr (std::is_same_v<Hardware, double>) {
        __asm__("addsd %1, %0" : "+x"(x) : "x"(y));
        return x;
    } else if constexpr (std::is_same_v<Hardware, float>) {
        __asm__("addss %1, %0" : "+x"(x) : "x"(y));
        return x;
    }
#endif
    return x + y;
}

template <class Storage>
void print_storage(Storage bits, std::ostream* os) {
    if constexpr (std::is_same_v<Storage, Bits>) {
        PrintTo(bits, os);
    } else {
        *os << std::hex << std::uppercase << std::uint64_t{bits} << std::dec;
    }
}

// Compares x + y, x - y and their order with the hardware; reports the first few differences.
template <class C>
class HardwareComparison {
public:
    using Number = Float<C::format>;
    using Storage = typename Number::Storage;
    using Hardware = typename C::Hardware;

    void check(Storage x, Storage y) {
        const Number a = Number::from_bits(x);
        const Number b = Number::from_bits(y);
        const Hardware hx = to_hardware<Hardware>(x);
        const Hardware hy = to_hardware<Hardware>(y);
        compare(x, "+", y, (a + b).bits(), from_hardware<Storage>(hardware_sum(hx, hy)));
        compare(x, "-", y, (a - b).bits(), from_hardware<Storage>(hx - hy));
        // The three outcomes as a small pattern, so that they are reported as the sums are.
        const auto order = [](bool less, bool equal, bool greater) {
            return Layout<C::format>::stored({0, std::uint64_t{less} + 2 * equal + 4 * greater});
        };
        compare(x, "<=>", y, order(a<b, a == b, a> b), order(hx<hy, hx == hy, hx> hy));
    }

    void report(const std::string& name) const {
        testing::Test::RecordProperty(name, std::to_string(compared_));
        std::cout << "[ compared ] " << compared_ << ' ' << name << " against the hardware\n";
    }

private:
    void compare(Storage x, const char* operation, Storage y, Storage soft, Storage hard) {
        ++compared_;
        if (soft == hard || ++differences_ > reported_differences) {
            return;
        }
        std::ostringstream message;
        print_storage(x, &message);
        message << ' ' << operation << ' ';
        print_storage(y, &message);
        message << "\n  software gave ";
        print_storage(soft, &message);
        message << "\n  hardware gave ";
        print_storage(hard, &message);
        ADD_FAILURE() << message.str();
    }

    static constexpr int reported_differences = 10;
    std::uint64_t compared_ = 0;
    int differences_ = 0;
};

// The machine's own significands: fares, coins, thresholds, and a fare's residue (7 * 2^k).
template <FloatFormat format>
std::array<std::uint64_t, 9> machine_significands() {
    std::array<std::uint64_t, 9> significands{};
    const std::array<const char*, 9> texts{"1.8", "3.3",  "4.7",   "6.1", "7.4",
                                           "0.1", "0.09", "0.001", "1.75"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        significands[i] =
            Layout<format>::significand_of(*detail::decimal_to_float<format>(texts[i]));
    }
    return significands;
}

template <FloatFormat format>
std::vector<std::uint64_t> significand_patterns() {
    using L = Layout<format>;
    std::vector<std::uint64_t> patterns{0, L::mask};
    for (int i = 0; i < L::width; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        patterns.push_back(bit);                      // walking one: denormals and unnormals
        patterns.push_back(L::top | bit);             // walking one below the top bit
        patterns.push_back(~bit & L::mask);           // walking zero
        patterns.push_back((L::mask << i) & L::mask); // leading ones: carries, ties in the low bits
    }
    const std::array<std::uint64_t, 9> machine = machine_significands<format>();
    patterns.insert(patterns.end(), machine.begin(), machine.end());
    return patterns;
}

template <FloatFormat format>
std::vector<std::uint16_t> sign_exponent_patterns() {
    // zero and denormals, the bottom of the range, around 1 (and a precision below it, where the
    // sticky bit decides), the machine's coins, fares and thresholds, the top, infinity and NaN
    constexpr std::int32_t p = format.precision;
    constexpr std::int32_t bias = format.bias();
    constexpr std::int32_t max = format.max_exponent_field();
    constexpr std::array<std::int32_t, 17> exponents{
        0,         1,        2,        p + 1,    bias - p - 1, bias - p, bias - p + 1,
        bias - 10, bias - 4, bias - 3, bias - 1, bias,         bias + 1, bias + 2,
        max - 2,   max - 1,  max};
    std::vector<std::uint16_t> patterns;
    for (const std::int32_t exponent : exponents) {
        patterns.push_back(static_cast<std::uint16_t>(exponent));
        patterns.push_back(static_cast<std::uint16_t>(exponent | 0x8000));
    }
    return patterns;
}

// Every sign and exponent pattern with every other; every significand pattern with a short list
// of partners, both ways round.
template <FloatFormat format, class Visit>
void for_each_generated_pair(Visit visit) {
    using L = Layout<format>;
    const std::vector<std::uint16_t> sign_exponents = sign_exponent_patterns<format>();
    const std::vector<std::uint64_t> significands = significand_patterns<format>();
    const std::array<std::uint64_t, 9> machine = machine_significands<format>();
    const std::array<std::uint64_t, 12> partners{L::top,
                                                 L::mask,
                                                 L::top | 1,
                                                 L::top - 1,
                                                 L::top | (L::top >> 1),
                                                 (L::mask << (L::width / 2)) & L::mask,
                                                 L::top | (std::uint64_t{1} << (L::width / 2 - 1)),
                                                 1,
                                                 0,
                                                 machine[0],
                                                 machine[5],
                                                 machine[7]};
    for (const std::uint16_t x_exponent : sign_exponents) {
        for (const std::uint16_t y_exponent : sign_exponents) {
            for (const std::uint64_t x_significand : significands) {
                for (const std::uint64_t y_significand : partners) {
                    const auto x = L::stored({x_exponent, x_significand});
                    const auto y = L::stored({y_exponent, y_significand});
                    visit(x, y);
                    visit(y, x);
                }
            }
        }
    }
}

// Operand pairs drawn to stress rounding: the second operand is built from the first.
template <FloatFormat format>
class RoundingStress {
    using L = Layout<format>;
    static constexpr std::int32_t p = format.precision;

public:
    explicit RoundingStress(std::uint64_t seed)
        : random_(seed) {}

    std::pair<FloatStorage<format>, FloatStorage<format>> next() {
        const Pattern x{static_cast<std::uint16_t>(sign() | finite_exponent()),
                        normal_significand()};
        const std::int32_t x_exponent = x.sign_exponent & 0x7FFF;
        Pattern y{};
        switch (below(8)) {
        case 0: // cancellation: same exponent or one apart, significands close
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - below(2))),
                 L::integer | ((x.significand + below(1 << 16) - (1 << 15)) & L::mask)};
            break;
        case 1: // a lone bit a precision or a few places more down: ties and the bits past them
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - (p - 2) - below(5))),
                 L::integer | ((below(2) == 0 ? 0 : random_() >> (1 + below(63))) & L::mask)};
            break;
        case 2: // all ones: carries into a new exponent
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - below(p + 6))),
                 (L::mask << below(L::width)) & L::mask};
            break;
        case 3: // far apart: only the sticky bit is left of the smaller operand
            y = {static_cast<std::uint16_t>(sign() | clamp(x_exponent - p - below(200))),
                 normal_significand()};
            break;
        case 4: // near the bottom of the range: denormal results
            y = {static_cast<std::uint16_t>(sign() | below(3)), random_() & L::mask};
            break;
        default: // anything finite, exponents within the reach of rounding
            y = {static_cast<std::uint16_t>(sign() |
                                            clamp(x_exponent - (p + 6) + below(2 * p + 13))),
                 normal_significand()};
            break;
        }
        return below(2) == 0 ? std::pair{L::stored(x), L::stored(y)}
                             : std::pair{L::stored(y), L::stored(x)};
    }

private:
    std::int32_t below(std::int32_t bound) {
        return static_cast<std::int32_t>(random_() % static_cast<std::uint64_t>(bound));
    }
    std::uint16_t sign() { return below(2) == 0 ? 0 : 0x8000; }
    static std::uint16_t clamp(std::int32_t exponent) {
        constexpr std::int32_t largest = format.max_exponent_field() - 1;
        return static_cast<std::uint16_t>(exponent < 1         ? 1
                                          : exponent > largest ? largest
                                                               : exponent);
    }
    std::uint16_t finite_exponent() {
        // mostly the machine's range, sometimes the ends where underflow and overflow happen
        switch (below(4)) {
        case 0:
            return static_cast<std::uint16_t>(1 + below(p + 16));
        case 1:
            return static_cast<std::uint16_t>(format.max_exponent_field() - 1 - below(3));
        default:
            return static_cast<std::uint16_t>(format.bias() - (p + 6) + below(p + 16));
        }
    }
    std::uint64_t normal_significand() {
        const std::uint64_t bits = random_();
        // runs of zeros or ones at the bottom make exact ties and carries likely
        switch (below(3)) {
        case 0:
            return L::integer | ((bits << below(L::width)) & L::mask);
        case 1:
            return L::integer | ((bits | ((std::uint64_t{1} << below(L::width)) - 1)) & L::mask);
        default:
            return L::integer | (bits & L::mask);
        }
    }

    std::mt19937_64 random_;
};

template <FloatFormat format, class Visit>
void for_each_random_pair(Visit visit) {
    constexpr int pairs = 1'000'000;
    RoundingStress<format> stress{20261222};
    for (int i = 0; i < pairs; ++i) {
        const auto [x, y] = stress.next();
        visit(x, y);
    }
}

// Decimal texts: random digits, and exact midpoints between neighbouring values (an odd
// (p+1)-bit integer times 2^-k, written out in full), where only the tie rule decides.
template <FloatFormat format>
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
        // 2 * significand + 1
        detail::BigUnsigned odd{(random_() >> (64 - format.precision)) |
                                (std::uint64_t{1} << (format.precision - 1))};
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

// Every amount of whole cents below 100, either sign, as the machine's constants are written.
std::vector<std::string> money_texts() {
    std::vector<std::string> texts;
    for (int cents = 0; cents < 10'000; ++cents) {
        const std::string text = std::to_string(cents / 100) + "." +
                                 std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
        texts.push_back(text);
        texts.push_back("-" + text);
    }
    return texts;
}

// strto* read in the C locale here (nothing calls setlocale) and round correctly in glibc.
template <class Hardware>
Hardware read_hardware(const std::string& text) {
    if constexpr (std::is_same_v<Hardware, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else if constexpr (std::is_same_v<Hardware, double>) {
        return std::strtod(text.c_str(), nullptr);
    } else {
        return std::strtold(text.c_str(), nullptr);
    }
}

// FNV-1a over the bits of x + y and x - y, the x87's two words as it stores them.
template <FloatFormat format>
class ResultDigest {
public:
    void add(FloatStorage<format> x, FloatStorage<format> y) {
        const auto a = Float<format>::from_bits(x);
        const auto b = Float<format>::from_bits(y);
        mix((a + b).bits());
        mix((a - b).bits());
    }
    std::uint64_t value() const { return value_; }

private:
    void mix(FloatStorage<format> bits) {
        if constexpr (format.explicit_integer_bit) {
            mix_bytes(bits.sign_exponent, 2);
            mix_bytes(bits.significand, 8);
        } else {
            mix_bytes(bits, sizeof bits);
        }
    }
    void mix_bytes(std::uint64_t word, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            value_ = (value_ ^ static_cast<std::uint8_t>(word >> (8 * i))) * 0x100000001B3;
        }
    }

    std::uint64_t value_ = 0xCBF29CE484222325;
};

template <class C>
class FloatAgainstHardware : public testing::Test {
protected:
    static constexpr FloatFormat format = C::format;
    void SetUp() override {
        if (!C::hardware_present) {
            GTEST_SKIP() << "no hardware of this format here to compare with";
        }
    }
};

struct CaseNames {
    template <class C>
    static std::string GetName(int) {
        return std::is_same_v<C, X87> ? "X87" : std::is_same_v<C, Sse64> ? "Sse64" : "Sse32";
    }
};

using Cases = testing::Types<X87, Sse64, Sse32>;
TYPED_TEST_SUITE(FloatAgainstHardware, Cases, CaseNames);

TYPED_TEST(FloatAgainstHardware, GeneratedOperandPatterns) {
    HardwareComparison<TypeParam> comparison;
    for_each_generated_pair<TestFixture::format>([&](auto x, auto y) { comparison.check(x, y); });
    comparison.report("generated_cases");
}

TYPED_TEST(FloatAgainstHardware, WeightedRandomOperands) {
    HardwareComparison<TypeParam> comparison;
    for_each_random_pair<TestFixture::format>([&](auto x, auto y) { comparison.check(x, y); });
    comparison.report("random_cases");
}

TYPED_TEST(FloatAgainstHardware, DecimalTextsRoundLikeStrtod) {
    constexpr int random_texts = 20'000;
    std::vector<std::string> texts = money_texts();
    DecimalTexts<TestFixture::format> generator{20261222};
    for (int i = 0; i < random_texts; ++i) {
        texts.push_back(generator.next());
    }
    int differences = 0;
    for (const std::string& text : texts) {
        const auto soft = detail::decimal_to_float<TestFixture::format>(text);
        ASSERT_TRUE(soft.has_value()) << text;
        const auto hard = from_hardware<FloatStorage<TestFixture::format>>(
            read_hardware<typename TypeParam::Hardware>(text));
        if (*soft != hard && ++differences <= 10) {
            std::ostringstream message;
            message << text << "\n  software gave ";
            print_storage(*soft, &message);
            message << "\n  strtod gave ";
            print_storage(hard, &message);
            ADD_FAILURE() << message.str();
        }
    }
    testing::Test::RecordProperty("decimal_texts", static_cast<int>(texts.size()));
    std::cout << "[ compared ] " << texts.size() << " decimal_texts against strto*\n";
}

// The neighbours of every generated operand against nextafter towards the infinities; not the
// x87's unsupported patterns and pseudo-denormals, whose bits nextafterl steps as they stand
// where the x87 reads a pseudo-denormal as its normal twin.
TYPED_TEST(FloatAgainstHardware, NeighboursAreNextafters) {
    using Number = Float<TestFixture::format>;
    using Hardware = typename TypeParam::Hardware;
    constexpr Hardware infinity = std::numeric_limits<Hardware>::infinity();
    int differences = 0;
    for_each_generated_pair<TestFixture::format>([&](auto x, auto) {
        const detail::Fields fields = detail::decode<TestFixture::format>(x);
        const bool pseudo_denormal =
            fields.exponent_field == 0 && (fields.significand & detail::top_bit) != 0;
        // MinGW's nextafterl steps from -0 to the negative side; zero's neighbours stand in the
        // table of each format's neighbours.
        const bool zero = fields.exponent_field == 0 && fields.significand == 0;
        if (detail::classify<TestFixture::format>(fields) == detail::OperandClass::unsupported ||
            pseudo_denormal || zero || differences > 10) {
            return;
        }
        const Number value = Number::from_bits(x);
        const Hardware hard = to_hardware<Hardware>(x);
        const auto up = from_hardware<typename Number::Storage>(std::nextafter(hard, infinity));
        const auto down = from_hardware<typename Number::Storage>(std::nextafter(hard, -infinity));
        if (value.next_up().bits() != up || value.next_down().bits() != down) {
            ++differences;
            std::ostringstream message;
            print_storage(x, &message);
            message << ": next_up ";
            print_storage(value.next_up().bits(), &message);
            message << " against ";
            print_storage(up, &message);
            message << ", next_down ";
            print_storage(value.next_down().bits(), &message);
            message << " against ";
            print_storage(down, &message);
            ADD_FAILURE() << message.str();
        }
    });
}

template <class C>
class FloatOnEveryPlatform : public testing::Test {};
TYPED_TEST_SUITE(FloatOnEveryPlatform, Cases, CaseNames);

TYPED_TEST(FloatOnEveryPlatform, GivesTheHardwareResults) {
    constexpr FloatFormat format = TypeParam::format;
    ResultDigest<format> generated;
    for_each_generated_pair<format>([&](auto x, auto y) { generated.add(x, y); });
    ResultDigest<format> random;
    for_each_random_pair<format>([&](auto x, auto y) { random.add(x, y); });
    EXPECT_EQ(generated.value(), TypeParam::generated_digest);
    EXPECT_EQ(random.value(), TypeParam::random_digest);
}

} // namespace
} // namespace quibel
