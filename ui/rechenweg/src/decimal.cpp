/*
 * Exact decimal arithmetic on strings of digits, with no rounding except in rounded(). A value is
 * its sign, its digits and scale_, the number of those digits behind the point. Newly built
 * results pass through normalise(), so equal values have equal fields and zero has one form: no
 * digits, scale 0, not negative. The digits can be fewer than the scale (0.05 is "5" with scale
 * 2), which text() and digit_at() have to allow for.
 */
#include <quibel/rechenweg/decimal.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quibel::rechenweg {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Magnitudes as digit strings of the same scale, most significant first (a zero's all zeros).
int compare_magnitudes(std::string_view a, std::string_view b) {
    // For a string of zeros the search gives npos, and min turns that into removing the whole
    // string.
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    // Without leading zeros the longer string is the larger number; at equal length the order of
    // the characters is the order of the numbers.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order == 0 ? 0 : 1);
}

std::string add_magnitudes(const std::string& a, const std::string& b) {
    // One digit more than the longer number, for the last carry: 999 + 1 fills all four. An unused
    // one stays a leading zero until normalise() drops it.
    std::string sum(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum[sum.size() - 1 - i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    return sum;
}

// a - b for a >= b.
std::string subtract_magnitudes(const std::string& a, const std::string& b) {
    std::string difference = a;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        // Lies between -10 and 9, so a single borrowed ten is enough. As a >= b, no borrow is left
        // after the first digit.
        int d = a[a.size() - 1 - i] - '0' - db - borrow;
        borrow = d < 0 ? 1 : 0;
        d += 10 * borrow;
        difference[a.size() - 1 - i] = static_cast<char>('0' + d);
    }
    return difference;
}

// digits * factor for a factor below 2^31: a uint64 holds every step.
void multiply(std::string& digits, std::uint64_t factor) {
    // Stays below factor: a product is at most 9 * factor + (factor - 1), and a tenth of that is
    // less than factor.
    std::uint64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const std::uint64_t product = static_cast<std::uint64_t>(*it - '0') * factor + carry;
        *it = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    std::string head;
    // What is left can have several digits: "7" times 32 leaves a 4 in place and a carry of 22,
    // which goes in front. Empty digits leave no carry, so zero stays empty.
    for (; carry != 0; carry /= 10) {
        head.insert(head.begin(), static_cast<char>('0' + carry % 10));
    }
    digits.insert(0, head);
}

// digits * base^count, in factors of base^step that stay below 2^31.
void multiply_by_power(std::string& digits, std::uint64_t base, std::int32_t step,
                       std::int32_t count) {
    // The callers' steps keep this below 2^31: 2^30 is 1,073,741,824 and 5^13 is 1,220,703,125.
    std::uint64_t full = 1;
    for (std::int32_t i = 0; i < step; ++i) {
        full *= base;
    }
    for (; count >= step; count -= step) {
        multiply(digits, full);
    }
    // The remaining count is below step; at 0 this multiplies by 1. For 2^62 there are two factors
    // of 2^30 and a last one of 4.
    std::uint64_t last = 1;
    for (std::int32_t i = 0; i < count; ++i) {
        last *= base;
    }
    multiply(digits, last);
}

} // namespace

Decimal Decimal::from(const DecimalExpansion& expansion) {
    Decimal d;
    d.negative_ = expansion.negative;
    // The point is kept only in the scale: "1" and "80" become "180" with scale 2, then "18" with
    // scale 1.
    d.digits_ = expansion.integer_digits + expansion.fraction_digits;
    d.scale_ = static_cast<std::int32_t>(expansion.fraction_digits.size());
    d.normalise();
    return d;
}

Decimal Decimal::from(std::int64_t whole) {
    Decimal d;
    d.negative_ = whole < 0;
    // Negated as unsigned, since the smallest int64 has no positive counterpart and negating it as
    // signed would overflow.
    const std::uint64_t magnitude =
        whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    d.digits_ = std::to_string(magnitude);
    d.normalise();
    return d;
}

Decimal Decimal::from_scaled(std::int64_t units, std::int32_t places) {
    Decimal d = from(units);
    // Works because from() keeps the trailing zeros of a whole number: 180 with 2 places is still
    // "180" here and becomes 1.8 only now.
    d.scale_ = places;
    d.normalise();
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative_ = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const bool digits_only = std::all_of(whole.begin(), whole.end(), is_digit) &&
                             std::all_of(fraction.begin(), fraction.end(), is_digit);
    // Digits are needed before the point and, if there is one, behind it: "", "-", ".5" and "5."
    // give nullopt. A second point lands in fraction and fails the digit test, as a comma or a
    // plus sign does.
    if (whole.empty() || !digits_only || (point != std::string_view::npos && fraction.empty())) {
        return std::nullopt;
    }
    d.digits_.append(whole).append(fraction);
    d.scale_ = static_cast<std::int32_t>(fraction.size());
    d.normalise();
    return d;
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.negative_ = !d.negative_;
    // Takes the sign off a negated zero again.
    d.normalise();
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const std::int32_t scale = std::max(a.scale_, b.scale_);
    // Zeros at the end bring both to one scale: 1.8 + 0.05 is added as 180 + 5 with scale 2.
    const std::string ma = a.digits_ + std::string(static_cast<std::size_t>(scale - a.scale_), '0');
    const std::string mb = b.digits_ + std::string(static_cast<std::size_t>(scale - b.scale_), '0');
    Decimal sum;
    sum.scale_ = scale;
    // With different signs the smaller magnitude is taken from the larger, whose sign wins, as
    // subtract_magnitudes needs a >= b.
    if (a.negative_ == b.negative_) {
        sum.negative_ = a.negative_;
        sum.digits_ = add_magnitudes(ma, mb);
    } else if (compare_magnitudes(ma, mb) >= 0) {
        sum.negative_ = a.negative_;
        sum.digits_ = subtract_magnitudes(ma, mb);
    } else {
        sum.negative_ = b.negative_;
        sum.digits_ = subtract_magnitudes(mb, ma);
    }
    sum.normalise();
    return sum;
}

Decimal Decimal::times_power_of_two(std::int32_t exponent) const {
    Decimal d = *this;
    if (exponent >= 0) {
        multiply_by_power(d.digits_, 2, 30, exponent);
    } else {
        // x / 2^n = x * 5^n / 10^n
        multiply_by_power(d.digits_, 5, 13, -exponent);
        // The exponent is negative here, so the scale grows: 3 * 2^-2 is 3 * 25 with scale 2,
        // 0.75.
        d.scale_ -= exponent;
    }
    d.normalise();
    return d;
}

Decimal Decimal::rounded(std::int32_t places) const {
    if (scale_ <= places) {
        return *this;
    }
    const auto dropped = static_cast<std::size_t>(scale_ - places);
    Decimal d;
    d.negative_ = negative_;
    d.scale_ = places;
    // The first dropped digit alone decides, so halves go away from zero: 1.25 to one place is
    // 1.3, -1.25 is -1.3. If more places are dropped than there are digits, that digit is an
    // unwritten zero.
    const bool up = dropped <= digits_.size() && digits_[digits_.size() - dropped] >= '5';
    d.digits_ = dropped < digits_.size() ? digits_.substr(0, digits_.size() - dropped) : "";
    if (up) {
        d.digits_ = add_magnitudes(d.digits_, "1");
    }
    d.normalise();
    return d;
}

std::string Decimal::text(std::size_t min_places, char point) const {
    const auto scale = static_cast<std::size_t>(scale_);
    // Guarantees a digit before the point: "5" with scale 2 becomes "005", written 0.05, and zero
    // becomes "0".
    const std::string padded =
        digits_.size() > scale ? digits_ : std::string(scale + 1 - digits_.size(), '0') + digits_;
    std::string out = negative_ ? "-" : "";
    out.append(padded, 0, padded.size() - scale);
    // min_places only adds zeros and cuts nothing: 1.8 with 2 is "1.80".
    const std::size_t places = std::max(scale, min_places);
    if (places > 0) {
        out += point;
        out.append(padded, padded.size() - scale, scale);
        out.append(places - scale, '0');
    }
    return out;
}

int Decimal::digit_at(std::int32_t position) const {
    // digits_[i] stands at 10^(size - 1 - i - scale)
    const std::int64_t index =
        static_cast<std::int64_t>(digits_.size()) - 1 - scale_ - std::int64_t{position};
    // Places outside the stored digits are zeros of the number, on either side.
    if (index < 0 || index >= static_cast<std::int64_t>(digits_.size())) {
        return 0;
    }
    return digits_[static_cast<std::size_t>(index)] - '0';
}

std::optional<std::int32_t> Decimal::leading_place() const {
    if (digits_.empty()) {
        return std::nullopt;
    }
    // Relies on there being no leading zeros: 0.05 gives 1 - 1 - 2 = -2.
    return static_cast<std::int32_t>(digits_.size()) - 1 - scale_;
}

void Decimal::normalise() {
    const std::size_t first = digits_.find_first_not_of('0');
    digits_.erase(0, first == std::string::npos ? digits_.size() : first);
    // Only zeros behind the point go; those of 100 carry its size.
    while (scale_ > 0 && !digits_.empty() && digits_.back() == '0') {
        digits_.pop_back();
        --scale_;
    }
    if (digits_.empty()) {
        negative_ = false;
        scale_ = 0;
    }
}

} // namespace quibel::rechenweg
