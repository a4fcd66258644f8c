#pragma once

// The Fehlerkarte: every sale of up to N coins, counted in each floating-point type and in whole
// cents, and which of them pay other coins than whole cents would. Toolkit-free; it counts in
// steps, so that a page can show its progress between them and stop.
#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/copies.hpp>
#include <quibel/rechenweg/number_types.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::rechenweg {

enum class FehlerkarteColumn : std::size_t { zone, verkaeufe, bit80, bit64, bit32 };
inline constexpr std::size_t fehlerkarte_column_count = 5;

// "Zone", "Verkäufe", "80 Bit", "64 Bit", "32 Bit" (UTF-8).
std::string_view header(FehlerkarteColumn);

// One row of the table: a zone, or all five.
struct SaleCounts {
    std::int64_t sales = 0;
    std::array<std::int64_t, float_types.size()> paying_other_coins{}; // in float_types' order
};

// A sale as its clicks: the zone's button, then the coins.
using Sale = std::vector<Control>;

class Fehlerkarte {
public:
    static constexpr int fewest_coins = 1;
    static constexpr int most_coins = 10;
    static constexpr int usual_coins = 8;
    static constexpr std::size_t examples_per_type = 10;

    // Sales of up to max_coins coins, brought into [fewest_coins, most_coins].
    explicit Fehlerkarte(int max_coins = usual_coins);
    Fehlerkarte(Fehlerkarte&&) noexcept;
    Fehlerkarte& operator=(Fehlerkarte&&) noexcept;
    ~Fehlerkarte();

    int max_coins() const { return max_coins_; }

    // One piece of the counting (one number type's zone, or its examples); nothing once done.
    void step();
    bool done() const;
    // The pieces done so far out of all of them.
    std::size_t steps_done() const { return steps_done_; }
    static constexpr std::size_t step_count = float_types.size() * 6;

    // Complete once done(): rows A to E, then their sum.
    static constexpr std::size_t row_count = 6;
    const std::array<SaleCounts, row_count>& counts() const { return counts_; }
    // A row's cells as the table shows and copies them: "A" … "E" or "Summe", then the counts
    // (empty until done()).
    std::array<std::string, fehlerkarte_column_count> fields(std::size_t row) const;
    // For each of float_types, the first sales that pay other coins than whole cents (fewest
    // coins first, then in the order of the buttons), at most examples_per_type.
    const std::array<std::vector<Sale>, float_types.size()>& examples() const { return examples_; }

    // The table as it reads: the header line, then A to E and "Summe"; '\t' between fields.
    std::string copied_text(std::string_view line_end) const;

private:
    struct Search;

    int max_coins_;
    std::size_t steps_done_ = 0;
    std::array<SaleCounts, row_count> counts_{};
    std::array<std::vector<Sale>, float_types.size()> examples_;
    std::unique_ptr<Search> search_;
};

} // namespace quibel::rechenweg
