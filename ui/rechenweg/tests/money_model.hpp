#pragma once

// The machine's rules once more, in the tests' own arithmetic of each number type (exact binary
// fractions rounded per operation, or whole cents), for the sales the Vergleich and the
// Fehlerkarte are checked with: a zone, coins, and the payout of the change.
#include "dyadic.hpp"

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/number_types.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quibel::rechenweg::testing {

// A value in one of the four types: binary fractions for the floating-point types, a count of
// cents for whole cents.
struct ModelValue {
    Dyadic binary;
    std::int64_t cents = 0;
};

class MoneyModel {
public:
    explicit MoneyModel(NumberType type)
        : precision_(type == NumberType::bit80   ? 64
                     : type == NumberType::bit64 ? 53
                     : type == NumberType::bit32 ? 24
                                                 : 0) {}

    ModelValue constant(std::string_view decimal) const {
        if (precision_ > 0) {
            return {Dyadic::nearest(decimal, precision_), 0};
        }
        // Whole cents: the digits to the hundredth; a digit below it (0.001) is dropped, as no
        // constant of the machine rounds up there.
        std::int64_t cents = 0;
        std::optional<int> places;
        for (const char c : decimal) {
            if (c == '.') {
                places = 0;
            } else if (!places || *places < 2) {
                cents = cents * 10 + (c - '0');
                places = places ? *places + 1 : places;
            }
        }
        for (int p = places.value_or(0); p < 2; ++p) {
            cents *= 10;
        }
        return {{}, cents};
    }
    ModelValue plus(ModelValue a, ModelValue b) const {
        return {exact_sum(a.binary, b.binary).rounded(precision_ > 0 ? precision_ : 1),
                a.cents + b.cents};
    }
    ModelValue minus(ModelValue a, ModelValue b) const {
        return {exact_difference(a.binary, b.binary).rounded(precision_ > 0 ? precision_ : 1),
                a.cents - b.cents};
    }
    ModelValue negated(ModelValue a) const { return {a.binary.negated(), -a.cents}; }
    bool at_most(ModelValue a, ModelValue b) const {
        return precision_ > 0 ? a.binary <= b.binary : a.cents <= b.cents;
    }
    std::string text(ModelValue a) const {
        if (precision_ > 0) {
            return a.binary.text();
        }
        const std::int64_t magnitude = a.cents < 0 ? -a.cents : a.cents;
        std::string text = (a.cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
        std::string fraction = std::to_string(100 + magnitude % 100).substr(1);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
        return fraction.empty() ? text : text + "." + fraction;
    }

private:
    int precision_;
};

using Counts = std::array<std::int32_t, 4>; // 1 €, 0,50 €, 0,20 €, 0,10 €

// The payout of x, largest coin first, each coin paid while x reaches its threshold.
inline Counts model_payout(const MoneyModel& m, ModelValue x) {
    const std::array<std::pair<std::string_view, std::string_view>, 4> coins{
        {{"1", "1"}, {"0.5", "0.5"}, {"0.2", "0.2"}, {"0.1", "0.09"}}};
    Counts counts{};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const ModelValue value = m.constant(coins[i].first);
        const ModelValue threshold = m.constant(coins[i].second);
        while (m.at_most(threshold, x)) {
            ++counts[i];
            x = m.minus(x, value);
        }
    }
    return counts;
}

inline std::string_view model_fare(Control zone) {
    switch (zone) {
    case Control::b_A:
        return "1.80";
    case Control::b_B:
        return "3.30";
    case Control::b_C:
        return "4.70";
    case Control::b_D:
        return "6.10";
    default:
        return "7.40";
    }
}

inline std::string_view model_coin(Control coin) {
    switch (coin) {
    case Control::b_2:
        return "2";
    case Control::b_1:
        return "1";
    case Control::b_50:
        return "0.5";
    case Control::b_20:
        return "0.2";
    default:
        return "0.1";
    }
}

// A sale in one type: the zone's fare, then coins until the fare test passes.
struct ModelSale {
    const MoneyModel& m;
    ModelValue rest;
    ModelValue eingeworfen{};
    std::optional<std::pair<ModelValue, Counts>> payout;

    ModelSale(const MoneyModel& model, Control zone)
        : m(model)
        , rest(model.constant(model_fare(zone))) {}

    // False once the sale has ended: the coin is not taken.
    bool insert(Control coin) {
        if (payout) {
            return false;
        }
        eingeworfen = m.plus(eingeworfen, m.constant(model_coin(coin)));
        rest = m.minus(rest, m.constant(model_coin(coin)));
        if (m.at_most(rest, m.constant("0.001"))) {
            const ModelValue x = m.negated(rest);
            payout.emplace(x, model_payout(m, x));
        }
        return true;
    }
};

} // namespace quibel::rechenweg::testing
