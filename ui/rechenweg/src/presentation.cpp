/*
 * Turns finished texts into Parts, runs of text with a Style and a flag for a gap before them, for
 * a view to draw. Numbers go through marked_from, which cuts them into groups of three and marks
 * them from a given byte on. look_of then gives a Style its colours and flags, and gapped_text
 * joins Parts into one string again. No state is kept between calls.
 */
#include <quibel/rechenweg/presentation.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace quibel::rechenweg {
namespace {

// A narrow no-break space, so that a line does not break inside a number.
constexpr std::string_view group_gap = "\u202F";

bool is_number(std::string_view text) {
    const std::size_t start = text.starts_with('-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else {
            return false;
        }
    }
    // A lone "-" or "." is no number. Texts that fail here, such as those with a comma or a word,
    // are left ungrouped.
    return digits;
}

// Where a new group of three starts in number: before each digit whose place is a multiple of
// three from the point, the first digit of either side excepted.
std::vector<bool> group_starts(std::string_view number) {
    std::vector<bool> starts(number.size(), false);
    if (!is_number(number)) {
        return starts;
    }
    const std::size_t start = number.starts_with('-') ? 1 : 0;
    const std::size_t point = std::min(number.find('.'), number.size());
    for (std::size_t i = start; i < number.size(); ++i) {
        // In 1234.56789 the 2 (three places before the point) and the 8 (three digits after the
        // first decimal) start groups: 1 234.567 89. The point itself starts none.
        starts[i] = i < point ? i > start && (point - i) % 3 == 0
                              : i > point + 1 && (i - point - 1) % 3 == 0;
    }
    return starts;
}

// A number in its groups, marked from a byte of its text on (npos: nowhere).
Parts marked_from(std::string_view number, std::size_t departs_at, Style mark) {
    const std::vector<bool> starts = group_starts(number);
    Parts parts;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const Style style = i >= departs_at ? mark : Style::plain;
        // A new part begins at a group or at a change of style, and only the first kind has a gap.
        // "1.8999" marked from byte 4 gives "1.89" plain, "9" marked, and "9" marked with a gap
        // before it. An empty text gives no parts.
        if (parts.empty() || starts[i] || parts.back().style != style) {
            parts.push_back({"", style, starts[i]});
        }
        parts.back().text += number[i];
    }
    return parts;
}

Parts plain(std::string_view text) {
    return {{std::string(text), Style::plain}};
}

Parts in_groups(std::string_view number) {
    return marked_from(number, std::string_view::npos, Style::plain);
}

Parts bits_parts(std::string_view bits) {
    // The blank that bits_text puts between the two fields; a text without one stays plain.
    const std::size_t space = bits.find(' ');
    if (space == std::string_view::npos) {
        return plain(bits);
    }
    return {{std::string(bits.substr(0, space)), Style::exponent},
            {" ", Style::plain},
            {std::string(bits.substr(space + 1)), Style::significand}};
}

double channel(std::uint8_t value) {
    const double c = value / 255.0;
    // The sRGB curve undone: a stored channel value is not proportional to light, so it must be
    // made linear before the channels are weighted.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

Parts with_text(Parts parts, std::string_view tail) {
    parts.push_back({std::string(tail), Style::plain});
    return parts;
}

// "1 × 1 €, 1 × 0,50 €, 2 × 0,20 €": the coins paid, largest first.
std::string coins_text(const Payout& coins) {
    constexpr std::pair<std::int32_t Payout::*, std::string_view> names[] = {
        {&Payout::anz_1, "1 €"},
        {&Payout::anz_50, "0,50 €"},
        {&Payout::anz_20, "0,20 €"},
        {&Payout::anz_10, "0,10 €"},
    };
    std::string text;
    for (const auto& [count, name] : names) {
        // Coins that are not paid are left out; if none is paid, the text says so.
        if (coins.*count != 0) {
            text.append(text.empty() ? "" : ", ")
                .append(std::to_string(coins.*count))
                .append(" \u00D7 ")
                .append(name);
        }
    }
    return text.empty() ? "keine Münze" : text;
}

} // namespace

Look look_of(Style style) {
    switch (style) {
    case Style::plain:
        return {};
    case Style::departing:
        // This look and the next share the red, and the legend describes them in words as "Rot
        // unterstrichen" and "Rot und fett", so a change here needs one there.
        return {Rgb{0xC0, 0x00, 0x00}, false, true};
    case Style::decides_otherwise:
        return {Rgb{0xC0, 0x00, 0x00}, true, true};
    case Style::sign:
        return {Rgb{0x1F, 0x5F, 0xBF}, false, false};
    case Style::exponent:
        return {Rgb{0x2E, 0x7D, 0x32}, false, false};
    case Style::significand:
        return {Rgb{0xB2, 0x3C, 0x17}, false, false};
    }
    return {};
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the colours does not matter. The 0.05 keeps the divisor above zero for black;
    // black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string grouped(std::string_view number) {
    // With npos no byte is marked, so only the gaps remain: 1234.5 becomes 1 234.5, and a text
    // that is no number comes back unchanged.
    return gapped_text(marked_from(number, std::string_view::npos, Style::plain));
}

std::string gapped_text(const Parts& parts) {
    std::string text;
    for (const Part& part : parts) {
        text.append(part.gap_before ? group_gap : "").append(part.text);
    }
    return text;
}

Parts cell_parts(const Row& row, Column column) {
    const std::string& text = row.fields[static_cast<std::size_t>(column)];
    switch (column) {
    case Column::wert:
        // A count that whole cents would not pay outranks the departing digits: the whole text is
        // marked from byte 0.
        return row.count_differs_from_cent
                   ? marked_from(text, 0, Style::decides_otherwise)
                   : marked_from(text, row.wert_departs_at, Style::departing);
    case Column::dezimal:
        // A deciding Dezimal is one marked part, without groups.
        return row.dezimal_decides_otherwise ? Parts{{text, Style::decides_otherwise}}
                                             : in_groups(text);
    case Column::abweichung:
    case Column::rundung:
        return in_groups(text);
    case Column::bits:
        return bits_parts(text);
    default:
        return plain(text);
    }
}

Parts cell_parts(const VergleichRow& row, VergleichColumn column) {
    const std::string& text = row.fields[static_cast<std::size_t>(column)];
    switch (column) {
    case VergleichColumn::rest:
    case VergleichColumn::rueckgabe:
        return in_groups(text);
    case VergleichColumn::wie_cent:
        // The mark follows the flag, not the text, so both have to be set together.
        return row.pays_other_coins ? Parts{{text, Style::decides_otherwise}} : plain(text);
    default:
        return plain(text);
    }
}

Parts cell_parts(const KonstanteCell& cell) {
    return marked_from(cell.text, cell.departs_at, Style::departing);
}

bool highlighted(const Row& row) {
    // Only a comparison that paper decides otherwise lights up the row; a differing coin count is
    // marked in its Wert cell alone.
    return row.dezimal_decides_otherwise;
}

std::vector<Line> detail_lines(const Row& row, const Detail& detail) {
    std::vector<Line> lines;
    lines.push_back({"Vorzeichen, Exponent, Signifikand:",
                     {{detail.bit_fields.sign, Style::sign},
                      {" ", Style::plain},
                      {detail.bit_fields.exponent, Style::exponent},
                      {" ", Style::plain},
                      {detail.bit_fields.significand, Style::significand}}});
    // A row that compares returns from inside this block, so the neighbouring values, the
    // distance, the rounding and the coins appear only for other rows.
    if (const auto& compared = detail.compared) {
        lines.push_back({"Verglichen:", with_text(in_groups(compared->left), " mit ")});
        // The right side is added part by part behind " mit ", so that both numbers stand on one
        // line and keep their groups.
        for (Part& part : in_groups(compared->right)) {
            lines.back().value.push_back(std::move(part));
        }
        lines.push_back({"Unterschied:", in_groups(compared->difference)});
        Parts on_paper = in_groups(compared->ideal_difference);
        if (row.dezimal_decides_otherwise) {
            on_paper.push_back({" \u2013 entscheidet anders", Style::decides_otherwise});
        }
        lines.push_back({"Auf Papier:", std::move(on_paper)});
        return lines;
    }
    lines.push_back({"Nächstkleinerer Wert:", in_groups(detail.lower)});
    lines.push_back({"Nächstgrößerer Wert:", in_groups(detail.higher)});
    lines.push_back({"Abstand zu Dezimal:", with_text(in_groups(detail.ulp_distance), " ulp")});
    const std::string& rundung = row.fields[static_cast<std::size_t>(Column::rundung)];
    // An empty field means no line at all, while exactly "0" is a result of its own: the step was
    // exact.
    if (!rundung.empty()) {
        lines.push_back(
            {"Rundung:",
             rundung == "0"
                 ? plain("0 (dieser Schritt rechnet exakt)")
                 : with_text(in_groups(rundung), " (was dieser Schritt beim Runden hinzufügt)")});
    }
    // Present only where there are coins to set against this payout; the line then always calls
    // them different.
    if (row.cent_coins) {
        lines.push_back(
            {"Ganze Cent zahlen:",
             {{coins_text(*row.cent_coins), Style::plain},
              {" \u2013 andere Münzen als diese Auszahlung", Style::decides_otherwise}}});
    }
    return lines;
}

std::vector<Line> legend() {
    // The samples carry the same styles as the cells, so they change with look_of; the German
    // words naming the colours do not.
    return {
        {"Rot unterstrichen:",
         {{"1,899", Style::departing},
          {" die Ziffern, ab denen der Wert vom Dezimalwert abweicht", Style::plain}}},
        {"Rot und fett:",
         {{"nein", Style::decides_otherwise},
          {" ein Vergleich, den Papier anders entscheidet; eine Münzanzahl, die ganze Cent nicht "
           "so zahlen",
           Style::plain}}},
        {"Bits:",
         {{"Vorzeichen", Style::sign},
          {", ", Style::plain},
          {"Exponent", Style::exponent},
          {", ", Style::plain},
          {"Signifikand", Style::significand}}},
        {"0,09:", plain("die Schwelle der 0,10-€-Münze: ein Rest knapp unter 0,10 wird noch als "
                        "0,10 € gezahlt")},
        {"0,001:", plain("die Toleranz des Fahrpreises: ein rest von höchstens 0,001 gilt als "
                         "bezahlt")},
    };
}

std::string_view caption(Action action) {
    // In the order of Action's enumerators, which serve as the index. A new action needs its
    // caption at the same position, or the later ones shift.
    constexpr std::array<std::string_view, 13> captions{
        "Kopieren",
        "Für Tabellenkalkulation kopieren",
        "Link kopieren",
        "Zurück",
        "Vor",
        "Zum nächsten Unterschied",
        "Neu",
        "Drucken",
        "Vergleich kopieren",
        "Fehlerkarte kopieren",
        "Konstanten kopieren",
        "Suchen",
        "Anhalten",
    };
    const auto index = static_cast<std::size_t>(action);
    // An action beyond the list gets an empty caption instead of a read past the end.
    return index < captions.size() ? captions[index] : std::string_view{};
}

int column_width(Column column) {
    // An 80-bit money value has up to about 70 digits, grouped some 92 characters; a click's
    // number up to 9,999,999; the longest Rechnung is "eingeworfen > 0,00 → nein".
    constexpr std::array<int, column_count> widths{7, 16, 11, 25, 92, 8, 92, 21, 92};
    const auto index = static_cast<std::size_t>(column);
    // The header may widen the column. Its size counts bytes, so an umlaut in UTF-8 would count
    // twice and make the column wider, not too narrow.
    return index < widths.size() ? std::max(widths[index], static_cast<int>(header(column).size()))
                                 : 0;
}

// The 6 taken off are the sign, "0." and the first three digits; after that each gap and its group
// take four characters, and the + 3 rounds a partial group up. A width of 92 leaves 86, which
// gives 22 gaps. Columns that are not grouped have none.
int group_gaps(Column column) {
    switch (column) {
    case Column::wert:
    case Column::dezimal:
    case Column::abweichung:
    case Column::rundung:
        // The widest value has a sign, "0." and then a gap before each group of three digits
        // but the first.
        return std::max(column_width(column) - 6 + 3, 0) / 4;
    default:
        return 0;
    }
}

} // namespace quibel::rechenweg
