/*
 * Turns two samples of formatted money, one positive and one negative and each already split into
 * typed parts, into one CurrencyFormat. A sample is first reduced to a row of pieces; then its
 * literal texts are folded into the sign, the gap or the closing text, and what remains must fill
 * the four fields of a money_base::pattern. The two results are joined only if they agree on
 * symbol and separators. A sample that does not fit gives nullopt at the step that notices it, so
 * no half-read format gets out.
 */
#include <quibel/detail/number_parts.hpp>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quibel::detail {
namespace {

using std::money_base;

struct Piece {
    money_base::part field; // symbol, sign, value, or space for a literal text
    std::string text;
};

// What one sample tells. The form belongs to that sample's sign alone; the other three must be the
// same in both samples.
struct Reading {
    CurrencyFormat::Form form;
    std::string symbol;
    std::string decimal_point;
    std::string thousands_separator;
};

bool is_number(std::string_view type) {
    return type == "integer" || type == "group" || type == "decimal" || type == "fraction";
}

// The parts as a row of pieces: the digits and separators make one value piece.
std::optional<std::vector<Piece>> pieces_of(std::span<const NumberPart> parts, Reading& reading) {
    std::vector<Piece> pieces;
    for (const NumberPart& part : parts) {
        if (is_number(part.type)) {
            if (part.type == "decimal") {
                reading.decimal_point = part.value;
            } else if (part.type == "group") {
                reading.thousands_separator = part.value;
            }
            // Consecutive number parts share one piece, so 4 . 321 , 50 is a single value. Digits
            // on both sides of a symbol make a second value piece, which read() refuses.
            if (pieces.empty() || pieces.back().field != money_base::value) {
                pieces.push_back({money_base::value, {}});
            }
        } else if (part.type == "currency") {
            reading.symbol = part.value;
            pieces.push_back({money_base::symbol, part.value});
        } else if (part.type == "minusSign" || part.type == "plusSign") {
            pieces.push_back({money_base::sign, part.value});
        } else if (part.type == "literal") {
            pieces.push_back({money_base::space, part.value});
        } else {
            return std::nullopt;
        }
    }
    return pieces;
}

bool is_sign(const std::vector<Piece>& pieces, std::size_t i) {
    return i < pieces.size() && pieces[i].field == money_base::sign;
}

// A text beside the sign becomes part of the sign's text (the bidi marks of he-IL, the blank of
// nl-NL's "€ -1,00"); what is left is the gap between symbol and value, or the text after the last
// field.
std::optional<std::vector<Piece>> with_texts_placed(std::vector<Piece> pieces,
                                                    CurrencyFormat::Form& form) {
    std::vector<Piece> fields;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.field != money_base::space) {
            fields.push_back(piece);
        } else if (!fields.empty() && fields.back().field == money_base::sign) {
            fields.back().text += piece.text;
        } else if (is_sign(pieces, i + 1)) {
            // Changes the piece ahead before the loop copies it, so the row is taken by value: a
            // blank followed by "-" becomes the sign text " -".
            pieces[i + 1].text.insert(0, piece.text);
        } else if (i + 1 == pieces.size() && !fields.empty()) {
            form.closing = piece.text;
        } else if (!fields.empty() && i + 1 < pieces.size() &&
                   (fields.back().field == money_base::symbol) !=
                       (pieces[i + 1].field == money_base::symbol)) {
            // Just one neighbour is the symbol here. A text between two other fields has no place
            // in a pattern and is refused below.
            form.space = piece.text;
            fields.push_back(piece);
        } else {
            return std::nullopt;
        }
    }
    return fields;
}

std::optional<Reading> read(std::span<const NumberPart> parts) {
    Reading reading;
    auto pieces = pieces_of(parts, reading);
    if (!pieces) {
        return std::nullopt;
    }
    if (std::none_of(pieces->begin(), pieces->end(),
                     [](const Piece& p) { return p.field == money_base::sign; })) {
        // It goes in front so that a leading literal joins it: the positive he-IL row of mark,
        // value, gap and symbol ends up with the mark as its sign text.
        pieces->insert(pieces->begin(), Piece{money_base::sign, {}}); // a positive amount's
    }
    auto fields = with_texts_placed(std::move(*pieces), reading.form);
    if (!fields) {
        return std::nullopt;
    }
    // Without a gap three fields are left, and none fills the fourth: "-$4,321.50" becomes sign,
    // symbol, value, none.
    if (fields->size() == 3) {
        fields->push_back({money_base::none, {}});
    }
    const auto count = [&fields](money_base::part field) {
        return std::count_if(fields->begin(), fields->end(),
                             [field](const Piece& p) { return p.field == field; });
    };
    // With one symbol, one sign and one value among four fields, the fourth can only be the gap or
    // none. A sample without decimals is refused because it does not show the decimal point; one
    // without a group part passes with an empty thousands separator.
    if (fields->size() != 4 || count(money_base::symbol) != 1 || count(money_base::sign) != 1 ||
        count(money_base::value) != 1 || reading.decimal_point.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < fields->size(); ++i) {
        const Piece& field = (*fields)[i];
        if (field.field == money_base::sign) {
            reading.form.sign = field.text;
        }
        reading.form.pattern.field[i] = static_cast<char>(field.field);
    }
    return reading;
}

} // namespace

std::optional<CurrencyFormat> currency_format_from_parts(std::span<const NumberPart> positive,
                                                         std::span<const NumberPart> negative) {
    const auto plus = read(positive);
    const auto minus = read(negative);
    // CurrencyFormat holds one symbol and one pair of separators for both signs, so samples that
    // differ there cannot be joined.
    if (!plus || !minus || plus->symbol != minus->symbol ||
        plus->decimal_point != minus->decimal_point ||
        plus->thousands_separator != minus->thousands_separator) {
        return std::nullopt;
    }
    return CurrencyFormat{.symbol = plus->symbol,
                          .decimal_point = plus->decimal_point,
                          .thousands_separator = plus->thousands_separator,
                          .positive = plus->form,
                          .negative = minus->form};
}

} // namespace quibel::detail
