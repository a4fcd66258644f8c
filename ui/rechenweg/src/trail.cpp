#include "bits_text.hpp"
#include "departing_digits.hpp"
#include "tab_text.hpp"

#include <quibel/detail/machine_tables.hpp>
#include <quibel/rechenweg.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quibel::rechenweg {
namespace {

constexpr std::array<std::string_view, column_count> headers{
    "Klick", "Handler", "Größe", "Rechnung", "Wert", "Dezimal", "Abweichung", "Bits", "Rundung",
};
constexpr std::string_view decision_header = "Entscheidet anders";

constexpr std::string_view minus = "\u2212";
constexpr std::size_t money_places = 2;

std::size_t field_index(Column column) {
    return static_cast<std::size_t>(column);
}

// A constant of the machine as its tables write it ("1.80" for the 80-bit value nearest 1.80);
// any other value (0, the start of eingeworfen) as it is.
Decimal as_written(Amount constant) {
    const auto decimal = detail::written_as(constant);
    return decimal ? *Decimal::parse(*decimal) : Decimal::from(constant.exact_decimal());
}

Decimal exactly(Amount value) {
    return Decimal::from(value.exact_decimal());
}

// The exact result of the step's operation on the machine's values it took: target and source
// as they were before it.
std::optional<Decimal> exact_result(const AmountStep& step, Amount target, Amount source) {
    for (const Amount taken : {target, source, step.operand}) {
        if (!taken.is_finite()) {
            return std::nullopt;
        }
    }
    switch (step.operation) {
    case AmountOperation::constant:
        return as_written(step.operand);
    case AmountOperation::copy:
        return exactly(source);
    case AmountOperation::negation:
        return -exactly(source);
    case AmountOperation::sum:
        return exactly(target) + exactly(step.operand);
    case AmountOperation::difference:
        return exactly(target) - exactly(step.operand);
    }
    return std::nullopt;
}

// A constant as the program writes money: "2,00", "0,09", "0,001".
std::string money_text(Amount constant) {
    return as_written(constant).text(money_places, ',');
}

// "rest − 2,00": the operands either side of the operator, a blank between each.
std::string operation_text(std::string_view left, std::string_view op, std::string_view right) {
    std::string text;
    text.append(left).append(" ").append(op).append(" ").append(right);
    return text;
}

std::string rechnung(const AmountStep& step) {
    switch (step.operation) {
    case AmountOperation::constant:
        return money_text(step.operand);
    case AmountOperation::copy:
        return std::string(name(step.source));
    case AmountOperation::negation:
        return std::string(minus).append(name(step.source));
    case AmountOperation::sum:
        return operation_text(name(step.target), "+", money_text(step.operand));
    case AmountOperation::difference:
        return operation_text(name(step.target), minus, money_text(step.operand));
    }
    return {};
}

std::string_view symbol(Comparison comparison) {
    switch (comparison) {
    case Comparison::greater:
        return ">";
    case Comparison::less_equal:
        return "\u2264";
    case Comparison::greater_equal:
        return "\u2265";
    }
    return {};
}

// Whether left compares to right as asked, from their difference left - right.
bool compares_as_asked(Comparison comparison, const Decimal& difference) {
    switch (comparison) {
    case Comparison::greater:
        return !difference.is_negative() && !difference.is_zero();
    case Comparison::less_equal:
        return difference.is_negative() || difference.is_zero();
    case Comparison::greater_equal:
        return !difference.is_negative();
    }
    return false;
}

std::string_view ja_nein(bool outcome) {
    return outcome ? "ja" : "nein";
}

std::string rechnung(const CountStep& step) {
    switch (step.operation) {
    case CountOperation::start:
        return std::to_string(step.result);
    case CountOperation::increment:
        return operation_text(name(step.target), "+", "1");
    case CountOperation::debit:
        return operation_text(name(step.target), minus, name(step.source));
    }
    return {};
}

Row row_of(std::size_t click, Handler handler, std::string_view groesse, std::string rechnung) {
    Row row;
    row.fields[field_index(Column::klick)] = std::to_string(click);
    row.fields[field_index(Column::handler)] = name(handler);
    row.fields[field_index(Column::groesse)] = groesse;
    row.fields[field_index(Column::rechnung)] = std::move(rechnung);
    return row;
}

std::string non_finite_text(Bits b) {
    const bool negative = (b.sign_exponent & 0x8000) != 0;
    if (b.significand == std::uint64_t{1} << 63) {
        return negative ? "-\u221E" : "\u221E";
    }
    return "NaN";
}

} // namespace

std::string_view header(Column column) {
    return field_index(column) < headers.size() ? headers[field_index(column)] : std::string_view{};
}

void Trail::on_rows_added(std::function<void(std::size_t, std::size_t)> listener) {
    listener_ = std::move(listener);
}

void Trail::click(Handler handler) {
    ++click_;
    const auto index = static_cast<std::size_t>(handler);
    if (index < handlers.size() && handlers[index].button) {
        clicks_.push_back(*handlers[index].button);
    }
}

void Trail::computed(Handler handler, const AmountStep& step) {
    const std::optional<Decimal> exact = exact_result(step, value(step.target), value(step.source));
    value(step.target) = step.result;
    Decimal& target = ideal(step.target);
    switch (step.operation) {
    case AmountOperation::constant:
        target = as_written(step.operand);
        break;
    case AmountOperation::copy:
        target = ideal(step.source);
        break;
    case AmountOperation::negation:
        target = -ideal(step.source);
        break;
    case AmountOperation::sum:
        target = target + as_written(step.operand);
        break;
    case AmountOperation::difference:
        target = target - as_written(step.operand);
        break;
    }
    Row row = row_of(click_, handler, name(step.target), rechnung(step));
    const Bits bits = step.result.bits();
    row.fields[field_index(Column::dezimal)] = target.text(money_places);
    row.fields[field_index(Column::bits)] = bits_text(bits);
    row.value = bits;
    if (!step.result.is_finite()) {
        row.fields[field_index(Column::wert)] = non_finite_text(bits);
        append(std::move(row));
        return;
    }
    const Decimal wert = Decimal::from(step.result.exact_decimal());
    std::string& wert_text = row.fields[field_index(Column::wert)];
    wert_text = wert.text();
    row.abweichung = wert - target;
    row.fields[field_index(Column::abweichung)] = row.abweichung.text();
    row.wert_departs_at = departs_at(wert_text, wert, target);
    if (exact) {
        row.fields[field_index(Column::rundung)] = (wert - *exact).text();
    }
    append(std::move(row));
}

void Trail::tested(Handler handler, const AmountTest& test) {
    std::string rechnung =
        operation_text(name(test.left), symbol(test.comparison), money_text(test.right));
    rechnung.append(" \u2192 ").append(ja_nein(test.outcome));
    Row row = row_of(click_, handler, "Test", std::move(rechnung));
    const bool decimal_outcome =
        compares_as_asked(test.comparison, ideal(test.left) - as_written(test.right));
    row.fields[field_index(Column::dezimal)] = ja_nein(decimal_outcome);
    row.dezimal_decides_otherwise = decimal_outcome != test.outcome;
    append(std::move(row));
}

void Trail::counted(Handler handler, const CountStep& step) {
    Row row = row_of(click_, handler, name(step.target), rechnung(step));
    // Counting coins is exact in both arithmetics.
    const Decimal count = Decimal::from(std::int64_t{step.result});
    row.fields[field_index(Column::wert)] = count.text();
    row.fields[field_index(Column::dezimal)] = count.text();
    row.fields[field_index(Column::abweichung)] = Decimal{}.text();
    append(std::move(row));
}

std::optional<Detail> Trail::detail(std::size_t row) const {
    if (row >= rows_.size() || !rows_[row].value ||
        !Amount::from_bits(*rows_[row].value).is_finite()) {
        return std::nullopt;
    }
    const Bits bits = *rows_[row].value;
    const auto exact = [](Bits b) {
        const Amount value = Amount::from_bits(b);
        return value.is_finite() ? Decimal::from(value.exact_decimal()).text() : non_finite_text(b);
    };
    return Detail{bit_fields(bits), exact(Amount::from_bits(bits).next_down().bits()),
                  exact(Amount::from_bits(bits).next_up().bits()),
                  rows_[row].abweichung.times_power_of_two(-ulp_exponent(bits)).text()};
}

std::string Trail::copied_text(std::string_view line_end) const {
    std::string text;
    const auto append_line = [&](const auto& fields, std::string_view decision) {
        append_tab_line(text, fields, "\t");
        text.append(decision).append(line_end);
    };
    append_line(headers, decision_header);
    for (const Row& row : rows_) {
        append_line(row.fields, row.dezimal_decides_otherwise ? "ja" : "");
    }
    return text;
}

Amount& Trail::value(Quantity quantity) {
    const auto index = static_cast<std::size_t>(quantity);
    return values_[index < values_.size() ? index : values_.size() - 1];
}

Decimal& Trail::ideal(Quantity quantity) {
    const auto index = static_cast<std::size_t>(quantity);
    return ideals_[index < ideals_.size() ? index : ideals_.size() - 1];
}

void Trail::append(Row row) {
    rows_.push_back(std::move(row));
    if (listener_) {
        listener_(rows_.size() - 1, 1);
    }
}

} // namespace quibel::rechenweg
