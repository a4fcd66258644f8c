#pragma once

// Addition, subtraction, comparison and neighbours of binary floating-point values, once for every
// format, one small step per function in the manner of SoftFloat: align with a sticky shift, add
// or subtract the magnitudes, then normalise, round to nearest even and pack. Operands that are not
// finite follow the hardware's special-value rules.
#include <quibel/detail/float_fields.hpp>

#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>

namespace quibel::detail {

// A significand and the 64 bits below it; the lowest bit of `low` is sticky (it stands for every
// nonzero bit shifted out further down).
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
    if (count < 128) {
        const bool lost = ((significand << (127 - count)) << 1) != 0;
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

// Rounds a significand with the bits below it to the format's precision and packs it; an exponent
// beyond the largest finite one gives infinity. The bits lost below the last place decide alone:
//
//    top bit   bits below     bit 0
//   +-------+--------------+--------+
//   | half  |    below     | sticky |      folded into one guard word, they are
//   +-------+--------------+--------+      less than half, exactly half or more than half
//
// The integer bit is set, or clear only at exponent 1 (a denormal).
template <FloatFormat format>
constexpr FloatStorage<format> round_pack(bool negative, std::int32_t exponent, Wide w) {
    assert(exponent >= 1 && ((w.high & top_bit) != 0 || exponent == 1));
    std::uint64_t significand = w.high & ~(unit<format> - 1);
    std::uint64_t guard = w.low;
    if constexpr (format.precision != 64) {
        guard = (w.high << format.precision) | static_cast<std::uint64_t>(w.low != 0);
    }
    if (guard > top_bit || (guard == top_bit && (significand & unit<format>) != 0)) {
        significand += unit<format>;
        if (significand == 0) { // carried into a new exponent
            significand = top_bit;
            ++exponent;
        }
    }
    if (exponent >= format.max_exponent_field()) {
        return infinity<format>(negative);
    }
    return pack<format>(negative, exponent, significand);
}

// Shifts the leading one up to the integer bit, but never below exponent 1: results smaller than
// the smallest normal stay denormal (gradual underflow).
template <FloatFormat format>
constexpr FloatStorage<format> normalise_round_pack(bool negative, std::int32_t exponent, Wide w) {
    const std::int32_t leading_zeros =
        w.high != 0 ? std::countl_zero(w.high) : 64 + std::countl_zero(w.low);
    const std::int32_t shift = leading_zeros < exponent - 1 ? leading_zeros : exponent - 1;
    return round_pack<format>(negative, exponent - shift, shift_left(w, shift));
}

constexpr std::strong_ordering compare_magnitudes(Unpacked a, Unpacked b) {
    if (a.exponent != b.exponent) {
        return a.exponent <=> b.exponent;
    }
    return a.significand <=> b.significand;
}

// |a| + |b| with the sign given; a is the operand with the larger exponent. A carry moves the sum
// one place down, its last bit joining the sticky one.
template <FloatFormat format>
constexpr FloatStorage<format> add_magnitudes(bool negative, Unpacked a, Unpacked b) {
    assert(a.exponent >= b.exponent);
    Wide w = shift_right_jam(b.significand, a.exponent - b.exponent);
    const std::uint64_t sum = a.significand + w.high;
    std::int32_t exponent = a.exponent;
    if (sum < a.significand) {
        w.low = (w.low >> 1) | (w.low & 1) | (sum << 63);
        w.high = (sum >> 1) | top_bit;
        ++exponent;
    } else {
        w.high = sum;
    }
    return round_pack<format>(negative, exponent, w);
}

// |a| - |b| with a's sign, for |a| > |b|. The sticky bit survives the borrow: only two
// alignment places or more leave bits beyond the low word's top ones, and then the result
// normalises by at most one place, so the rounding still sees whether anything was lost.
template <FloatFormat format>
constexpr FloatStorage<format> subtract_magnitudes(Unpacked a, Unpacked b) {
    assert(compare_magnitudes(a, b) > 0);
    const Wide w = shift_right_jam(b.significand, a.exponent - b.exponent);
    const std::uint64_t borrow = w.low != 0 ? 1 : 0;
    const Wide difference{a.significand - w.high - borrow, 0 - w.low};
    return normalise_round_pack<format>(a.negative, a.exponent, difference);
}

template <FloatFormat format>
constexpr FloatStorage<format> add_finite(Unpacked a, Unpacked b) {
    if (a.negative == b.negative) {
        return a.exponent >= b.exponent ? add_magnitudes<format>(a.negative, a, b)
                                        : add_magnitudes<format>(a.negative, b, a);
    }
    const std::strong_ordering order = compare_magnitudes(a, b);
    if (order == 0) {
        return encode<format>(false, 0, 0); // exact cancellation is +0 under round-to-nearest
    }
    return order > 0 ? subtract_magnitudes<format>(a, b) : subtract_magnitudes<format>(b, a);
}

template <FloatFormat format>
constexpr FloatStorage<format> quieten(Fields nan) {
    return encode<format>(nan.negative, nan.exponent_field, nan.significand | quiet_bit);
}

// The operation's sign change does not apply to a NaN operand.
template <FloatFormat format>
constexpr FloatStorage<format> propagate_nan(Fields x, OperandClass x_class, Fields y,
                                             OperandClass y_class) {
    if (!is_nan(y_class) || (format.nan_rule == NanRule::first_operand && is_nan(x_class))) {
        return quieten<format>(x);
    }
    if (!is_nan(x_class)) {
        return quieten<format>(y);
    }
    if (x_class != y_class) {
        return quieten<format>(x_class == OperandClass::quiet_nan ? x : y);
    }
    if (x.significand != y.significand) {
        return quieten<format>(x.significand > y.significand ? x : y);
    }
    return quieten<format>({x.negative && y.negative, x.exponent_field, x.significand});
}

// y_negative is the sign y takes in the operation (flipped for a subtraction).
template <FloatFormat format>
constexpr FloatStorage<format> add_special(Fields x, Fields y, bool y_negative) {
    const OperandClass x_class = classify<format>(x);
    const OperandClass y_class = classify<format>(y);
    if (x_class == OperandClass::unsupported || y_class == OperandClass::unsupported) {
        return indefinite<format>();
    }
    if (is_nan(x_class) || is_nan(y_class)) {
        return propagate_nan<format>(x, x_class, y, y_class);
    }
    if (x_class == OperandClass::infinity && y_class == OperandClass::infinity) {
        return x.negative == y_negative ? infinity<format>(x.negative) : indefinite<format>();
    }
    return infinity<format>(x_class == OperandClass::infinity ? x.negative : y_negative);
}

template <FloatFormat format>
constexpr FloatStorage<format> add(FloatStorage<format> x_stored, FloatStorage<format> y_stored,
                                   bool subtract) {
    const Fields x = decode<format>(x_stored);
    const Fields y = decode<format>(y_stored);
    const bool y_negative = y.negative != subtract;
    if (!is_finite<format>(x) || !is_finite<format>(y)) {
        return add_special<format>(x, y, y_negative);
    }
    Unpacked b = unpack_finite(y);
    b.negative = y_negative;
    return add_finite<format>(unpack_finite(x), b);
}

// -0 equals +0; NaNs and unsupported patterns are unordered, even with themselves.
template <FloatFormat format>
constexpr std::partial_ordering compare(FloatStorage<format> x_stored,
                                        FloatStorage<format> y_stored) {
    const Fields x = decode<format>(x_stored);
    const Fields y = decode<format>(y_stored);
    const OperandClass x_class = classify<format>(x);
    const OperandClass y_class = classify<format>(y);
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
    const std::strong_ordering magnitude =
        a.exponent != b.exponent ? a.exponent <=> b.exponent : a.significand <=> b.significand;
    return a.negative ? 0 <=> magnitude : magnitude;
}

// The nearest value of a whole number (exact unless it has more bits than the precision).
template <FloatFormat format>
constexpr FloatStorage<format> from_integer(std::int64_t whole) {
    const bool negative = whole < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    if (magnitude == 0) {
        return encode<format>(false, 0, 0);
    }
    const std::int32_t shift = std::countl_zero(magnitude);
    return round_pack<format>(negative, format.bias() + 63 - shift, {magnitude << shift, 0});
}

// One step up in magnitude: past the largest significand the exponent rises, past the largest
// finite value to infinity; the largest denormal steps to the smallest normal by itself.
template <FloatFormat format>
constexpr FloatStorage<format> step_away_from_zero(Unpacked v) {
    const std::uint64_t significand = v.significand + unit<format>;
    if (significand == 0) {
        return pack<format>(v.negative, v.exponent + 1, top_bit);
    }
    return pack<format>(v.negative, v.exponent, significand);
}

// One step down in magnitude, for a nonzero finite value: from a power of two the last place
// halves, except at the bottom of the normal range, where the denormals go on evenly.
template <FloatFormat format>
constexpr FloatStorage<format> step_towards_zero(Unpacked v) {
    if (v.significand == top_bit && v.exponent > 1) {
        return pack<format>(v.negative, v.exponent - 1, ~(unit<format> - 1));
    }
    return pack<format>(v.negative, v.exponent, v.significand - unit<format>);
}

// IEEE 754's nextUp: the least value above; NaNs come out quiet, -0 and +0 step to the smallest
// denormal, the largest negative denormal to -0, -infinity to the lowest finite value.
template <FloatFormat format>
constexpr FloatStorage<format> next_up(FloatStorage<format> stored) {
    const Fields value = decode<format>(stored);
    switch (classify<format>(value)) {
    case OperandClass::unsupported:
        return indefinite<format>();
    case OperandClass::quiet_nan:
    case OperandClass::signaling_nan:
        return quieten<format>(value);
    case OperandClass::infinity:
        return value.negative
                   ? encode<format>(true, format.max_exponent_field() - 1, ~(unit<format> - 1))
                   : stored;
    case OperandClass::finite:
        break;
    }
    const Unpacked v = unpack_finite(value);
    if (v.significand == 0) {
        return pack<format>(false, 1, unit<format>);
    }
    return v.negative ? step_towards_zero<format>(v) : step_away_from_zero<format>(v);
}

// The distance from |x| to the next value of greater magnitude, a power of two (as Java's
// Math.ulp): the last place of x's binade, the smallest denormal for denormals and zero.
// Infinities give +infinity; NaNs come out quiet.
template <FloatFormat format>
constexpr FloatStorage<format> ulp(FloatStorage<format> stored) {
    const Fields value = decode<format>(stored);
    const OperandClass value_class = classify<format>(value);
    if (value_class == OperandClass::infinity) {
        return infinity<format>(false);
    }
    if (value_class != OperandClass::finite) {
        return next_up<format>(stored);
    }
    const std::int32_t exponent = unpack_finite(value).exponent;
    const std::int32_t place = exponent - (format.precision - 1);
    return place >= 1 ? pack<format>(false, place, top_bit)
                      : pack<format>(false, 1, unit<format> << (exponent - 1));
}

} // namespace quibel::detail
