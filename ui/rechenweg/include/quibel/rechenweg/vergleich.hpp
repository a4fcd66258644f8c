#pragma once

// The Vergleich: the clicks of the run replayed in four machines at once, the program's 80-bit
// one and the same rules counted in binary64, binary32 and whole cents, so that a class sees
// which number type pays which coins. Toolkit-free: every edition shows these rows as they are.
#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/number_types.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quibel::rechenweg {

enum class VergleichColumn : std::size_t {
    zahlentyp,
    rest,
    rueckgabe,
    anz_1,
    anz_50,
    anz_20,
    anz_10,
    wie_cent
};
inline constexpr std::size_t vergleich_column_count = 8;

// "Zahlentyp", "rest", "Rückgabe", "anz_1", "anz_50", "anz_20", "anz_10", "wie Cent" (UTF-8).
std::string_view header(VergleichColumn);

struct VergleichRow {
    // UTF-8, exactly the copied fields: rest and Rückgabe every digit of the exact value (as the
    // trail's Wert), Rückgabe and the counts empty before the first payout.
    std::array<std::string, vergleich_column_count> fields;
    bool pays_other_coins = false; // wie Cent is "nein": the view marks it
};

class Vergleich {
public:
    Vergleich(); // four machines after their start, no click yet
    Vergleich(Vergleich&&) noexcept;
    Vergleich& operator=(Vergleich&&) noexcept;
    ~Vergleich();

    // A click on button reaches each machine whose button is enabled at that moment (a disabled
    // one ignores it, as it would a user's); fields and b_ende are nobody's.
    void click(Control button);
    // Back to where the four machines stood after the first `clicks` clicks given (all of them
    // when given fewer), at once at any length of run; the clicks after are forgotten.
    void back_to(std::size_t clicks);

    // One row per number type, in the order of number_types.
    std::array<VergleichRow, number_type_count> rows() const;
    // The header line, then the four rows; fields separated by '\t', lines ended by line_end.
    std::string copied_text(std::string_view line_end) const;

private:
    struct Machines;
    std::unique_ptr<Machines> machines_;
};

} // namespace quibel::rechenweg
