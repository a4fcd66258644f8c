/*
 * Gives the tests arithmetic without rounding, in which decimal texts and 80-bit patterns become
 * the same kind of number and can be compared directly. Values are built from zero by
 * multiply_add, and the operators then work on sign and magnitude separately. All of it rests on
 * one normal form, restored by trim: no zero limb at the top, and zero itself has no limbs and no
 * minus sign.
 */
#pragma once

// The tests' own exact numbers, apart from the model's decimal type: a signed integer in base
// 10^9 limbs counting units of 10^-256, which holds every money value of the machine and every
// 80-bit value down to 2^-256 exactly.
#include <quibel/amount.hpp>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::rechenweg::testing {

class Exact {
public:
    static constexpr int places = 256;

    Exact() = default;

    // "-0.000123", "1,90", "20": the point may be '.' or ','. Anything else is not a number.
    static bool parse(std::string_view text, Exact& out) {
        Exact e;
        const bool negative = !text.empty() && text.front() == '-';
        if (negative) {
            text.remove_prefix(1);
        }
        std::string digits;
        // -1 until a point is seen, then the number of digits after it. This is also how a second
        // point is noticed.
        int fraction = -1;
        for (const char c : text) {
            if (c == '.' || c == ',') {
                if (fraction >= 0) {
                    return false;
                }
                fraction = 0;
            } else if (c >= '0' && c <= '9') {
                digits += c;
                fraction += fraction >= 0 ? 1 : 0;
            } else {
                return false;
            }
        }
        // One digit anywhere is enough, so ".5" and "1." pass. More than 256 places would not fit
        // the unit.
        if (digits.empty() || fraction > places) {
            return false;
        }
        // Pads to 256 places so that the digits count units of 10^-256: "1,90" has two places and
        // gets 254 zeros.
        digits.append(static_cast<std::size_t>(places - std::max(fraction, 0)), '0');
        for (const char c : digits) {
            e.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
        }
        e.negative_ = negative && !e.limbs_.empty();
        // Assigned at the very end, so rejected text leaves the caller's number as it was.
        out = e;
        return true;
    }

    static Exact of(std::string_view text) {
        Exact e;
        // The result is not passed on: text that is not a number yields zero.
        parse(text, e);
        return e;
    }

    // significand * 2^(exponent - 16383 - 63); the exponent field 0 counts as 1.
    static Exact of(Bits b) {
        Exact e;
        // multiply_add takes 32-bit arguments, so the significand enters as two halves. 2^32
        // itself would not fit the factor, hence two steps of 2^16, the second adding the low
        // half.
        e.multiply_add(1, static_cast<std::uint32_t>(b.significand >> 32));
        e.multiply_add(std::uint32_t{1} << 16, 0);
        e.multiply_add(std::uint32_t{1} << 16, static_cast<std::uint32_t>(b.significand));
        return e.scaled(unit_exponent(b), (b.sign_exponent & 0x8000) != 0);
    }

    // 2^exponent.
    static Exact power_of_two(int exponent) {
        Exact e;
        e.multiply_add(1, 1);
        return e.scaled(exponent, false);
    }

    // The exponent of one unit in the last place of b.
    static int unit_exponent(Bits b) {
        const int field = b.sign_exponent & 0x7FFF;
        // For 3,30 the field is 0x4000, so one unit is 2^(16384 - 16383 - 63) = 2^-62.
        return (field == 0 ? 1 : field) - 16383 - 63;
    }

    friend Exact operator-(Exact a) {
        // Zero stays without a sign; otherwise -0 and 0 would compare as different.
        a.negative_ = !a.negative_ && !a.limbs_.empty();
        return a;
    }
    friend Exact operator+(const Exact& a, const Exact& b) {
        if (a.negative_ == b.negative_) {
            Exact sum = a;
            sum.add_magnitude(b);
            return sum;
        }
        // With opposite signs the smaller magnitude is taken from the larger, whose sign the
        // result keeps. Equal magnitudes leave no limbs, and trim then clears the sign.
        const bool a_larger = compare_magnitudes(a, b) >= 0;
        Exact difference = a_larger ? a : b;
        difference.subtract_magnitude(a_larger ? b : a);
        return difference;
    }
    friend Exact operator-(const Exact& a, const Exact& b) { return a + -b; }
    Exact twice() const { return *this + *this; }
    Exact magnitude() const {
        Exact m = *this;
        m.negative_ = false;
        return m;
    }
    bool is_zero() const { return limbs_.empty(); }

    // Comparing members is enough because each value has a single normal form.
    friend bool operator==(const Exact&, const Exact&) = default;
    friend std::strong_ordering operator<=>(const Exact& a, const Exact& b) {
        if (a.negative_ != b.negative_) {
            return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        const int c = compare_magnitudes(a, b);
        // Among negative numbers the larger magnitude is the smaller number.
        const int signed_c = a.negative_ ? -c : c;
        return signed_c < 0
                   ? std::strong_ordering::less
                   : (signed_c == 0 ? std::strong_ordering::equal : std::strong_ordering::greater);
    }

    friend void PrintTo(const Exact& e, std::ostream* out) { *out << e.text(); }

    std::string text() const {
        std::string digits;
        // Division by ten yields the lowest digit first, so each new digit goes in front.
        for (Exact rest = *this; !rest.limbs_.empty();) {
            digits.insert(digits.begin(), static_cast<char>('0' + rest.divide(10)));
        }
        // Ensures a digit before the point: a single unit of 10^-256 has one digit and gets 256
        // zeros in front.
        if (digits.size() <= static_cast<std::size_t>(places)) {
            digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - places, ".");
        // Stops at the point at the latest, so the zero of "20" survives.
        while (digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.back() == '.') {
            digits.pop_back();
        }
        return (negative_ ? "-" : "") + digits;
    }

private:
    static constexpr std::uint32_t base = 1'000'000'000;

    Exact scaled(int exponent, bool negative) const {
        Exact e = *this;
        // value * 2^exponent * 10^places = value * 5^-exponent * 10^(places + exponent) below 1
        for (int i = 0; i < places + std::min(exponent, 0); ++i) {
            e.multiply_add(10, 0);
        }
        for (int i = 0; i < -exponent; ++i) {
            e.multiply_add(5, 0);
        }
        for (int i = 0; i < exponent; ++i) {
            e.multiply_add(2, 0);
        }
        e.negative_ = negative && !e.limbs_.empty();
        return e;
    }

    static int compare_magnitudes(const Exact& a, const Exact& b) {
        // More limbs means a larger magnitude only because there are no zero limbs at the top.
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v % base);
            carry = v / base;
        }
        // A 32-bit addend or factor can carry more than one limb: adding 4294967295 to zero gives
        // the limbs 294967295 and 4.
        for (; carry != 0; carry /= base) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % base));
        }
        trim();
    }

    // Divides in place from the top limb down and returns the remainder, which text uses as the
    // next digit.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t v = remainder * base + limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(v / divisor);
            remainder = v % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void add_magnitude(const Exact& b) {
        // One limb more than the longer number takes the last carry; trim removes it if it stays
        // zero.
        limbs_.resize(std::max(limbs_.size(), b.limbs_.size()) + 1, 0);
        std::uint32_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // At most 999999999 + 999999999 + 1, which fits 32 bits.
            const std::uint32_t v = limbs_[i] + (i < b.limbs_.size() ? b.limbs_[i] : 0) + carry;
            carry = v >= base ? 1 : 0;
            limbs_[i] = v - carry * base;
        }
        trim();
    }

    // |this| - |b| for |this| >= |b|.
    void subtract_magnitude(const Exact& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Signed, so that a limb can fall below zero first: 0 - 1 gives -1, is stored as
            // 999999999 and borrows 1 from the next.
            std::int64_t v =
                std::int64_t{limbs_[i]} - (i < b.limbs_.size() ? b.limbs_[i] : 0) - borrow;
            borrow = v < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(v + borrow * base);
        }
        trim();
    }

    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
        if (limbs_.empty()) {
            negative_ = false;
        }
    }

    bool negative_ = false;
    std::vector<std::uint32_t> limbs_; // least significant first
};

} // namespace quibel::rechenweg::testing
