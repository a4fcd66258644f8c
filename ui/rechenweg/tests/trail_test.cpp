/*
 * Drives the machine through button clicks with a Trail attached and checks the rows that the
 * trail records. The parameterised cases list the expected sequence of rows, and Replay then
 * recomputes those rows in exact arithmetic, keeping the rounded 80-bit value and the unrounded
 * decimal sum of each amount side by side. Replay builds on the rows before, so it has to be fed
 * from row 0 in trail order. The later tests compare the trail's payouts with Vergleich, pin the
 * exact text of one fare, and check the column headers and what happens after the trail is
 * detached.
 */
#include "exact.hpp"

#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/vergleich.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::rechenweg::testing {
namespace {

// Every row of the trail, made as a view makes them.
std::vector<Row> all_rows(const Trail& trail) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        rows.push_back(trail.row(i));
    }
    return rows;
}

// Swallows what the machine displays. Machine is constructed from a FrontPanel, but these tests
// read their results from the trail and the machine's state.
class SilentPanel final : public FrontPanel {
public:
    void set_text(Control, std::string_view) override {}
    void set_colour(Control, Colour) override {}
    void set_enabled(Control, bool) override {}
};

using quibel::testing::click;

// The 80-bit constants of the machine, written out from their known patterns.
const std::map<std::string, Bits, std::less<>> constants{
    {"0,00", {0, 0}},
    {"0,001", {0x3FF5, 0x83126E978D4FDF3B}},
    {"0,09", {0x3FFB, 0xB851EB851EB851EC}},
    {"0,10", {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
    {"0,20", {0x3FFC, 0xCCCCCCCCCCCCCCCD}},
    {"0,50", {0x3FFE, 0x8000000000000000}},
    {"1,00", {0x3FFF, 0x8000000000000000}},
    {"2,00", {0x4000, 0x8000000000000000}},
    {"3,30", {0x4000, 0xD333333333333333}},
    {"7,40", {0x4001, 0xECCCCCCCCCCCCCCD}},
};

// Rechnung writes subtraction and negation with this sign, which takes three bytes in UTF-8, so
// offsets behind it use minus.size(). The numbers in Wert and Dezimal use the ASCII hyphen
// instead.
constexpr std::string_view minus = "\u2212";

// Column values double as indexes into Row::fields. The result refers into row, so the row has to
// outlive it.
const std::string& field(const Row& row, Column column) {
    return row.fields[static_cast<std::size_t>(column)];
}

// Accepts exactly four hex digits, a space and sixteen more, as in "4000 D333333333333333", with
// capital letters only. The empty Bits field of comparisons and counts fails the length check, and
// callers use that to recognise rows without an 80-bit value. On failure out keeps its old
// content.
bool parse_bits(std::string_view text, Bits& out) {
    std::uint64_t fields[2] = {0, 0};
    if (text.size() != 21 || text[4] != ' ') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4) {
            continue;
        }
        const char c = text[i];
        const int v = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
        if (v < 0) {
            return false;
        }
        // Four digits fill the 16 bits of sign and exponent and sixteen fill the 64 of the
        // significand, so the shifts push no digit out.
        std::uint64_t& field = fields[i < 4 ? 0 : 1];
        field = field << 4 | static_cast<std::uint64_t>(v);
    }
    out = {static_cast<std::uint16_t>(fields[0]), fields[1]};
    return true;
}

// Whether r is the 80-bit value nearest to exact (ties to the even significand): closer than
// half the gap to the neighbour on exact's side, a gap that halves below a power of two.
bool rounds_to(const Exact& exact, Bits r) {
    const Exact value = Exact::of(r);
    // Zero matches nothing but zero: a result that is not zero may not be shown as zero, nor the
    // reverse.
    if (exact.is_zero() || value.is_zero()) {
        return exact == value;
    }
    // The steps below compare magnitudes, which says nothing useful once the two lie on different
    // sides of zero.
    if ((exact < Exact{}) != (value < Exact{})) {
        return false;
    }
    const bool toward_zero = exact.magnitude() < value.magnitude();
    // At a power of two the values below are spaced half as wide as those above: around 1.0 the
    // gap is 2^-63 upwards and 2^-64 downwards. The exponent must exceed 1 because below the
    // smallest normal number the denormals keep the same spacing.
    const bool binade_bottom =
        r.significand == std::uint64_t{1} << 63 && (r.sign_exponent & 0x7FFF) > 1;
    const int gap_exponent = Exact::unit_exponent(r) - (toward_zero && binade_bottom ? 1 : 0);
    // Doubling the error and comparing it with the whole gap tests for half a gap without a
    // division. On an exact tie the value passes if its significand is even.
    const Exact twice_error = (exact - value).magnitude().twice();
    const Exact gap = Exact::power_of_two(gap_exponent);
    return twice_error < gap || (twice_error == gap && r.significand % 2 == 0);
}

// The place of the leading digit of text's magnitude ("0.043" gives -2).
int leading_place(std::string_view text) {
    // Without a point, find gives npos and the minimum puts the point behind the last digit, so
    // "250" gives 3 - 1 - 0 = 2. For "0.043" the point is at 1 and the 4 at 3, which gives -2. The
    // text must hold a digit other than zero and no sign, so callers pass the magnitude of a
    // difference that is not zero.
    const auto point = static_cast<int>(std::min(text.find('.'), text.size()));
    const auto first = static_cast<int>(text.find_first_of("123456789"));
    return first < point ? point - 1 - first : point - first;
}

// The offset of the first digit of wert at or below the place where it and dezimal part: the
// leading digit of their difference; every digit where the signs differ, none where they agree.
std::size_t first_departing_digit(std::string_view wert, std::string_view dezimal) {
    const Exact difference = Exact::of(wert) - Exact::of(dezimal);
    if (difference.is_zero()) {
        return std::string::npos;
    }
    // Digits above this place may still differ in writing, as 3.2999… does from 3.30, but they
    // count as agreeing because the values part only here.
    const int parting = leading_place(difference.magnitude().text());
    const auto point = static_cast<int>(std::min(wert.find('.'), wert.size()));
    // A Dezimal of zero has no sign to contradict, so a tiny negative Wert beside it is still
    // judged by its digits' places.
    const bool opposite =
        (wert.front() == '-') != (dezimal.front() == '-') && !(Exact::of(dezimal) == Exact{});
    // Remembers the latest digit passed, for a Wert that ends before the parting place: "0" beside
    // "0.10" parts at place -1, has no digit there, and yields its last digit at offset 0.
    std::size_t last = std::string::npos;
    for (int i = 0; i < static_cast<int>(wert.size()); ++i) {
        if (i == point || wert[i] == '-') {
            continue;
        }
        // In "3.29…" the 3 at offset 0 has place 0 and the 2 at offset 2 has place -1; the point
        // itself takes up one offset, which is why the two sides use different formulas.
        const int place = i < point ? point - 1 - i : point - i;
        if (opposite || place <= parting) {
            return static_cast<std::size_t>(i);
        }
        last = static_cast<std::size_t>(i);
    }
    return last;
}

// Writes the highest bit first and keeps leading zeros, so the text has the fixed width of a bit
// field.
std::string binary(std::uint64_t v, int digits) {
    std::string s;
    for (int i = digits - 1; i >= 0; --i) {
        s += (v >> i & 1) != 0 ? '1' : '0';
    }
    return s;
}

// Multiplies by repeated doubling, which stays exact. The exponent must not be negative, since the
// loop would then hand e back unchanged.
Exact times_power_of_two(Exact e, int exponent) {
    for (int i = 0; i < exponent; ++i) {
        e = e.twice();
    }
    return e;
}

// Walks the rows as the machine's steps, with its own values: each operand is the 80-bit value
// of the row that last wrote it (or a known constant), each decimal ideal its own sum.
class Replay {
public:
    void row(const Row& row) {
        const std::string& groesse = field(row, Column::groesse);
        // The kind of row follows from the name in Größe: "Test" marks a comparison, the prefixes
        // anz_ and vorrat_ mark whole-number counts, and the remaining names are money amounts.
        if (groesse == "Test") {
            test(row);
        } else if (groesse.rfind("anz_", 0) == 0 || groesse.rfind("vorrat_", 0) == 0) {
            count(row);
        } else {
            amount(row);
        }
    }

private:
    // Decides the comparison twice, once with the operand's last 80-bit value against the 80-bit
    // constant and once with its decimal sum against the constant as written, and checks the row
    // against both answers.
    void test(const Row& row) {
        const std::string& rechnung = field(row, Column::rechnung);
        // A Rechnung such as "x ≥ 0,20 → nein" is cut at its first three spaces into operand,
        // operator and constant; what starts at the third space is the arrow and the answer.
        const std::size_t a = rechnung.find(' ');
        const std::size_t b = rechnung.find(' ', a + 1);
        const std::size_t c = rechnung.find(' ', b + 1);
        // A failed ASSERT leaves just this method, so the replay goes on to the next row.
        ASSERT_NE(c, std::string::npos) << rechnung;
        const std::string left = rechnung.substr(0, a);
        const std::string op = rechnung.substr(a + 1, b - a - 1);
        const std::string right = rechnung.substr(b + 1, c - b - 1);
        ASSERT_TRUE(constants.count(right)) << rechnung;
        const auto holds = [&op](const Exact& l, const Exact& r) {
            return op == ">" ? l > r : op == "\u2264" ? l <= r : l >= r;
        };
        const bool outcome = holds(Exact::of(bits_[left]), Exact::of(constants.at(right)));
        const bool decimal_outcome = holds(ideals_[left], Exact::of(right));
        EXPECT_EQ(rechnung.substr(c), outcome ? " \u2192 ja" : " \u2192 nein");
        EXPECT_EQ(field(row, Column::dezimal), decimal_outcome ? "ja" : "nein") << rechnung;
        // The mark has to be there exactly when the two answers differ. With x a little below 0.2
        // the machine says nein, while its decimal sum 0.20 ≥ 0.20 says ja, so the row is marked.
        EXPECT_EQ(row.dezimal_decides_otherwise, decimal_outcome != outcome) << rechnung;
        // A comparison writes no variable, so it has no value, no deviation and no rounding to
        // show.
        for (const Column empty :
             {Column::wert, Column::abweichung, Column::bits, Column::rundung}) {
            EXPECT_EQ(field(row, empty), "") << rechnung;
        }
        EXPECT_FALSE(row.value);
    }

    // Knows three forms of Rechnung: the count plus one, the count minus another count, and a
    // plain number such as the starting stock "20". Other text reaches stoll, which throws if it
    // does not start with a number.
    void count(const Row& row) {
        const std::string& target = field(row, Column::groesse);
        const std::string& rechnung = field(row, Column::rechnung);
        std::int64_t value = 0;
        if (rechnung == target + " + 1") {
            value = counts_[target] + 1;
        } else if (rechnung.rfind(target + " " + std::string(minus) + " ", 0) == 0) {
            // The other count's name begins behind the target, a space, the minus sign and a
            // second space, hence the 2 added to the two sizes.
            value = counts_[target] - counts_[rechnung.substr(target.size() + minus.size() + 2)];
        } else {
            value = std::stoll(rechnung);
        }
        // Keeps the replay's own result rather than the number in the row, so a wrong row cannot
        // carry its error into the rows checked after it.
        counts_[target] = value;
        EXPECT_EQ(field(row, Column::wert), std::to_string(value)) << rechnung;
        EXPECT_EQ(field(row, Column::dezimal), std::to_string(value)) << rechnung;
        // Whole numbers are counted without rounding, so both arithmetics agree and the deviation
        // is a plain "0".
        EXPECT_EQ(field(row, Column::abweichung), "0") << rechnung;
        EXPECT_EQ(field(row, Column::bits), "") << rechnung;
        EXPECT_EQ(field(row, Column::rundung), "") << rechnung;
        EXPECT_FALSE(row.value);
    }

    // Works out the step twice: exact starts from the rounded 80-bit operands and gives the result
    // before this step's own rounding, while ideal continues the decimal sum that is never
    // rounded. The Rechnung is a constant, a negated variable, a copied variable, or the target
    // plus or minus a constant.
    void amount(const Row& row) {
        const std::string& target = field(row, Column::groesse);
        const std::string& rechnung = field(row, Column::rechnung);
        Exact exact;
        Exact ideal;
        const std::size_t space = rechnung.find(' ');
        // Constants are looked up first because "3,30" has no space either and would otherwise be
        // taken for the name of a variable.
        if (constants.count(rechnung)) {
            exact = Exact::of(constants.at(rechnung));
            ideal = Exact::of(rechnung);
        } else if (rechnung.rfind(minus, 0) == 0) {
            const std::string source = rechnung.substr(minus.size());
            exact = -Exact::of(bits_[source]);
            ideal = -ideals_[source];
        } else if (space == std::string::npos) {
            exact = Exact::of(bits_[rechnung]);
            ideal = ideals_[rechnung];
        } else {
            // The operator lies between the first two spaces, and the constant follows it: in "x −
            // 0,20" they are "−" and "0,20". The operand on the left has to be the target itself,
            // since its old values are what the step starts from.
            const std::string op =
                rechnung.substr(space + 1, rechnung.find(' ', space + 1) - space - 1);
            const std::string constant = rechnung.substr(space + op.size() + 2);
            ASSERT_EQ(rechnung.substr(0, space), target);
            ASSERT_TRUE(constants.count(constant)) << rechnung;
            const Exact operand = Exact::of(constants.at(constant));
            const Exact operand_ideal = Exact::of(constant);
            exact =
                op == "+" ? Exact::of(bits_[target]) + operand : Exact::of(bits_[target]) - operand;
            ideal = op == "+" ? ideals_[target] + operand_ideal : ideals_[target] - operand_ideal;
        }
        // A value for x without a space, "−rest" or "eingeworfen", starts a payout, while "x −
        // 0,20" continues one. The trail has no row for setting the coin counts to 0, so the
        // replay has to do it here.
        if (target == "x" && space == std::string::npos) {
            for (const char* coin : {"anz_1", "anz_50", "anz_20", "anz_10"}) {
                counts_[coin] = 0; // wechselgeld starts its counts at 0
            }
        }
        Bits bits;
        ASSERT_TRUE(parse_bits(field(row, Column::bits), bits)) << field(row, Column::bits);
        EXPECT_TRUE(rounds_to(exact, bits))
            << rechnung << ": " << exact.text() << " is not " << field(row, Column::bits);
        Exact wert, dezimal, abweichung;
        ASSERT_TRUE(Exact::parse(field(row, Column::wert), wert)) << field(row, Column::wert);
        ASSERT_TRUE(Exact::parse(field(row, Column::dezimal), dezimal))
            << field(row, Column::dezimal);
        ASSERT_TRUE(Exact::parse(field(row, Column::abweichung), abweichung))
            << field(row, Column::abweichung);
        // Wert must be the full decimal expansion of the 80-bit pattern and not a shortened form,
        // since the comparison is exact.
        EXPECT_EQ(wert, Exact::of(bits)) << rechnung << ": " << field(row, Column::wert);
        EXPECT_EQ(dezimal, ideal) << rechnung << ": " << field(row, Column::dezimal);
        EXPECT_EQ(abweichung, wert - dezimal) << rechnung << ": " << field(row, Column::abweichung);
        // What this step's rounding added: Wert minus its exact result, for a constant minus the
        // decimal it was written as.
        Exact rundung;
        ASSERT_TRUE(Exact::parse(field(row, Column::rundung), rundung))
            << field(row, Column::rundung);
        // In a sum the constant counts with its 80-bit value. The 0,20 in "x − 0,20" therefore
        // brings its own distance from 0.2 into Abweichung, but not into Rundung.
        EXPECT_EQ(rundung, wert - (constants.count(rechnung) ? Exact::of(rechnung) : exact))
            << rechnung;
        EXPECT_EQ(row.wert_departs_at,
                  first_departing_digit(field(row, Column::wert), field(row, Column::dezimal)));
        EXPECT_EQ(row.value, bits);
        // The next step starts from the pattern the row shows, which was checked above to be the
        // right rounding. The decimal sum comes from the replay and not from the row's Dezimal.
        bits_[target] = bits;
        ideals_[target] = ideal;
    }

    // The three maps use the names in Größe as keys. An amount has an entry in both bits_ and
    // ideals_, written together at the end of amount, so the two describe the same step.
    std::map<std::string, Bits> bits_;
    std::map<std::string, Exact> ideals_;
    std::map<std::string, std::int64_t> counts_;
};

struct TrailCase {
    std::string name;
    std::vector<Control> clicks;
    // Each row's "Klick Handler Größe Rechnung", in order.
    std::vector<std::string> rows;
    // The comparisons that exact decimal arithmetic decides otherwise.
    std::vector<std::string> decided_otherwise;
    // GoogleTest finds this overload through the argument's type and prints the case's name
    // instead of the whole struct.
    friend void PrintTo(const TrailCase& c, std::ostream* out) { *out << c.name; }
};

// FormCreate runs before the first button, so its rows carry click number 0. They open the trail
// of each case.
std::vector<std::string> start_rows() {
    return {"0 FormCreate eingeworfen 0,00", "0 FormCreate vorrat_1 20",
            "0 FormCreate vorrat_50 20", "0 FormCreate vorrat_20 20", "0 FormCreate vorrat_10 20"};
}

std::vector<std::string> with_start(std::vector<std::string> rows) {
    std::vector<std::string> all = start_rows();
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

// The 80-bit 3,30 lies about 4.3e-20 below 3.30, and taking away 2,00, 1,00 and 0,50 is exact. The
// rest is thus -0.2 less that distance, x ends slightly above 0.2, and "x ≥ 0,20" holds: one 0,20
// € coin, as on paper. In the case after this one x ends on the other side.
const TrailCase readme_sale{
    "ReadmeSale",
    {Control::b_B, Control::b_2, Control::b_1, Control::b_50},
    with_start({
        "1 e_anzeigeChange Test eingeworfen > 0,00 → nein",
        "1 b_BClick rest 3,30",
        "2 b_2Click eingeworfen eingeworfen + 2,00",
        "2 b_2Click rest rest − 2,00",
        "2 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "2 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "3 b_1Click eingeworfen eingeworfen + 1,00",
        "3 b_1Click vorrat_1 vorrat_1 + 1",
        "3 b_1Click rest rest − 1,00",
        "3 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "3 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "4 b_50Click eingeworfen eingeworfen + 0,50",
        "4 b_50Click vorrat_50 vorrat_50 + 1",
        "4 b_50Click rest rest − 0,50",
        "4 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "4 e_anzeigeChange Test rest ≤ 0,001 → ja",
        "4 e_anzeigeChange x −rest",
        "4 e_anzeigeChange Test x ≥ 1,00 → nein",
        "4 e_anzeigeChange Test x ≥ 0,50 → nein",
        "4 e_anzeigeChange Test x ≥ 0,20 → ja",
        "4 e_anzeigeChange anz_20 anz_20 + 1",
        "4 e_anzeigeChange x x − 0,20",
        "4 e_anzeigeChange Test x ≥ 0,20 → nein",
        "4 e_anzeigeChange Test x ≥ 0,09 → nein",
        "4 e_anzeigeChange vorrat_1 vorrat_1 − anz_1",
        "4 e_anzeigeChange vorrat_50 vorrat_50 − anz_50",
        "4 e_anzeigeChange vorrat_20 vorrat_20 − anz_20",
        "4 e_anzeigeChange vorrat_10 vorrat_10 − anz_10",
        "4 e_anzeigeChange eingeworfen 0,00",
        "4 e_anzeigeChange Test eingeworfen > 0,00 → nein",
    }),
    {},
};

// 1,90 € of change as computed a little below 1.9: two 0,10 € coins instead of a second 0,20 €.
const TrailCase change_190{
    "Change190",
    {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2},
    with_start({
        "1 e_anzeigeChange Test eingeworfen > 0,00 → nein",
        "1 b_BClick rest 3,30",
        "2 b_1Click eingeworfen eingeworfen + 1,00",
        "2 b_1Click vorrat_1 vorrat_1 + 1",
        "2 b_1Click rest rest − 1,00",
        "2 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "2 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "3 b_10Click eingeworfen eingeworfen + 0,10",
        "3 b_10Click vorrat_10 vorrat_10 + 1",
        "3 b_10Click rest rest − 0,10",
        "3 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "3 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "4 b_2Click eingeworfen eingeworfen + 2,00",
        "4 b_2Click rest rest − 2,00",
        "4 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "4 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "5 b_10Click eingeworfen eingeworfen + 0,10",
        "5 b_10Click vorrat_10 vorrat_10 + 1",
        "5 b_10Click rest rest − 0,10",
        "5 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "5 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "6 b_2Click eingeworfen eingeworfen + 2,00",
        "6 b_2Click rest rest − 2,00",
        "6 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "6 e_anzeigeChange Test rest ≤ 0,001 → ja",
        "6 e_anzeigeChange x −rest",
        "6 e_anzeigeChange Test x ≥ 1,00 → ja",
        "6 e_anzeigeChange anz_1 anz_1 + 1",
        "6 e_anzeigeChange x x − 1,00",
        "6 e_anzeigeChange Test x ≥ 1,00 → nein",
        "6 e_anzeigeChange Test x ≥ 0,50 → ja",
        "6 e_anzeigeChange anz_50 anz_50 + 1",
        "6 e_anzeigeChange x x − 0,50",
        "6 e_anzeigeChange Test x ≥ 0,50 → nein",
        "6 e_anzeigeChange Test x ≥ 0,20 → ja",
        "6 e_anzeigeChange anz_20 anz_20 + 1",
        "6 e_anzeigeChange x x − 0,20",
        "6 e_anzeigeChange Test x ≥ 0,20 → nein",
        "6 e_anzeigeChange Test x ≥ 0,09 → ja",
        "6 e_anzeigeChange anz_10 anz_10 + 1",
        "6 e_anzeigeChange x x − 0,10",
        "6 e_anzeigeChange Test x ≥ 0,09 → ja",
        "6 e_anzeigeChange anz_10 anz_10 + 1",
        "6 e_anzeigeChange x x − 0,10",
        "6 e_anzeigeChange Test x ≥ 0,09 → nein",
        "6 e_anzeigeChange vorrat_1 vorrat_1 − anz_1",
        "6 e_anzeigeChange vorrat_50 vorrat_50 − anz_50",
        "6 e_anzeigeChange vorrat_20 vorrat_20 − anz_20",
        "6 e_anzeigeChange vorrat_10 vorrat_10 − anz_10",
        "6 e_anzeigeChange eingeworfen 0,00",
        "6 e_anzeigeChange Test eingeworfen > 0,00 → nein",
    }),
    // x, meant to be 0.20, lies just below the 80-bit 0.2.
    {"6 e_anzeigeChange Test x ≥ 0,20 → nein"},
};

// A money return pays what is in, not the rest.
const TrailCase money_return{
    "MoneyReturn",
    {Control::b_E, Control::b_2, Control::b_back},
    with_start({
        "1 e_anzeigeChange Test eingeworfen > 0,00 → nein",
        "1 b_EClick rest 7,40",
        "2 b_2Click eingeworfen eingeworfen + 2,00",
        "2 b_2Click rest rest − 2,00",
        "2 e_anzeigeChange Test eingeworfen > 0,00 → ja",
        "2 e_anzeigeChange Test rest ≤ 0,001 → nein",
        "3 b_backClick x eingeworfen",
        "3 b_backClick Test x ≥ 1,00 → ja",
        "3 b_backClick anz_1 anz_1 + 1",
        "3 b_backClick x x − 1,00",
        "3 b_backClick Test x ≥ 1,00 → ja",
        "3 b_backClick anz_1 anz_1 + 1",
        "3 b_backClick x x − 1,00",
        "3 b_backClick Test x ≥ 1,00 → nein",
        "3 b_backClick Test x ≥ 0,50 → nein",
        "3 b_backClick Test x ≥ 0,20 → nein",
        "3 b_backClick Test x ≥ 0,09 → nein",
        "3 b_backClick vorrat_1 vorrat_1 − anz_1",
        "3 b_backClick vorrat_50 vorrat_50 − anz_50",
        "3 b_backClick vorrat_20 vorrat_20 − anz_20",
        "3 b_backClick vorrat_10 vorrat_10 − anz_10",
        "3 b_backClick eingeworfen 0,00",
        "3 e_anzeigeChange Test eingeworfen > 0,00 → nein",
    }),
    {},
};

// Joins the four columns in the form the expected rows of TrailCase are written in, so the texts
// can be compared directly.
std::string outline(const Row& row) {
    return field(row, Column::klick) + " " + field(row, Column::handler) + " " +
           field(row, Column::groesse) + " " + field(row, Column::rechnung);
}

// The last row that gave a value to the variable, as an 80-bit pattern.
Bits last_bits(const Trail& trail, std::string_view variable) {
    // Searches from the end for the newest row of the variable. Comparisons do not match, because
    // their Größe is "Test" and not the name of the variable they compare.
    const std::vector<Row> rows = all_rows(trail);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        Bits bits;
        if (field(*it, Column::groesse) == variable && parse_bits(field(*it, Column::bits), bits)) {
            return bits;
        }
    }
    return {0xFFFF, 0}; // no such row: matches no value
}

class TrailRun : public ::testing::TestWithParam<TrailCase> {
protected:
    TrailRun() {
        // The trail and its listener are attached before FormCreate so that the starting rows are
        // recorded and announced too.
        machine.set_money_trail(&trail);
        // Each report has to begin where the one before ended, so a gap or a row announced twice
        // fails at the click that caused it.
        trail.on_rows_added([this](std::size_t first, std::size_t count) {
            EXPECT_EQ(first, announced);
            announced = first + count;
        });
        machine.FormCreate();
    }

    // The panel is declared before the machine because members are constructed in this order and
    // the machine takes the panel in its constructor.
    SilentPanel panel;
    Machine machine{panel, CurrencyFormat::german};
    Trail trail;
    // The index at which the next report must begin. It is set to 0 before the constructor's body
    // runs, so the listener can already use it during FormCreate.
    std::size_t announced = 0;
};

TEST_P(TrailRun, FollowsTheMachineExactly) {
    const TrailCase& c = GetParam();
    for (const Control button : c.clicks) {
        click(machine, button);
        // After each click the newest rows must match the machine's own variables bit for bit,
        // which catches a change of money without a row. A case has to begin with a fare button:
        // until rest has a row, last_bits returns its pattern for no match and this fails.
        EXPECT_EQ(last_bits(trail, "rest"), machine.state().rest.bits()) << control_name(button);
        EXPECT_EQ(last_bits(trail, "eingeworfen"), machine.state().eingeworfen.bits())
            << control_name(button);
    }
    // Together with the check in the listener this shows that the reports covered the whole trail.
    EXPECT_EQ(announced, trail.size());

    std::vector<std::string> outlines;
    std::vector<std::string> decided_otherwise;
    for (const Row& row : all_rows(trail)) {
        outlines.push_back(outline(row));
        if (row.dezimal_decides_otherwise) {
            decided_otherwise.push_back(outline(row));
        }
    }
    EXPECT_EQ(outlines, c.rows);
    EXPECT_EQ(decided_otherwise, c.decided_otherwise);

    // Comparing the outlines covers names and order; the replay checks the numbers. It starts
    // empty and takes the rows from the first one on, because a step needs the values its
    // variables had before.
    Replay replay;
    for (const Row& row : all_rows(trail)) {
        SCOPED_TRACE(outline(row));
        replay.row(row);
    }
}

TEST_P(TrailRun, DetailIsTheNeighboursAndTheDistanceInUlps) {
    for (const Control button : GetParam().clicks) {
        click(machine, button);
    }
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const Row row = trail.row(i);
        SCOPED_TRACE(outline(row));
        Bits bits;
        // A row without a pattern is either a comparison, which has a Detail with the compared
        // values, or a count, which has none.
        if (!parse_bits(field(row, Column::bits), bits)) {
            const bool comparison = field(row, Column::groesse) == "Test";
            const std::optional<Detail> detail = trail.detail(i);
            ASSERT_EQ(detail.has_value(), comparison);
            if (comparison) {
                // The values compared, exactly, and their difference in both arithmetics.
                ASSERT_TRUE(detail->compared);
                const ComparedValues& compared = *detail->compared;
                const Exact left = Exact::of(compared.left);
                const Exact right = Exact::of(compared.right);
                EXPECT_EQ(Exact::of(compared.difference), left - right);
                const std::string& rechnung = field(row, Column::rechnung);
                const bool holds = rechnung.ends_with("ja");
                // The operator is read from the text. The arrow and the signs ≤ and ≥ contain no
                // ASCII ">", so "> " is found just in the comparisons that use it. The exact
                // values must then give the answer at the end of the row.
                EXPECT_EQ(rechnung.find("> ") != std::string::npos       ? left > right
                          : rechnung.find("\u2264") != std::string::npos ? left <= right
                                                                         : left >= right,
                          holds)
                    << rechnung;
                EXPECT_FALSE(compared.ideal_difference.empty());
            }
            continue;
        }
        const std::optional<Detail> detail = trail.detail(i);
        ASSERT_TRUE(detail);
        // One sign bit, 15 bits of exponent and 64 of significand, whose leading bit is stored and
        // not implied. For 3,30 with 4000 in front, the sign is "0" and the exponent
        // "100000000000000".
        const BitFields expected{std::to_string(bits.sign_exponent >> 15),
                                 binary(bits.sign_exponent & 0x7FFF, 15),
                                 binary(bits.significand, 64)};
        EXPECT_EQ(detail->bit_fields, expected);
        const Exact wert = Exact::of(bits);
        Exact lower, higher, ulps;
        if (wert.is_zero()) {
            continue; // the neighbours of zero are denormals with thousands of digits
        }
        ASSERT_TRUE(Exact::parse(detail->lower, lower)) << detail->lower;
        ASSERT_TRUE(Exact::parse(detail->higher, higher)) << detail->higher;
        ASSERT_TRUE(Exact::parse(detail->ulp_distance, ulps)) << detail->ulp_distance;
        const Exact ulp = Exact::power_of_two(Exact::unit_exponent(bits));
        // At a power of two the neighbour towards zero is just half a unit away. For a positive
        // value that is the lower one and for a negative value the higher one: 1,00 has its upper
        // neighbour at 2^-63 and its lower one at 2^-64.
        const bool bottom = bits.significand == std::uint64_t{1} << 63;
        const Exact half_ulp = Exact::power_of_two(Exact::unit_exponent(bits) - 1);
        const bool negative = wert < Exact{};
        EXPECT_EQ(higher - wert, bottom && negative ? half_ulp : ulp);
        EXPECT_EQ(wert - lower, bottom && !negative ? half_ulp : ulp);
        // Dividing by the unit is done as a multiplication by its reciprocal. For 3,30 the unit is
        // 2^-62, so the deviation is doubled 62 times, which turns about -4.3e-20 into -0.2. This
        // needs a unit exponent that is not above 0, as holds for amounts of this size.
        EXPECT_EQ(ulps, times_power_of_two(Exact::of(field(row, Column::abweichung)),
                                           -Exact::unit_exponent(bits)));
    }
    // The index just past the last row gives an empty result.
    EXPECT_FALSE(trail.detail(trail.size()));
}

// Builds the table by hand: a header line, then the fields separated by tabs, then one further
// column that says "ja" or stays empty. The last row ends with line_end too, and the choice of
// line end changes nothing else.
TEST_P(TrailRun, CopiedTextIsTheTable) {
    for (const Control button : GetParam().clicks) {
        click(machine, button);
    }
    EXPECT_EQ(trail.clicks(), GetParam().clicks);
    for (const std::string_view line_end : {"\n", "\r\n"}) {
        std::string expected = "Klick\tHandler\tGröße\tRechnung\tWert\tDezimal\tAbweichung\tBits"
                               "\tRundung\tEntscheidet anders";
        expected += line_end;
        for (const Row& row : all_rows(trail)) {
            for (std::size_t c = 0; c < column_count; ++c) {
                expected += (c == 0 ? "" : "\t") + row.fields[c];
            }
            expected += row.dezimal_decides_otherwise ? "\tja" : "\t";
            expected += line_end;
        }
        EXPECT_EQ(trail.copied_text(line_end), expected);
    }
}

// The case names become part of the test names, so they must differ from one another and contain
// no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TrailRun, ::testing::Values(readme_sale, change_190, money_return),
                         [](const auto& info) { return info.param.name; });

// "Zum nächsten Unterschied" visits each comparison whose Dezimal decides otherwise and each
// start of a payout whose coins are not the whole cents', in turn, then the first again. Such a
// payout names the whole cents' coins and marks its counts of each coin they pay otherwise, as
// the Vergleich after that click says "wie Cent: nein".
TEST(Trail, FindsEachRowThatDepartsFromPaperOrFromWholeCents) {
    using enum Control;
    // A Payout lists the coins of 1, 0,50, 0,20 and 0,10 in that order: {1, 1, 2, 0} makes 1,90.
    // The machine pays that amount with one 0,20 and two 0,10, so the rows for those two coins are
    // marked, including their stock rows, while those for 1 and 0,50 are not.
    const struct {
        const char* name;
        std::vector<Control> clicks;
        std::vector<std::string> differences;  // in the order visited
        std::vector<std::string> other_counts; // the counts marked
        std::optional<Payout> cent_coins;      // at the payout that is not the whole cents'
    } cases[] = {
        {"the README's sale: one 0,20 € as in whole cents", {b_B, b_2, b_1, b_50}, {}, {}, {}},
        {"zone A paid 2 €: one 0,20 €, as only double does not", {b_A, b_2}, {}, {}, {}},
        {"a money return", {b_E, b_2, b_back}, {}, {}, {}},
        {"the 1,90 € case",
         {b_B, b_1, b_10, b_2, b_10, b_2},
         {"6 e_anzeigeChange x −rest", "6 e_anzeigeChange Test x ≥ 0,20 → nein"},
         {"6 e_anzeigeChange anz_20 anz_20 + 1", "6 e_anzeigeChange anz_10 anz_10 + 1",
          "6 e_anzeigeChange anz_10 anz_10 + 1", "6 e_anzeigeChange vorrat_20 vorrat_20 − anz_20",
          "6 e_anzeigeChange vorrat_10 vorrat_10 − anz_10"},
         Payout{1, 1, 2, 0}},
        {"0,90 € of change after the README's sale: 3,30 € paid 0,10 €, 2 €, 0,10 €, 2 €",
         {b_B, b_2, b_1, b_50, b_B, b_10, b_2, b_10, b_2},
         {"9 e_anzeigeChange x −rest", "9 e_anzeigeChange Test x ≥ 0,20 → nein"},
         {"9 e_anzeigeChange anz_20 anz_20 + 1", "9 e_anzeigeChange anz_10 anz_10 + 1",
          "9 e_anzeigeChange anz_10 anz_10 + 1", "9 e_anzeigeChange vorrat_20 vorrat_20 − anz_20",
          "9 e_anzeigeChange vorrat_10 vorrat_10 − anz_10"},
         Payout{0, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SilentPanel panel;
        Machine machine{panel, CurrencyFormat::german};
        Trail trail;
        machine.set_money_trail(&trail);
        machine.FormCreate();
        // Vergleich gets the same clicks as the machine, so that the trail's verdict on a payout
        // can be held against a second source after each click.
        Vergleich vergleich;
        for (const Control button : c.clicks) {
            click(machine, button);
            vergleich.click(button);
            // The first step of the current click that writes x starts a payout; later ones take
            // coins off it. Clicks are numbered from 1, so the newest click's number equals the
            // size of clicks(). A click without a payout finds nothing and is not compared.
            const auto paid =
                std::find_if(trail.steps().begin(), trail.steps().end(), [&](const Step& step) {
                    return step.click == trail.clicks().size() && step.target == Quantity::x;
                });
            if (paid != trail.steps().end()) {
                // Steps and rows share their indexes, so the position in steps() is also the row
                // number.
                const Row start = trail.row(static_cast<std::size_t>(paid - trail.steps().begin()));
                EXPECT_EQ(start.cent_coins.has_value(), vergleich.rows()[0].pays_other_coins);
            }
        }
        std::vector<std::string> visited;
        const auto first = trail.next_difference(std::nullopt);
        auto row = first;
        // The search wraps round, so the loop ends when it meets the first hit again; the test for
        // an empty list lets that hit through the first time. Without differences, first is empty,
        // the loop does not run, and the check after it compares two empty values.
        for (; row && (visited.empty() || row != first); row = trail.next_difference(row)) {
            visited.push_back(outline(trail.row(*row)));
        }
        EXPECT_EQ(row, first); // after the last, the first again
        std::vector<std::string> other_counts;
        std::optional<Payout> cent_coins;
        for (const Row& row : all_rows(trail)) {
            if (row.count_differs_from_cent) {
                other_counts.push_back(outline(row));
            }
            // Keeps the last payout that names other coins. The final case has two payouts, and
            // the first of them leaves this empty because it agrees with whole cents.
            cent_coins = row.cent_coins ? row.cent_coins : cent_coins;
        }
        EXPECT_EQ(visited, c.differences);
        EXPECT_EQ(other_counts, c.other_counts);
        EXPECT_EQ(cent_coins, c.cent_coins);
    }
}

TEST(Trail, ShowsTheFareAsWrittenAndItsExactValue) {
    SilentPanel panel;
    Machine machine{panel, CurrencyFormat::german};
    Trail trail;
    machine.set_money_trail(&trail);
    machine.b_BClick();
    // The fare button first makes the display run its comparison and then writes rest, so the fare
    // is the last row.
    const Row rest = trail.row(trail.size() - 1);
    EXPECT_EQ(field(rest, Column::wert),
              "3.29999999999999999995663191310057982263970188796520233154296875");
    EXPECT_EQ(field(rest, Column::dezimal), "3.30");
    EXPECT_EQ(field(rest, Column::bits), "4000 D333333333333333");
    // "3.2" and the nines are 3.30 written the other way; the 5, 4.3e-20 below it, departs.
    EXPECT_EQ(rest.wert_departs_at, std::string_view("3.2999999999999999999").size());
    // The significand of 3.30 in hex is D333… with the 3 repeating for ever. Cutting it after 16
    // digits drops 0.333… in hex, which is one fifth of a unit, so the value lies exactly 0.2
    // units too low.
    EXPECT_EQ(trail.detail(trail.size() - 1)->ulp_distance, "-0.2");
}

TEST(Trail, HeadersAreTheColumnsNames) {
    const std::vector<std::string_view> expected{"Klick",      "Handler", "Größe",
                                                 "Rechnung",   "Wert",    "Dezimal",
                                                 "Abweichung", "Bits",    "Rundung"};
    std::vector<std::string_view> shown;
    for (std::size_t c = 0; c < column_count; ++c) {
        // Casting the running index ties the names to the order of the enumerators, which field
        // relies on as well when it picks a cell.
        shown.push_back(header(static_cast<Column>(c)));
    }
    EXPECT_EQ(shown, expected);
}

TEST(Trail, DetachedMachineReportsNothing) {
    SilentPanel panel;
    Machine machine{panel, CurrencyFormat::german};
    Trail trail;
    machine.set_money_trail(&trail);
    machine.FormCreate();
    const std::size_t rows = trail.size();
    // A null pointer ends the recording but leaves the rows already made. The fare and the coin
    // after it would each have added rows, so an unchanged size shows that nothing was reported.
    machine.set_money_trail(nullptr);
    machine.b_AClick();
    machine.b_2Click();
    EXPECT_EQ(trail.size(), rows);
}

} // namespace
} // namespace quibel::rechenweg::testing
