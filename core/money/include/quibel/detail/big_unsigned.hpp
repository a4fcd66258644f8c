#pragma once

// A small unsigned big integer, usable at compile time, for the exact conversions between decimal
// text and extended values. Only what those conversions need; limbs are 32 bits, least
// significant first, with no leading zero limbs (zero has none). The limbs live in a fixed array
// rather than a vector so that constant evaluation works on every standard library (libc++ 13 has
// no constexpr vector).
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quibel::detail {

class BigUnsigned {
public:
    // The longest decimal text the conversions read: the exact expansion of every finite extended
    // value is shorter (at most 4933 integer or 16445 fraction digits).
    static constexpr std::size_t max_text_digits = 17'000;
    // Such a text's digits (under 3.322 bits each) scaled by up to 2^65, and so also every
    // integer part of an extended value (below 2^16384) and every exact fraction written as
    // odd * 5^width (below 2^64 * 5^16445).
    static constexpr std::size_t capacity = (max_text_digits * 3322 / 1000 + 65) / 32 + 2;

    constexpr BigUnsigned() = default;
    // Only the limbs in use are copied (and ever read): the array is large, its values short.
    constexpr BigUnsigned(const BigUnsigned& other)
        : size_(other.size_) {
        copy_limbs(other);
    }
    constexpr BigUnsigned& operator=(const BigUnsigned& other) {
        size_ = other.size_;
        copy_limbs(other);
        return *this;
    }
    constexpr explicit BigUnsigned(std::uint64_t value) {
        for (; value != 0; value >>= 32) {
            push(static_cast<std::uint32_t>(value));
        }
    }

    constexpr bool is_zero() const { return size_ == 0; }

    constexpr std::int32_t bit_length() const {
        if (size_ == 0) {
            return 0;
        }
        std::uint32_t top = limbs_[size_ - 1];
        std::int32_t bits = 0;
        for (; top != 0; top >>= 1) {
            ++bits;
        }
        return static_cast<std::int32_t>(32 * (size_ - 1)) + bits;
    }

    // *this = *this * factor + addend
    constexpr void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            push(static_cast<std::uint32_t>(carry));
        }
        trim();
    }

    constexpr void multiply_by_power(std::uint32_t base, std::int32_t exponent) {
        // The largest power of base that fits a limb, applied as often as it goes.
        std::uint32_t chunk = 1;
        std::int32_t chunk_exponent = 0;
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
        if (is_zero()) {
            return;
        }
        const std::int32_t bits = count % 32;
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = 0; i < size_; ++i) {
                const std::uint32_t shifted = (limbs_[i] << bits) | carry;
                carry = limbs_[i] >> (32 - bits);
                limbs_[i] = shifted;
            }
            if (carry != 0) {
                push(carry);
            }
        }
        const auto words = static_cast<std::size_t>(count / 32);
        for (std::size_t i = size_; i-- > 0;) {
            limbs_[i + words] = limbs_[i];
        }
        for (std::size_t i = 0; i < words; ++i) {
            limbs_[i] = 0;
        }
        size_ += words;
    }

    // *this -= other; requires *this >= other.
    constexpr void subtract(const BigUnsigned& other) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t subtrahend = (i < other.size_ ? other.limbs_[i] : 0) + borrow;
            borrow = limbs_[i] < subtrahend ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>((std::uint64_t{1} << 32) * borrow + limbs_[i] -
                                                   subtrahend);
        }
        trim();
    }

    // *this /= divisor, giving the remainder.
    constexpr std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const std::uint64_t dividend = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    std::string decimal_digits() const {
        if (is_zero()) {
            return "0";
        }
        std::string reversed;
        BigUnsigned rest = *this;
        while (!rest.is_zero()) {
            std::uint32_t chunk = rest.divide(1'000'000'000);
            for (int i = 0; i < 9 && (chunk != 0 || !rest.is_zero()); ++i, chunk /= 10) {
                reversed.push_back(static_cast<char>('0' + chunk % 10));
            }
        }
        return {reversed.rbegin(), reversed.rend()};
    }

    friend constexpr std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.size_ != b.size_) {
            return a.size_ <=> b.size_;
        }
        for (std::size_t i = a.size_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }

private:
    constexpr void copy_limbs(const BigUnsigned& other) {
        for (std::size_t i = 0; i < size_; ++i) {
            limbs_[i] = other.limbs_[i];
        }
    }

    constexpr void push(std::uint32_t limb) { limbs_[size_++] = limb; }

    constexpr void trim() {
        while (size_ != 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    std::array<std::uint32_t, capacity> limbs_; // those from size_ on are never read
    std::size_t size_ = 0;
};

} // namespace quibel::detail
