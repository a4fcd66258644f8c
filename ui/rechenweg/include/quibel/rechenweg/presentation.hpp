#pragma once

// How the Rechenweg is shown, once for every edition: a cell's text split into its marked parts
// and their styles, the looks of the styles, the detail's and the legend's wording, the actions'
// captions and the columns' widths. Each edition maps a style to its toolkit and nothing more,
// so that the three cannot drift apart.
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::rechenweg {

enum class Style : std::uint8_t {
    plain,
    departing,         // a value's digits from where it departs from the decimal ideal
    decides_otherwise, // a Dezimal the machine's outcome is not; a Vergleich's "nein"; a count
                       // of a coin the whole cents pay another number of
    sign,              // a bit pattern's sign,
    exponent,          // its exponent,
    significand,       // its significand
};

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A style's look on the views' background. Marking never rests on colour alone: the marked
// styles are also underlined or bold, which a selected row keeps when its colours give way to
// the selection's.
struct Look {
    std::optional<Rgb> colour; // none: the view's own text colour
    bool bold = false;
    bool underline = false;
};
Look look_of(Style);

inline constexpr Rgb white{255, 255, 255};
// The background of a highlighted row in every edition, in print too.
inline constexpr Rgb highlight_background{0xFF, 0xF3, 0xC4};
// WCAG's contrast ratio of two colours, from 1 to 21: every style's colour has at least 4.5
// against white and against highlight_background.
double contrast(Rgb, Rgb);

// A piece of a cell: the parts of a cell, joined, are its text exactly (as copied). A value's
// digits come in groups of three either side of the point, so that runs of zeros and nines can
// be counted: a part that starts a group after the first has gap_before, and the view leaves a
// narrow gap there (a margin, a few pixels) without adding a character.
struct Part {
    std::string text; // UTF-8
    Style style = Style::plain;
    bool gap_before = false;
    friend bool operator==(const Part&, const Part&) = default;
};
using Parts = std::vector<Part>;

// The number with a narrow no-break space (U+202F) between its groups of three, for a view that
// shows plain text: "1.899 999 999 999 999 999 783" for 1.899999999999999999783. Anything but a
// number is kept as it is.
std::string grouped(std::string_view number);
// The text of parts with U+202F at each gap.
std::string gapped_text(const Parts&);

// A cell of the trail as a view shows it: values in groups, Wert split where it departs, a
// Dezimal that decides otherwise marked, a payout's count that differs from the whole cents'
// marked, Bits split into sign and exponent, then significand.
Parts cell_parts(const Row&, Column);
// A cell of the Vergleich: rest and Rückgabe grouped, a "nein" marked.
Parts cell_parts(const VergleichRow&, VergleichColumn);
// A cell of the Konstanten: grouped, marked from where it departs.
Parts cell_parts(const KonstanteCell&);

// A row a view highlights whole: a comparison whose Dezimal decides otherwise.
bool highlighted(const Row&);

// A labelled line of the detail or of the legend.
struct Line {
    std::string_view label; // "Nächstkleinerer Wert:", ...
    Parts value;
};

// The selected row's detail in one wording: a value's bits apart, its neighbours and its distance
// from Dezimal in ulp; a comparison's values compared and their difference, exactly and on paper;
// what Rundung says of the row; and at a payout that is not the whole cents' their coins.
std::vector<Line> detail_lines(const Row&, const Detail&);

// The colours, and the machine's two tolerances, 0,09 and 0,001, in a few words.
std::vector<Line> legend();

// The actions of the Rechenweg, with one caption in every edition.
enum class Action : std::uint8_t {
    kopieren,
    tabelle_kopieren,
    link_kopieren,
    zurueck,
    vor,
    unterschied,
    neu,
    drucken,
    vergleich_kopieren,
    fehlerkarte_kopieren,
    konstanten_kopieren,
    suchen,
    anhalten,
};
std::string_view caption(Action); // "Kopieren", "Für Tabellenkalkulation kopieren", ...

// The width a column needs, in characters of the digits' monospaced face: its header and its
// usual longest text (an 80-bit value's digits grouped), so that no value wraps or is cut.
int column_width(Column);
// How many of those characters are group gaps at the fewest, in a grouped value's column (0 in
// another): a view that leaves a gap narrower than a digit needs that much less room.
int group_gaps(Column);

} // namespace quibel::rechenweg
