#pragma once

// Addition and subtraction of x87 extended values, one small step per function in the manner of
// SoftFloat: align with a sticky shift, add or subtract the magnitudes, then normalise, round to
// nearest even and pack. Operands that are not finite take the x87's special-value rules.
#include <quibel/detail/extended_bits.hpp>

#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>

namespace quibel::detail {

// A 64-bit significand and the 64 bits below it; the lowest bit of `low` is sticky (it stands for
// every nonzero bit shifted out further down).
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

constexpr Wide shift_right_jam(std::uint64_t significand, std::int32_t count) {
    assert(count >= 0);
    if (count == 0) {
        return {significand, 0};
    }
    if (count < 64) {
        return {significand >> count, significand << (64 - count)};
    }
    if (count == 64) {
        return {0, significand};
    }
    if (count < 128) {
        const bool lost = (significand << (128 - count)) != 0;
        return {0, (significand >> (count - 64)) | static_cast<std::uint64_t>(lost)};
    }
    return {0, static_cast<std::uint64_t>(significand != 0)};
}

constexpr Wide shift_left(Wide w, std::int32_t count) {
    assert(count >= 0 && count < 128);
    if (count == 0) {
        return w;
    }
    if (count < 64) {
        return {(w.high << count) | (w.low >> (64 - count)), w.low << count};
    }
    return {w.low << (count - 64), 0};
}

// What the bits below a significand's last place are worth, which is all rounding needs to know.
// From the low word of a Wide:
//
//    bit 63   bits 62 .. 1    bit 0
//   +------+----------------+--------+
//   | half |     below      | sticky |
//   +------+----------------+--------+
//
//   every bit clear                        exactly_zero
//   half clear, a bit below it set         less_than_half
//   half set, every bit below it clear     exactly_half
//   half set, a bit below it set           more_than_half
enum class LostFraction { exactly_zero, less_than_half, exactly_half, more_than_half };

constexpr LostFraction lost_fraction(std::uint64_t low) {
    if (low == 0) {
        return LostFraction::exactly_zero;
    }
    if (low == integer_bit) {
        return LostFraction::exactly_half;
    }
    return low < integer_bit ? LostFraction::less_than_half : LostFraction::more_than_half;
}

constexpr bool round_to_nearest_even_up(LostFraction lost, bool odd) {
    return lost == LostFraction::more_than_half || (lost == LostFraction::exactly_half && odd);
}

constexpr Bits infinity(bool negative) {
    return {static_cast<std::uint16_t>(max_exponent_field | (negative ? sign_mask : 0)),
            integer_bit};
}

// Rounds a significand by the fraction lost below it and packs it; an exponent beyond the largest
// finite one gives infinity. The integer bit is set, or clear only at exponent 1 (a denormal).
constexpr Bits round_pack(bool negative, std::int32_t exponent, std::uint64_t significand,
                          LostFraction lost) {
    assert(exponent >= 1 && ((significand & integer_bit) != 0 || exponent == 1));
    if (round_to_nearest_even_up(lost, (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = integer_bit;
            ++exponent;
        }
    }
    if (exponent >= max_exponent_field) {
        return infinity(negative);
    }
    const std::int32_t field = (significand & integer_bit) != 0 ? exponent : 0;
    return {static_cast<std::uint16_t>(field | (negative ? sign_mask : 0)), significand};
}

// Shifts the leading one up to the integer bit, but never below exponent 1: results smaller than
// the smallest normal stay denormal (gradual underflow).
constexpr Bits normalise_round_pack(bool negative, std::int32_t exponent, Wide w) {
    assert(exponent >= 1);
    if (w.high == 0 && w.low == 0) {
        return {static_cast<std::uint16_t>(negative ? sign_mask : 0), 0};
    }
    const std::int32_t leading_zeros =
        w.high != 0 ? std::countl_zero(w.high) : 64 + std::countl_zero(w.low);
    const std::int32_t shift = leading_zeros < exponent - 1 ? leading_zeros : exponent - 1;
    const Wide normal = shift_left(w, shift);
    return round_pack(negative, exponent - shift, normal.high, lost_fraction(normal.low));
}

constexpr std::strong_ordering compare_magnitudes(Unpacked a, Unpacked b) {
    if (a.exponent != b.exponent) {
        return a.exponent <=> b.exponent;
    }
    return a.significand <=> b.significand;
}

// |a| + |b| with the sign given; a is the operand with the larger exponent.
constexpr Bits add_magnitudes(bool negative, Unpacked a, Unpacked b) {
    assert(a.exponent >= b.exponent);
    Wide w = shift_right_jam(b.significand, a.exponent - b.exponent);
    const std::uint64_t sum = a.significand + w.high;
    std::int32_t exponent = a.exponent;
    if (sum < a.significand) { // carry into a new exponent
        w.low = (w.low >> 1) | (w.low & 1) | (sum << 63);
        w.high = (sum >> 1) | integer_bit;
        ++exponent;
    } else {
        w.high = sum;
    }
    return round_pack(negative, exponent, w.high, lost_fraction(w.low));
}

// |a| - |b| with a's sign, for |a| > |b|. The sticky bit survives the borrow: only two
// alignment places or more leave bits beyond the low word's top ones, and then the result
// normalises by at most one place, so the rounding still sees whether anything was lost.
constexpr Bits subtract_magnitudes(Unpacked a, Unpacked b) {
    assert(compare_magnitudes(a, b) > 0);
    const Wide w = shift_right_jam(b.significand, a.exponent - b.exponent);
    const std::uint64_t borrow = w.low != 0 ? 1 : 0;
    const Wide difference{a.significand - w.high - borrow, 0 - w.low};
    return normalise_round_pack(a.negative, a.exponent, difference);
}

constexpr Bits add_finite(Unpacked a, Unpacked b) {
    if (a.negative == b.negative) {
        return a.exponent >= b.exponent ? add_magnitudes(a.negative, a, b)
                                        : add_magnitudes(a.negative, b, a);
    }
    const std::strong_ordering order = compare_magnitudes(a, b);
    if (order == 0) {
        return {}; // exact cancellation is +0 under round-to-nearest
    }
    return order > 0 ? subtract_magnitudes(a, b) : subtract_magnitudes(b, a);
}

constexpr Bits quieten(Bits nan) {
    return {nan.sign_exponent, nan.significand | quiet_bit};
}

// The x87 picks a quiet NaN over a signaling one, then the larger significand, then the positive
// sign; the operation's sign change does not apply to a NaN operand.
constexpr Bits propagate_nan(Bits x, OperandClass x_class, Bits y, OperandClass y_class) {
    if (!is_nan(y_class)) {
        return quieten(x);
    }
    if (!is_nan(x_class)) {
        return quieten(y);
    }
    if (x_class != y_class) {
        return x_class == OperandClass::quiet_nan ? x : y;
    }
    if (x.significand != y.significand) {
        return quieten(x.significand > y.significand ? x : y);
    }
    return quieten({static_cast<std::uint16_t>(x.sign_exponent & y.sign_exponent), x.significand});
}

// y_negative is the sign y takes in the operation (flipped for a subtraction).
constexpr Bits add_special(Bits x, Bits y, bool y_negative) {
    const OperandClass x_class = classify(x);
    const OperandClass y_class = classify(y);
    if (x_class == OperandClass::unsupported || y_class == OperandClass::unsupported) {
        return indefinite;
    }
    if (is_nan(x_class) || is_nan(y_class)) {
        return propagate_nan(x, x_class, y, y_class);
    }
    if (x_class == OperandClass::infinity && y_class == OperandClass::infinity) {
        return is_negative(x) == y_negative ? x : indefinite;
    }
    return x_class == OperandClass::infinity ? x : infinity(y_negative);
}

constexpr Bits add(Bits x, Bits y, bool subtract) {
    const bool y_negative = is_negative(y) != subtract;
    if (classify(x) != OperandClass::finite || classify(y) != OperandClass::finite) {
        return add_special(x, y, y_negative);
    }
    Unpacked b = unpack_finite(y);
    b.negative = y_negative;
    return add_finite(unpack_finite(x), b);
}

// -0 equals +0; NaNs and unsupported patterns are unordered, even with themselves.
constexpr std::partial_ordering compare(Bits x, Bits y) {
    const OperandClass x_class = classify(x);
    const OperandClass y_class = classify(y);
    if (x_class == OperandClass::unsupported || y_class == OperandClass::unsupported ||
        is_nan(x_class) || is_nan(y_class)) {
        return std::partial_ordering::unordered;
    }
    // Infinity unpacks above every finite value, so it needs no case of its own.
    const Unpacked a = unpack_finite(x);
    const Unpacked b = unpack_finite(y);
    if (a.significand == 0 && b.significand == 0) {
        return std::partial_ordering::equivalent;
    }
    if (a.negative != b.negative) {
        return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const std::strong_ordering magnitude = compare_magnitudes(a, b);
    return a.negative ? 0 <=> magnitude : magnitude;
}

} // namespace quibel::detail
