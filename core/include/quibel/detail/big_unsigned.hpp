/*
 * Does exact integer arithmetic of unbounded length on a vector of limbs, changing the value in
 * place. Scaling by powers, shifting, comparing and subtracting work on the limbs directly, and
 * decimal text comes from repeated division. The absence of zero limbs at the top is what the zero
 * test, the bit length and the ordering rely on, so operations that can clear the top limb end in
 * trim(). Intermediate results are 64 bits wide where a limb could overflow.
 */
#pragma once

// A small unsigned big integer, usable at compile time, for the exact conversions between decimal
// text and extended values. Only what those conversions need; limbs are 32 bits, least
// significant first, with no leading zero limbs (zero has none).
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace quibel::detail {

class BigUnsigned {
public:
    constexpr BigUnsigned() = default;
    constexpr explicit BigUnsigned(std::uint64_t value) {
        // Zero stores no limb, and the last limb pushed is nonzero, so no trim is needed.
        for (; value != 0; value >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
        }
    }

    constexpr bool is_zero() const { return limbs_.empty(); }

    // One more than the position of the highest set bit, or 0 for zero: limbs {0, 5} give 32 + 3 =
    // 35.
    constexpr std::int32_t bit_length() const {
        if (limbs_.empty()) {
            return 0;
        }
        std::uint32_t top = limbs_.back();
        std::int32_t bits = 0;
        for (; top != 0; top >>= 1) {
            ++bits;
        }
        return static_cast<std::int32_t>(32 * (limbs_.size() - 1)) + bits;
    }

    // *this = *this * factor + addend
    constexpr void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32, so
            // the new carry fits a limb again. For zero the loop is skipped and the addend becomes
            // the value.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        trim();
    }

    // base must be at least 2, or the chunk would never outgrow the limit. For base 10 the chunk
    // is 10^9, so an exponent of 20 takes two steps by 10^9 and two by 10.
    constexpr void multiply_by_power(std::uint32_t base, std::int32_t exponent) {
        // The largest power of base that fits a limb, applied as often as it goes.
        std::uint32_t chunk = 1;
        std::int32_t chunk_exponent = 0;
        // Dividing the limit keeps the test itself from overflowing.
        while (chunk <= UINT32_MAX / base) {
            chunk *= base;
            ++chunk_exponent;
        }
        for (; exponent >= chunk_exponent; exponent -= chunk_exponent) {
            multiply_add(chunk, 0);
        }
        for (; exponent > 0; --exponent) {
            multiply_add(base, 0);
        }
    }

    constexpr void shift_left(std::int32_t count) {
        // Inserting low limbs into an empty vector would leave a zero made of zero limbs.
        if (is_zero()) {
            return;
        }
        const std::int32_t bits = count % 32;
        // A shift by whole limbs must skip this, since shifting a 32-bit limb right by 32 is
        // undefined.
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t shifted = (limb << bits) | carry;
                carry = limb >> (32 - bits);
                limb = shifted;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        // Whole limbs go in as zeros at the low end: a count of 35 shifts by 3 bits and adds one
        // limb. count must not be negative.
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(count / 32), 0);
    }

    // *this -= other; requires *this >= other.
    constexpr void subtract(const BigUnsigned& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t subtrahend =
                (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
            borrow = limbs_[i] < subtrahend ? 1 : 0;
            // A borrow lends 2^32 from the next limb: {0, 1} minus {1} gives 0xFFFFFFFF here, then
            // 1 - 1 = 0 above it, which trim removes.
            limbs_[i] = static_cast<std::uint32_t>((std::uint64_t{1} << 32) * borrow + limbs_[i] -
                                                   subtrahend);
        }
        trim();
    }

    // *this /= divisor, giving the remainder.
    constexpr std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        // Long division from the top limb down. The remainder stays below the divisor, so each
        // quotient fits a limb; divisor must not be zero.
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t dividend = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    constexpr std::string decimal_digits() const {
        if (is_zero()) {
            return "0";
        }
        std::string reversed;
        BigUnsigned rest = *this;
        while (!rest.is_zero()) {
            std::uint32_t chunk = rest.divide(1'000'000'000);
            // While higher digits remain, a chunk must yield all nine digits, zeros included; the
            // topmost stops at its last nonzero digit. 1000000007 gives the chunks 7, written as
            // 000000007, and 1.
            for (int i = 0; i < 9 && (chunk != 0 || !rest.is_zero()); ++i, chunk /= 10) {
                reversed.push_back(static_cast<char>('0' + chunk % 10));
            }
        }
        return {reversed.rbegin(), reversed.rend()};
    }

    // Supplies the relational operators but not ==, which a hand-written <=> does not bring along.
    friend constexpr std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
        // More limbs means a larger value only because the top limb is never zero.
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() <=> b.limbs_.size();
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }

private:
    constexpr void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

} // namespace quibel::detail
