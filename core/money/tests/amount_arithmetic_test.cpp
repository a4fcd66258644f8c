/*
 * Runs Amount's addition, subtraction, negation and comparison over tables of raw bit patterns and
 * checks each outcome against a fixed expectation. A row's patterns enter through
 * Amount::from_bits, the operator under test runs, and arithmetic results leave through bits(), so
 * a wrong zero sign, NaN payload or last significand bit fails a row. Arithmetic and comparison
 * each have a case struct, a printer and a parameterised fixture, with the rows grouped below by
 * what they stress. The tests share only constants, so rows can be added or reordered freely.
 */
#include "amount_test_support.hpp"
#include "amount_test_values.hpp"

#include <quibel/amount.hpp>

#include <compare>
#include <gtest/gtest.h>
#include <ostream>

namespace quibel {
namespace {

using namespace test;

// Subtraction is an operation of its own, not addition of a negated y: for 1 - NaN the expected
// result keeps the NaN's sign, which a prior negation would flip.
enum class Operation { add, subtract };

// Rows are brace-initialised by position, so the field order here is the reading order of the
// tables: x, operation, y, expected.
struct ArithmeticCase {
    const char* what;
    Bits x;
    Operation operation;
    Bits y;
    Bits expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const ArithmeticCase& c, std::ostream* os) {
    *os << c.what;
}

// A fixture is bound to one parameter type, which is why comparisons need a second one.
class ArithmeticCases : public testing::TestWithParam<ArithmeticCase> {};

// The rounding rows sit around half a unit in the last place. Exponent 0x3FBF is 64 below the
// 0x3FFF of 1, so with only bit 63 set y is 2^-64, half of the 2^-63 step above 1: the sum is a
// tie and goes to the even significand. Below 1 the step is 2^-64, so subtracting the same y is
// exact, and the tie moves down to exponent 0x3FBE.
TEST_P(ArithmeticCases, MatchesTheX87) {
    const ArithmeticCase& c = GetParam();
    const Amount x = Amount::from_bits(c.x);
    const Amount y = Amount::from_bits(c.y);
    const Amount result = c.operation == Operation::add ? x + y : x - y;
    // Patterns are compared, not Amounts: as values -0 equals +0 and a NaN differs from itself, so
    // neither could be checked.
    EXPECT_EQ(result.bits(), c.expected)
        << testing::PrintToString(x) << (c.operation == Operation::add ? " + " : " - ")
        << testing::PrintToString(y) << " gave " << testing::PrintToString(result);
}

constexpr Operation add = Operation::add;
constexpr Operation sub = Operation::subtract;

// Expected patterns as an x87 (precision control 64 bits, exceptions masked) computes them.
INSTANTIATE_TEST_SUITE_P(
    RoundingAndZeros, ArithmeticCases,
    testing::Values(
        ArithmeticCase{"tie rounds to the even 1", one, add, {0x3FBF, top}, one},
        ArithmeticCase{
            "tie rounds up to even", {0x3FFF, top | 1}, add, {0x3FBF, top}, {0x3FFF, top | 2}},
        ArithmeticCase{
            "sticky bit beyond a tie rounds up", one, add, {0x3FBF, top | 1}, {0x3FFF, top | 1}},
        ArithmeticCase{
            "carry into a new exponent", {0x3FFF, ~std::uint64_t{0}}, add, {0x3FBF, top}, two},
        ArithmeticCase{
            "exact borrow below 1", one, sub, {0x3FBF, top}, {0x3FFE, ~std::uint64_t{0}}},
        ArithmeticCase{"borrow tie rounds back to 1", one, sub, {0x3FBE, top}, one},
        ArithmeticCase{"borrow above half rounds back to 1", one, sub, {0x3FBD, top}, one},
        ArithmeticCase{"far smaller operand is absorbed", one, add, smallest_normal, one},
        ArithmeticCase{"x - x is +0", one, sub, one, plus_zero},
        ArithmeticCase{"-x + x is +0", minus_one, add, one, plus_zero},
        ArithmeticCase{"-0 + -0 is -0", minus_zero, add, minus_zero, minus_zero},
        ArithmeticCase{"-0 - +0 is -0", minus_zero, sub, plus_zero, minus_zero},
        ArithmeticCase{"+0 + -0 is +0", plus_zero, add, minus_zero, plus_zero},
        ArithmeticCase{"x + 0 is x",
                       {0x3FFB, 0xB851EB851EB851EC},
                       add,
                       minus_zero,
                       {0x3FFB, 0xB851EB851EB851EC}}));

// At the bottom, exponent fields 0 and 1 share one scale, so a denormal sum that reaches bit 63
// becomes normal by taking field 1. At the top, the largest finite exponent is 0x7FFE, so half a
// unit in the last place has exponent 0x7FFE - 64 = 0x7FBE. That tie meets an odd, all-ones
// significand, rounds up and carries into 0x7FFF, which is infinity; at 0x7FBD the addend is a
// quarter unit and is dropped.
INSTANTIATE_TEST_SUITE_P(
    RangeEdges, ArithmeticCases,
    testing::Values(
        ArithmeticCase{"gradual underflow", smallest_normal, sub, smallest_denormal,
                       largest_denormal},
        ArithmeticCase{
            "denormals add exactly", minus_smallest_denormal, sub, smallest_denormal, {0x8000, 2}},
        ArithmeticCase{"denormal cancellation is +0", minus_smallest_denormal, add,
                       smallest_denormal, plus_zero},
        ArithmeticCase{"denormals carry into the normal range", largest_denormal, add,
                       smallest_denormal, smallest_normal},
        ArithmeticCase{"a pseudo-denormal comes out normal",
                       pseudo_denormal,
                       add,
                       plus_zero,
                       {0x0001, top | 1}},
        ArithmeticCase{"overflow to infinity", largest_finite, add, largest_finite, plus_infinity},
        ArithmeticCase{
            "negative overflow", minus_one, sub, largest_finite, {0xFFFE, ~std::uint64_t{0}}},
        ArithmeticCase{
            "a half-ulp tie overflows", largest_finite, add, {0x7FBE, top}, plus_infinity},
        ArithmeticCase{
            "below half an ulp stays finite", largest_finite, add, {0x7FBD, top}, largest_finite}));

// The rows pin an order of precedence: an unsupported pattern beats a NaN, a NaN beats an
// infinity, and between NaNs quiet beats signaling, then the larger significand, then the positive
// sign. The equal-significand row subtracts a positive NaN from a negative one; were y's sign
// flipped first, both would be negative and the positive result impossible.
INSTANTIATE_TEST_SUITE_P(
    SpecialOperands, ArithmeticCases,
    testing::Values(
        ArithmeticCase{"inf + inf", plus_infinity, add, plus_infinity, plus_infinity},
        ArithmeticCase{"inf - -inf", plus_infinity, sub, minus_infinity, plus_infinity},
        ArithmeticCase{"1 - inf", one, sub, plus_infinity, minus_infinity},
        ArithmeticCase{"-inf + inf", minus_infinity, add, plus_infinity, indefinite},
        ArithmeticCase{"inf - inf", plus_infinity, sub, plus_infinity, indefinite},
        ArithmeticCase{"NaN + 1", quiet_nan, add, one, quiet_nan},
        ArithmeticCase{"1 - NaN keeps the NaN's sign", one, sub, minus_quiet_nan, minus_quiet_nan},
        ArithmeticCase{"NaN + inf", quiet_nan, add, plus_infinity, quiet_nan},
        ArithmeticCase{
            "signaling NaN comes out quiet", signaling_nan, add, one, {0x7FFF, 0xC000000000000005}},
        ArithmeticCase{"quiet NaN wins over signaling", signaling_nan, sub, quiet_nan, quiet_nan},
        ArithmeticCase{"larger significand wins", quiet_nan, add, minus_larger_quiet_nan,
                       minus_larger_quiet_nan},
        ArithmeticCase{"equal significands give the positive", minus_larger_quiet_nan, sub,
                       larger_quiet_nan, larger_quiet_nan},
        ArithmeticCase{"unnormal operand", unnormal, add, one, indefinite},
        ArithmeticCase{"pseudo-infinity operand", one, sub, pseudo_infinity, indefinite},
        ArithmeticCase{"pseudo-NaN beats a NaN", pseudo_nan, add, quiet_nan, indefinite}));

// Negation is not 0 - x: that would give +0 for +0 and the indefinite NaN for an unnormal, while
// here all other bits must survive.
TEST(AmountNegation, FlipsOnlyTheSign) {
    for (const Bits bits :
         {plus_zero, one, smallest_denormal, plus_infinity, quiet_nan, unnormal}) {
        const Bits negated = (-Amount::from_bits(bits)).bits();
        EXPECT_EQ(negated.sign_exponent, bits.sign_exponent ^ 0x8000);
        EXPECT_EQ(negated.significand, bits.significand);
    }
}

struct ComparisonCase {
    const char* what;
    Bits x;
    Bits y;
    // The result of x <=> y; the test derives the one for swapped operands.
    std::partial_ordering expected;
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.what;
}

class ComparisonCases : public testing::TestWithParam<ComparisonCase> {};

TEST_P(ComparisonCases, OrdersByValue) {
    const ComparisonCase& c = GetParam();
    const Amount x = Amount::from_bits(c.x);
    const Amount y = Amount::from_bits(c.y);
    // Swapping the operands turns less into greater and back, while equivalent and unordered stay
    // as they are.
    const std::partial_ordering reversed =
        c.expected == std::partial_ordering::unordered ? c.expected : 0 <=> c.expected;
    EXPECT_EQ(x <=> y, c.expected);
    EXPECT_EQ(y <=> x, reversed);
    // Unordered compares unequal to 0, so == must be false and != true even when both operands are
    // the same NaN.
    EXPECT_EQ(x == y, c.expected == 0);
    EXPECT_EQ(x != y, c.expected != 0);
    EXPECT_EQ(x < y, c.expected < 0);
    // Not the negation of the line before: for unordered operands both < and >= must be false.
    EXPECT_EQ(x >= y, c.expected >= 0);
}

// Each row breaks a shortcut. 0.1 and 0.2 share a significand and differ only in exponent; -1 has
// the larger magnitude than -0.5 yet is less; the pseudo-denormal has field 0 and its twin field
// 1, but both unpack to exponent 1 and so are equal.
INSTANTIATE_TEST_SUITE_P(
    Values, ComparisonCases,
    testing::Values(
        ComparisonCase{"-0 == +0", minus_zero, plus_zero, std::partial_ordering::equivalent},
        ComparisonCase{"0.1 < 0.2",
                       {0x3FFB, 0xCCCCCCCCCCCCCCCD},
                       {0x3FFC, 0xCCCCCCCCCCCCCCCD},
                       std::partial_ordering::less},
        ComparisonCase{"same exponent, larger significand",
                       {0x3FFB, 0xCCCCCCCCCCCCCCCD},
                       {0x3FFB, 0xB851EB851EB851EC},
                       std::partial_ordering::greater},
        ComparisonCase{"-1 < -0.5", minus_one, {0xBFFE, top}, std::partial_ordering::less},
        ComparisonCase{"-1 < +0", minus_one, plus_zero, std::partial_ordering::less},
        ComparisonCase{"tiny negative < -0",
                       {0xBFBE, 0xE000000000000000},
                       minus_zero,
                       std::partial_ordering::less},
        ComparisonCase{"denormal > 0", smallest_denormal, minus_zero,
                       std::partial_ordering::greater},
        ComparisonCase{"denormal < smallest normal", largest_denormal, smallest_normal,
                       std::partial_ordering::less},
        ComparisonCase{"pseudo-denormal equals its normal twin",
                       pseudo_denormal,
                       {0x0001, top | 1},
                       std::partial_ordering::equivalent},
        ComparisonCase{"inf > largest", plus_infinity, largest_finite,
                       std::partial_ordering::greater},
        ComparisonCase{"-inf < -largest",
                       minus_infinity,
                       {0xFFFE, ~std::uint64_t{0}},
                       std::partial_ordering::less},
        ComparisonCase{"NaN is unordered with itself", quiet_nan, quiet_nan,
                       std::partial_ordering::unordered},
        ComparisonCase{"NaN is unordered with 1", signaling_nan, one,
                       std::partial_ordering::unordered},
        ComparisonCase{"unnormal is unordered", unnormal, unnormal,
                       std::partial_ordering::unordered},
        ComparisonCase{"pseudo-infinity is unordered", pseudo_infinity, plus_infinity,
                       std::partial_ordering::unordered}));

} // namespace
} // namespace quibel
