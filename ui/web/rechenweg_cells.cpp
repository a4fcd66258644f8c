#include "rechenweg_cells.hpp"

#include "html_text.hpp"

#include <cstdint>
#include <optional>

namespace quibel::web {
namespace {

using rechenweg::Column;

constexpr std::size_t group = 3;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal text's digits by their place: 10^0 just before the point, 10^-1 just after it.
struct Places {
    explicit Places(std::string_view text)
        : negative(text.starts_with('-'))
        , point(std::min(text.find('.'), text.size()))
        , text(text) {}

    std::int32_t place_of(std::size_t i) const {
        return static_cast<std::int32_t>(point) - static_cast<std::int32_t>(i) -
               (i < point ? 1 : 0);
    }
    // The digit at place (0 outside the text's digits).
    int digit(std::int32_t place) const {
        const auto at = static_cast<std::int64_t>(point) - place - (place >= 0 ? 1 : 0);
        if (at < 0 || at >= static_cast<std::int64_t>(text.size()) ||
            !is_digit(text[static_cast<std::size_t>(at)])) {
            return 0;
        }
        return text[static_cast<std::size_t>(at)] - '0';
    }
    std::int32_t lowest_place() const { return place_of(text.size() - 1); }
    bool is_zero() const { return text.find_first_of("123456789") == std::string_view::npos; }

    bool negative;
    std::size_t point;
    std::string_view text;
};

// The same magnitude one unit of its last place lower, digit for digit: "1.90" gives "1.89",
// which followed by nines forever is 1.90's other expansion. Only for a nonzero magnitude.
std::string one_unit_lower(std::string_view magnitude) {
    std::string lower(magnitude);
    for (auto i = lower.size(); i-- > 0;) {
        if (!is_digit(lower[i])) {
            continue;
        }
        if (lower[i] != '0') {
            --lower[i];
            break;
        }
        lower[i] = '9';
    }
    return lower;
}

// The first digit of wert that differs from expansion's digit at its place.
template <typename Expansion>
std::optional<std::size_t> first_difference(const Places& wert, Expansion expansion) {
    for (std::size_t i = 0; i < wert.text.size(); ++i) {
        if (is_digit(wert.text[i]) && wert.text[i] - '0' != expansion(wert.place_of(i))) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t first_digit(std::string_view text) {
    return text.find_first_of("0123456789");
}

} // namespace

std::size_t departs_at(std::string_view wert, std::string_view dezimal) {
    const Places value(wert);
    const Places ideal(dezimal);
    if (first_digit(wert) == std::string_view::npos ||
        first_digit(dezimal) == std::string_view::npos) {
        return std::string_view::npos;
    }
    if (!ideal.is_zero() && value.negative != ideal.negative) {
        return first_digit(wert);
    }
    const auto above = first_difference(value, [&](std::int32_t p) { return ideal.digit(p); });
    if (!above || wert[*above] - '0' > ideal.digit(value.place_of(*above))) {
        return above.value_or(std::string_view::npos);
    }
    // Below the ideal in magnitude: against its expansion that ends in nines.
    const std::string lower_text = one_unit_lower(dezimal.substr(ideal.negative ? 1 : 0));
    const Places lower(lower_text);
    const std::int32_t last = lower.lowest_place();
    return first_difference(value, [&](std::int32_t p) { return p < last ? 9 : lower.digit(p); })
        .value_or(std::string_view::npos);
}

void append_digits(std::string& html, std::string_view value, std::size_t marked_from) {
    const Places places(value);
    bool marking = false;
    bool in_group = false;
    std::optional<std::int32_t> previous_place;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool digit = is_digit(value[i]);
        const std::int32_t place = places.place_of(i);
        // Groups of three from the point both ways: "1 000.250 000 1".
        const bool starts_group =
            digit && previous_place &&
            (place >= 0 ? (place + 1) % group == 0 : place < -1 && (-place - 1) % group == 0);
        if (starts_group || (i == marked_from && !marking)) {
            if (marking) {
                html += "</mark>";
            }
            if (starts_group) {
                html += in_group ? "</span>" : "";
                html += "<span class=\"g\">";
                in_group = true;
            }
            marking = marking || i == marked_from;
            if (marking) {
                html += "<mark>";
            }
        }
        append_escaped(html, value.substr(i, 1));
        if (digit) {
            previous_place = place;
        }
    }
    html += marking ? "</mark>" : "";
    html += in_group ? "</span>" : "";
}

void append_row(std::string& html, const rechenweg::Row& row, std::size_t index, bool selected) {
    const std::string number = std::to_string(index);
    html += "<tr role=\"row\" tabindex=\"-1\" data-row=\"" + number + "\" aria-rowindex=\"" +
            std::to_string(index + 2) + "\"";
    if (selected || row.dezimal_decides_otherwise) {
        html += " class=\"";
        html += selected ? "selected" : "";
        html += selected && row.dezimal_decides_otherwise ? " " : "";
        html += row.dezimal_decides_otherwise ? "anders" : "";
        html += "\"";
    }
    html += ">";
    const auto field = [&row](Column column) -> std::string_view {
        return row.fields[static_cast<std::size_t>(column)];
    };
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        const auto column = static_cast<Column>(c);
        html += "<td role=\"cell\">";
        switch (column) {
        case Column::wert:
            append_digits(html, field(column), departs_at(field(column), field(Column::dezimal)));
            break;
        case Column::abweichung:
            append_digits(html, field(column));
            break;
        case Column::dezimal:
            if (row.dezimal_decides_otherwise) {
                html += "<mark>";
                append_escaped(html, field(column));
                html += "</mark>";
            } else {
                append_digits(html, field(column));
            }
            break;
        case Column::bits: {
            // "4000 D333333333333333": sign and exponent, then the significand.
            const std::string_view bits = field(column);
            const std::size_t space = bits.find(' ');
            if (space == std::string_view::npos) {
                append_escaped(html, bits);
                break;
            }
            html += "<span class=\"exponent\">";
            append_escaped(html, bits.substr(0, space));
            html += "</span> <span class=\"significand\">";
            append_escaped(html, bits.substr(space + 1));
            html += "</span>";
            break;
        }
        default:
            append_escaped(html, field(column));
        }
        html += "</td>";
    }
    html += "</tr>";
}

} // namespace quibel::web
