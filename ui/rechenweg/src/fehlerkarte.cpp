#include "tab_text.hpp"

#include <quibel/detail/machine_tables.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg/fehlerkarte.hpp>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace quibel::rechenweg {
namespace {

constexpr std::array<std::string_view, fehlerkarte_column_count> headers{
    "Zone", "Verkäufe", "80 Bit", "64 Bit", "32 Bit",
};
constexpr std::array<std::string_view, Fehlerkarte::row_count> row_names{"A", "B", "C",
                                                                         "D", "E", "Summe"};
constexpr std::size_t zone_count = 5;

// A sale's money between two coins, in a floating-point type and in whole cents beside it.
template <MoneyType Money>
struct SaleState {
    Money rest;
    Money eingeworfen;
    Cent cent_rest;
    Cent cent_eingeworfen;

    static SaleState at_zone(std::size_t zone) {
        return {detail::zones_of<Money>[zone].fare.amount, Money{},
                detail::zones_of<Cent>[zone].fare.amount, Cent{}};
    }
    // As the machine's coin handler counts a coin in.
    SaleState after(std::size_t coin) const {
        const Money value = detail::coins_of<Money>[coin].value.amount;
        const Cent cents = detail::coins_of<Cent>[coin].value.amount;
        return {rest - value, eingeworfen + value, cent_rest - cents, cent_eingeworfen + cents};
    }
    // Whole cents decide where a sale ends; every type's rounding lies far inside the 0.001.
    bool ends_sale() const { return fare_covered(cent_eingeworfen, cent_rest); }
    // The ticket's change in the type against the change in whole cents.
    bool pays_other_coins() const {
        if (!fare_covered(eingeworfen, rest)) {
            return true;
        }
        MachineStateOf<Money> stocks;
        MachineStateOf<Cent> cent_stocks;
        return wechselgeld(-rest, stocks) != wechselgeld(-cent_rest, cent_stocks);
    }
};

struct Packed {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};
constexpr Packed packed(const Bits& bits) {
    return {bits.sign_exponent, bits.significand};
}
constexpr Packed packed(std::uint64_t bits) {
    return {0, bits};
}

// What decides the rest of a sale: the type's rest, the cents' rest and whether a coin is in (the
// sums inserted matter no further), and how many coins the sale may still take.
struct Key {
    Packed rest;
    std::int64_t cent_rest;
    bool paid;
    int coins;
    friend bool operator==(const Key& a, const Key& b) {
        return a.rest.high == b.rest.high && a.rest.low == b.rest.low &&
               a.cent_rest == b.cent_rest && a.paid == b.paid && a.coins == b.coins;
    }
};
struct KeyHash {
    std::size_t operator()(const Key& key) const {
        std::uint64_t h = key.rest.low * 0x9E3779B97F4A7C15ULL ^ key.rest.high;
        h = (h ^ static_cast<std::uint64_t>(key.cent_rest)) * 0xBF58476D1CE4E5B9ULL;
        return static_cast<std::size_t>(h ^ (static_cast<std::uint64_t>(key.coins) << 1) ^
                                        (key.paid ? 1U : 0U));
    }
};

struct Tally {
    std::int64_t sales = 0;
    std::int64_t paying_other_coins = 0;
};

} // namespace

// Sales that share their money so far share the rest of their counting: each state is counted
// once for each number of coins still to come.
struct Fehlerkarte::Search {
    std::unordered_map<Key, Tally, KeyHash> known;

    // The sales from s that end with exactly `coins` more coins.
    template <MoneyType Money>
    Tally ending_after(const SaleState<Money>& s, int coins) {
        const Key key{packed(s.rest.bits()), s.cent_rest.bits(), s.cent_eingeworfen > Cent{},
                      coins};
        if (const auto found = known.find(key); found != known.end()) {
            return found->second;
        }
        Tally tally;
        for (std::size_t coin = 0; coin < detail::coins_of<Money>.size(); ++coin) {
            const SaleState<Money> next = s.after(coin);
            if (coins == 1 && next.ends_sale()) {
                ++tally.sales;
                tally.paying_other_coins += next.pays_other_coins() ? 1 : 0;
            } else if (coins > 1 && !next.ends_sale()) {
                const Tally later = ending_after(next, coins - 1);
                tally.sales += later.sales;
                tally.paying_other_coins += later.paying_other_coins;
            }
        }
        known.emplace(key, tally);
        return tally;
    }

    // Appends the sales from s that end after exactly `coins` more coins and pay other coins, in
    // the order of the coin buttons, until `examples` holds enough.
    template <MoneyType Money>
    void collect(const SaleState<Money>& s, int coins, Sale& clicks, std::vector<Sale>& examples) {
        if (examples.size() >= examples_per_type ||
            ending_after(s, coins).paying_other_coins == 0) {
            return;
        }
        for (std::size_t coin = 0; coin < detail::coins_of<Money>.size(); ++coin) {
            const SaleState<Money> next = s.after(coin);
            clicks.push_back(detail::coins_of<Money>[coin].button);
            if (coins == 1 && next.ends_sale() && next.pays_other_coins() &&
                examples.size() < examples_per_type) {
                examples.push_back(clicks);
            } else if (coins > 1 && !next.ends_sale()) {
                collect(next, coins - 1, clicks, examples);
            }
            clicks.pop_back();
        }
    }
};

std::string_view header(FehlerkarteColumn column) {
    return headers[static_cast<std::size_t>(column)];
}

Fehlerkarte::Fehlerkarte(int max_coins)
    : max_coins_(std::clamp(max_coins, fewest_coins, most_coins))
    , search_(std::make_unique<Search>()) {}
Fehlerkarte::Fehlerkarte(Fehlerkarte&&) noexcept = default;
Fehlerkarte& Fehlerkarte::operator=(Fehlerkarte&&) noexcept = default;
Fehlerkarte::~Fehlerkarte() = default;

bool Fehlerkarte::done() const {
    return steps_done_ == step_count;
}

// Each type in turn: its five zones, then its examples; a type's states are its own.
void Fehlerkarte::step() {
    if (done()) {
        return;
    }
    const std::size_t type = steps_done_ / (zone_count + 1);
    const std::size_t part = steps_done_ % (zone_count + 1);
    if (part == 0) {
        search_->known.clear();
    }
    with_money_type(float_types[type], [&](auto zero) {
        using Money = decltype(zero);
        if (part < zone_count) {
            const auto start = SaleState<Money>::at_zone(part);
            SaleCounts& zone = counts_[part];
            SaleCounts& sum = counts_[zone_count];
            zone.sales = 0;
            zone.paying_other_coins[type] = 0;
            for (int coins = 1; coins <= max_coins_; ++coins) {
                const Tally tally = search_->ending_after(start, coins);
                zone.sales += tally.sales;
                zone.paying_other_coins[type] += tally.paying_other_coins;
            }
            sum.sales = type == 0 ? sum.sales + zone.sales : sum.sales;
            sum.paying_other_coins[type] += zone.paying_other_coins[type];
            return;
        }
        Sale clicks;
        for (int coins = 1; coins <= max_coins_; ++coins) {
            for (std::size_t zone = 0; zone < zone_count; ++zone) {
                clicks.assign(1, detail::zones_of<Money>[zone].button);
                search_->collect(SaleState<Money>::at_zone(zone), coins, clicks, examples_[type]);
            }
        }
    });
    ++steps_done_;
}

std::array<std::string, fehlerkarte_column_count> Fehlerkarte::fields(std::size_t row) const {
    if (row >= row_count) {
        return {};
    }
    if (!done()) {
        return {std::string(row_names[row]), "", "", "", ""}; // not counted yet
    }
    const SaleCounts& c = counts_[row];
    return {std::string(row_names[row]), std::to_string(c.sales),
            std::to_string(c.paying_other_coins[0]), std::to_string(c.paying_other_coins[1]),
            std::to_string(c.paying_other_coins[2])};
}

std::string Fehlerkarte::copied_text(std::string_view line_end) const {
    std::string text;
    append_tab_line(text, headers, line_end);
    for (std::size_t row = 0; row < row_count; ++row) {
        append_tab_line(text, fields(row), line_end);
    }
    return text;
}

} // namespace quibel::rechenweg
