#pragma once

// The tests' own arithmetic for the floating-point types: exact binary fractions n·2^-100 (every
// value of the machine's money in 80, 64 and 32 bits is one), rounded to a type's precision after
// each operation, to nearest with ties to even.
#include <cstdint>
#include <string>
#include <string_view>

namespace quibel::rechenweg::testing {

__extension__ using Wide = __int128;

class Dyadic {
public:
    static constexpr int fraction_bits = 100;

    Dyadic() = default;
    // The nearest value of `precision` significant bits to the decimal text ("1.80", "0.001").
    static Dyadic nearest(std::string_view decimal, int precision) {
        Wide numerator = 0;
        Wide denominator = 1;
        bool fraction = false;
        for (const char c : decimal) {
            if (c == '.') {
                fraction = true;
                continue;
            }
            numerator = numerator * 10 + (c - '0');
            denominator *= fraction ? 10 : 1;
        }
        // value = numerator / denominator; keep `precision` bits of it.
        int kept = fraction_bits;
        while ((numerator << kept) / denominator >= (Wide{1} << precision)) {
            --kept;
        }
        const Wide scaled = numerator << kept;
        Wide m = scaled / denominator;
        const Wide twice_rest = 2 * (scaled % denominator);
        if (twice_rest > denominator || (twice_rest == denominator && (m & 1) != 0)) {
            ++m;
        }
        Dyadic d;
        d.n_ = m << (fraction_bits - kept);
        return d;
    }

    friend Dyadic exact_sum(Dyadic a, Dyadic b) { return from(a.n_ + b.n_); }
    friend Dyadic exact_difference(Dyadic a, Dyadic b) { return from(a.n_ - b.n_); }
    Dyadic negated() const { return from(-n_); }

    // To `precision` significant bits.
    Dyadic rounded(int precision) const {
        if (n_ == 0) {
            return *this;
        }
        const bool negative = n_ < 0;
        const Wide magnitude = negative ? -n_ : n_;
        int bits = 0;
        while (bits < 127 && (magnitude >> bits) != 0) {
            ++bits;
        }
        const int dropped = bits - precision;
        if (dropped <= 0) {
            return *this;
        }
        Wide kept = magnitude >> dropped;
        const Wide rest = magnitude - (kept << dropped);
        const Wide half = Wide{1} << (dropped - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) {
            ++kept;
        }
        return from(negative ? -(kept << dropped) : kept << dropped);
    }

    friend bool operator==(Dyadic, Dyadic) = default;
    friend auto operator<=>(Dyadic a, Dyadic b) { return a.n_ <=> b.n_; }

    // Every digit, as the Rechenweg writes Wert: "-0.2", "1.899…".
    std::string text() const {
        const bool negative = n_ < 0;
        Wide magnitude = negative ? -n_ : n_;
        const Wide one = Wide{1} << fraction_bits;
        std::string text = negative ? "-" : "";
        text += std::to_string(static_cast<std::int64_t>(magnitude >> fraction_bits));
        Wide fraction = magnitude & (one - 1);
        if (fraction != 0) {
            text += '.';
        }
        while (fraction != 0) {
            fraction *= 10;
            text += static_cast<char>('0' + static_cast<int>(fraction >> fraction_bits));
            fraction &= one - 1;
        }
        return text;
    }

private:
    static Dyadic from(Wide n) {
        Dyadic d;
        d.n_ = n;
        return d;
    }
    Wide n_ = 0;
};

} // namespace quibel::rechenweg::testing
