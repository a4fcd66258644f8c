/*
 * Records a run of the machine as compact steps: amounts computed, comparisons tested and coins
 * counted. Beside each machine value it carries the ideal in whole thousandths, and a second
 * machine working in cents takes the same button clicks, so that differing decisions and payouts
 * are noted as they occur. click() has to come before the steps of its handler, which are stamped
 * with the current click number. The table's rows are built from the steps on request, with a
 * small cache. keep_clicks() rewinds the steps, the variables, the cent machine and the lists of
 * differences together, since they refer to each other by row index.
 */
#include "bits_text.hpp"
#include "departing_digits.hpp"
#include "lane.hpp"
#include "tab_text.hpp"

#include <quibel/detail/machine_tables.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/checkpoints.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quibel::rechenweg {
namespace {

// In the order of the Column values, since header() and copied_text() go by position.
constexpr std::array<std::string_view, column_count> headers{
    "Klick", "Handler", "Größe", "Rechnung", "Wert", "Dezimal", "Abweichung", "Bits", "Rundung",
};
// Not a Column: it exists just in the copied text, as an extra last field.
constexpr std::string_view decision_header = "Entscheidet anders";

constexpr std::string_view minus = "\u2212";
constexpr std::size_t money_places = 2;

std::size_t field_index(Column column) {
    return static_cast<std::size_t>(column);
}

// A decimal of at most three places in thousandths: "1.80" is 1800, "0.001" is 1; none for
// anything else.
constexpr std::optional<std::int64_t> thousandths(std::string_view decimal) {
    std::int64_t units = 0;
    // -1 until the point is met, then the number of digits after it. A second point or a fourth
    // decimal place falls through to the rejection below.
    int places = -1;
    for (const char c : decimal) {
        if (c == '.' && places < 0) {
            places = 0;
        } else if (c >= '0' && c <= '9' && places < 3) {
            units = units * 10 + (c - '0');
            places += places >= 0 ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // Pads to three places: "1.80" leaves 180 with two places and is multiplied once to 1800; "2"
    // has no point and is multiplied three times to 2000.
    for (int p = places < 0 ? 0 : places; p < 3; ++p) {
        units *= 10;
    }
    return units;
}

// Checked at compile time, because as_written() dereferences the result of thousandths() without
// testing it.
constexpr bool every_constant_in_thousandths() {
    for (const auto& constant : detail::constants_of<Amount>()) {
        if (!thousandths(constant.decimal)) {
            return false;
        }
    }
    return true;
}
static_assert(every_constant_in_thousandths(), "the decimal ideal is kept in thousandths");
static_assert(sizeof(Step) <= 56, "a long run keeps hundreds of thousands of steps");

// A constant of the machine as its tables write it ("1.80" for the 80-bit value nearest 1.80), in
// thousandths; the machine's only other constant is 0, the start of eingeworfen.
std::int64_t as_written(Amount constant) {
    const auto decimal = detail::written_as(constant);
    return decimal ? *thousandths(*decimal) : 0;
}

Decimal from_thousandths(std::int64_t units) {
    return Decimal::from_scaled(units, 3);
}

// Takes finite values; callers test finite() beforehand, as an infinity or NaN has no decimal
// expansion.
Decimal exactly(Bits value) {
    return Decimal::from(Amount::from_bits(value).exact_decimal());
}

bool finite(Bits value) {
    return Amount::from_bits(value).is_finite();
}

// The exact result of an amount step's operation on the machine's values it took.
std::optional<Decimal> exact_result(const Step& step) {
    // Without two finite inputs there is no exact result to compare with, and amount_row() leaves
    // Rundung empty.
    if (!finite(step.bits(Step::taken)) || !finite(step.bits(Step::operand))) {
        return std::nullopt;
    }
    switch (static_cast<AmountOperation>(step.operation)) {
    case AmountOperation::constant:
        // A constant's exact value is the decimal as written, so its Rundung is the error of
        // storing it in binary. The other operations start from the machine's own values, so their
        // Rundung holds the error of this one step and none inherited from earlier steps.
        return from_thousandths(as_written(Amount::from_bits(step.bits(Step::operand))));
    case AmountOperation::copy:
        return exactly(step.bits(Step::taken));
    case AmountOperation::negation:
        return -exactly(step.bits(Step::taken));
    case AmountOperation::sum:
        return exactly(step.bits(Step::taken)) + exactly(step.bits(Step::operand));
    case AmountOperation::difference:
        return exactly(step.bits(Step::taken)) - exactly(step.bits(Step::operand));
    }
    return std::nullopt;
}

// A constant as the program writes money: "2,00", "0,09", "0,001".
std::string money_text(Bits constant) {
    return from_thousandths(as_written(Amount::from_bits(constant))).text(money_places, ',');
}

// "rest − 2,00": the operands either side of the operator, a blank between each.
std::string operation_text(std::string_view left, std::string_view op, std::string_view right) {
    std::string text;
    text.append(left).append(" ").append(op).append(" ").append(right);
    return text;
}

// Constants appear as the decimals they were written as, not as their binary values. A sum or
// difference names its target on the left, because the target is also the operand being changed.
std::string amount_rechnung(const Step& step) {
    switch (static_cast<AmountOperation>(step.operation)) {
    case AmountOperation::constant:
        return money_text(step.bits(Step::operand));
    case AmountOperation::copy:
        return std::string(name(step.source));
    case AmountOperation::negation:
        return std::string(minus).append(name(step.source));
    case AmountOperation::sum:
        return operation_text(name(step.target), "+", money_text(step.bits(Step::operand)));
    case AmountOperation::difference:
        return operation_text(name(step.target), minus, money_text(step.bits(Step::operand)));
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
bool compares_as_asked(Comparison comparison, std::int64_t difference) {
    switch (comparison) {
    case Comparison::greater:
        return difference > 0;
    case Comparison::less_equal:
        return difference <= 0;
    case Comparison::greater_equal:
        return difference >= 0;
    }
    return false;
}

// A comparison's outcome in exact decimal arithmetic: its Dezimal.
bool decimal_outcome(const Step& test) {
    // The right side is the constant's written decimal and the left side the ideal, so no binary
    // rounding enters. With an ideal of 1800 against 1.80 the difference is 0 and "greater or
    // equal" holds, even if the machine's left value lies a shade below its constant.
    const std::int64_t right = as_written(Amount::from_bits(test.bits(Step::operand)));
    return compares_as_asked(static_cast<Comparison>(test.operation),
                             test.ideal_thousandths - right);
}

// Whether a payout starts after row, to search the payouts by their first rows (the web build's
// library has no std::ranges::upper_bound).
constexpr auto starts_after = [](std::size_t row, const auto& payout) {
    return row < payout.first_row;
};

// The payout coin a count of a payout counts: a coin's count, or the stock debited by it.
const detail::PayoutCoin<Amount>* counted_coin(const Step& step) {
    const auto operation = static_cast<CountOperation>(step.operation);
    if (step.kind != Step::Kind::count || operation == CountOperation::start) {
        return nullptr;
    }
    // A debit has the stock as its target and the coin's count as its source, while an increment
    // has the count as its target. Either way the coin is found by the name of its count.
    const Quantity count = operation == CountOperation::debit ? step.source : step.target;
    for (const auto& coin : detail::payout_coins_of<Amount>) {
        if (coin.count_name == count) {
            return &coin;
        }
    }
    return nullptr;
}

std::string_view ja_nein(bool outcome) {
    return outcome ? "ja" : "nein";
}

std::string count_rechnung(const Step& step) {
    switch (static_cast<CountOperation>(step.operation)) {
    case CountOperation::start:
        return std::to_string(step.count);
    case CountOperation::increment:
        return operation_text(name(step.target), "+", "1");
    case CountOperation::debit:
        return operation_text(name(step.target), minus, name(step.source));
    }
    return {};
}

// Fills the four columns that every kind of step has; the others stay empty until the caller sets
// them.
Row row_of(std::uint32_t click, Handler handler, std::string_view groesse, std::string rechnung) {
    Row row;
    row.fields[field_index(Column::klick)] = std::to_string(click);
    row.fields[field_index(Column::handler)] = name(handler);
    row.fields[field_index(Column::groesse)] = groesse;
    row.fields[field_index(Column::rechnung)] = std::move(rechnung);
    return row;
}

// Expects a value already known not to be finite. In the 80-bit format an infinity has just the
// top bit of its significand set; any other pattern here is a NaN, whose sign is not shown. The
// sign is the bit above the 15 exponent bits.
std::string non_finite_text(Bits b) {
    const bool negative = (b.sign_exponent & 0x8000) != 0;
    if (b.significand == std::uint64_t{1} << 63) {
        return negative ? "-\u221E" : "\u221E";
    }
    return "NaN";
}

} // namespace

// The same run in whole cents, with checkpoints so that it can return to an earlier click.
struct Trail::CentMachine {
    void click(Control button) {
        lane.click(button);
        checkpoints.took(button, [this] { return lane.snapshot(); });
    }
    void back_to(std::size_t clicks) {
        // The replay goes through lane.click() and not through click() above, which would report
        // the replayed clicks to the checkpoints a second time.
        checkpoints.back_to(
            clicks, [this](const Lane<Cent>::Snapshot& snapshot) { lane.restore(snapshot); },
            [this](Control button) { lane.click(button); });
    }

    // Declared before checkpoints, whose initialiser takes a snapshot of it; members are
    // initialised in order of declaration.
    Lane<Cent> lane;
    Checkpoints<Lane<Cent>::Snapshot> checkpoints{lane.snapshot()};
};

Trail::Trail()
    : cent_(std::make_unique<CentMachine>()) {}

// Defined here because unique_ptr needs the complete CentMachine to delete it.
Trail::~Trail() = default;

std::string_view header(Column column) {
    return field_index(column) < headers.size() ? headers[field_index(column)] : std::string_view{};
}

// The listener is given the index of the first new row and the number of new rows. A later call
// replaces it, and an empty function ends the notices.
void Trail::on_rows_added(std::function<void(std::size_t, std::size_t)> listener) {
    listener_ = std::move(listener);
}

// The listener is given the number of rows that remain, which is also the index of the first one
// dropped.
void Trail::on_rows_dropped(std::function<void(std::size_t)> listener) {
    dropped_listener_ = std::move(listener);
}

// There is one listener at a time. Replay sets it to keep its unseen machine in step and clears it
// in its destructor.
void Trail::on_click(std::function<void(Control)> listener) {
    click_listener_ = std::move(listener);
}

// A handler without a button advances the click number but enters neither clicks_ nor the cent
// machine. The cent machine moves at once, before this click's steps arrive, because computed()
// compares the payout with the cent machine's latest.
void Trail::click(Handler handler) {
    ++click_;
    const auto index = static_cast<std::size_t>(handler);
    if (index < handlers.size() && handlers[index].button) {
        clicks_.push_back(*handlers[index].button);
        cent_->click(*handlers[index].button);
        if (click_listener_) {
            click_listener_(clicks_.back());
        }
    }
}

void Trail::keep_clicks(std::size_t clicks) {
    if (clicks >= click_) {
        return;
    }
    // The steps are in the order of their clicks.
    steps_.erase(std::partition_point(steps_.begin(), steps_.end(),
                                      [clicks](const Step& step) { return step.click <= clicks; }),
                 steps_.end());
    clicks_.resize(std::min(clicks_.size(), clicks));
    click_ = static_cast<std::uint32_t>(clicks);
    cent_->back_to(clicks_.size());
    // The entries are row indices in ascending order, so those of dropped steps form the tail.
    // With 10 steps kept, indices from 10 on go.
    decided_otherwise_.erase(
        std::lower_bound(decided_otherwise_.begin(), decided_otherwise_.end(), steps_.size()),
        decided_otherwise_.end());
    std::erase_if(other_coins_,
                  [this](const OtherCoins& payout) { return payout.first_row >= steps_.size(); });
    // What each variable holds, in the machine and on paper, is what the last step kept that
    // wrote it left there, or the start's zero. The search back ends where every variable written
    // among the steps kept is found, so a step back reads only the last few clicks' steps.
    std::array<bool, quantity_count + 1> found{};
    std::size_t missing = 0;
    for (std::size_t slot = 0; slot < found.size(); ++slot) {
        values_[slot] = Amount{};
        ideals_[slot] = 0;
        // written_from_ is one more than the index of the first step that wrote the variable, or 0
        // if none did. With 10 steps kept, 10 means row 9, which is still there; 11 means row 10,
        // which is gone, so the variable goes back to its starting zero.
        if (written_from_[slot] > steps_.size()) {
            written_from_[slot] = 0;
        }
        found[slot] = written_from_[slot] == 0;
        missing += found[slot] ? 0 : 1;
    }
    // Goes backwards so that the first match for a variable is its latest write. The loop stops as
    // soon as nothing is missing.
    for (std::size_t i = steps_.size(); missing > 0 && i-- > 0;) {
        const Step& step = steps_[i];
        const std::size_t slot = slot_of(step.target);
        // A test also names a variable as its target but writes nothing, so amount steps alone
        // count here.
        if (step.kind == Step::Kind::amount && !found[slot]) {
            found[slot] = true;
            --missing;
            values_[slot] = Amount::from_bits(step.bits(Step::result));
            ideals_[slot] = step.ideal_thousandths;
        }
    }
    // New steps will reuse the dropped indices, and a cached row left in place would be returned
    // for a different step.
    for (MadeRow& made : made_) {
        if (made.index >= steps_.size()) {
            made.row.reset();
        }
    }
    // Told last, when the steps, variables and cache already agree, so the listener can read the
    // trail.
    if (dropped_listener_) {
        dropped_listener_(steps_.size());
    }
}

void Trail::computed(Handler handler, const AmountStep& step) {
    Step kept{.click = click_,
              .handler = handler,
              .kind = Step::Kind::amount,
              .operation = static_cast<std::uint8_t>(step.operation),
              .target = step.target,
              .source = step.source};
    const bool takes_source =
        step.operation == AmountOperation::copy || step.operation == AmountOperation::negation;
    kept.set(Step::result, step.result.bits());
    kept.set(Step::operand, step.operand.bits());
    // The value the operation started from: the source for a copy or negation, otherwise the
    // target's old value. It has to be read before the next line overwrites the target.
    kept.set(Step::taken, value(takes_source ? step.source : step.target).bits());
    value(step.target) = step.result;
    std::size_t& written_from = written_from_[slot_of(step.target)];
    // Only the first write is noted, as index plus one, because 0 stands for "never written".
    written_from = written_from == 0 ? steps_.size() + 1 : written_from;
    // The ideal follows the same operation in integers, so it never picks up a rounding error:
    // 5000 less the constant 2.00 is exactly 3000.
    std::int64_t& target = ideal(step.target);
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
        target += as_written(step.operand);
        break;
    case AmountOperation::difference:
        target -= as_written(step.operand);
        break;
    }
    kept.ideal_thousandths = target;
    // Copying or negating a value into x marks the start of a payout.
    const bool payout_starts =
        step.target == Quantity::x &&
        (step.operation == AmountOperation::negation || step.operation == AmountOperation::copy);
    if (payout_starts) {
        // The coins this x pays (the split depends on x alone), against those the whole cents'
        // machine paid last, after this same click: the Vergleich's "wie Cent".
        MachineState stocks;
        const Payout coins = wechselgeld(step.result, stocks);
        const auto& cent = cent_->lane.machine.last_payout();
        // Having no cent payout to compare with also counts as a difference and is stored with an
        // empty Payout.
        if (!cent || cent->coins != coins) {
            // steps_.size() is the index this step is about to get, so the entry has to be made
            // before append().
            other_coins_.push_back({steps_.size(), click_, coins, cent ? cent->coins : Payout{}});
        }
    }
    // Appending comes last because it calls the listener, which may ask for the new row straight
    // away; the row's coin marks are read from other_coins_.
    append(kept);
}

// A test changes no variable. It keeps the left side's machine value as its result and the left
// side's current ideal, from which decimal_outcome() can later repeat the comparison.
void Trail::tested(Handler handler, const AmountTest& test) {
    Step kept{.ideal_thousandths = ideal(test.left),
              .click = click_,
              .handler = handler,
              .kind = Step::Kind::test,
              .operation = static_cast<std::uint8_t>(test.comparison),
              .target = test.left,
              .outcome = test.outcome};
    kept.set(Step::result, test.left_value.bits());
    kept.set(Step::operand, test.right.bits());
    // Needs the operand and the ideal to be set in kept already. The index noted is the one
    // append() assigns below, which keeps the list ascending for the binary searches.
    if (decimal_outcome(kept) != kept.outcome) {
        decided_otherwise_.push_back(steps_.size());
    }
    append(kept);
}

// Leaves the bit patterns and the ideal at their defaults; count_row() reads just the count and
// the names.
void Trail::counted(Handler handler, const CountStep& step) {
    append({.click = click_,
            .count = step.result,
            .handler = handler,
            .kind = Step::Kind::count,
            .operation = static_cast<std::uint8_t>(step.operation),
            .target = step.target,
            .source = step.source});
}

namespace {

Row amount_row(const Step& step) {
    Row row = row_of(step.click, step.handler, name(step.target), amount_rechnung(step));
    const Decimal ideal = from_thousandths(step.ideal_thousandths);
    row.fields[field_index(Column::dezimal)] = ideal.text(money_places);
    row.fields[field_index(Column::bits)] = bits_text(step.bits(Step::result));
    row.value = step.bits(Step::result);
    // Dezimal and Bits are still shown for an infinity or NaN, but no difference can be formed, so
    // Abweichung and Rundung stay empty.
    if (!finite(step.bits(Step::result))) {
        row.fields[field_index(Column::wert)] = non_finite_text(step.bits(Step::result));
        return row;
    }
    const Decimal wert = exactly(step.bits(Step::result));
    std::string& wert_text = row.fields[field_index(Column::wert)];
    wert_text = wert.text();
    // Positive when the machine's value lies above the ideal. This is the deviation built up over
    // the whole run, whereas Rundung below covers this step alone.
    row.abweichung = wert - ideal;
    row.fields[field_index(Column::abweichung)] = row.abweichung.text();
    row.wert_departs_at = departs_at(wert_text, wert, ideal);
    if (const auto exact = exact_result(step)) {
        row.fields[field_index(Column::rundung)] = (wert - *exact).text();
    }
    return row;
}

// Reads like "rest ≥ 2,00 → ja", with the machine's outcome after the arrow and the decimal one in
// Dezimal. Wert, Abweichung and Bits stay empty; the compared values are available from detail().
Row test_row(const Step& test) {
    std::string rechnung =
        operation_text(name(test.target), symbol(static_cast<Comparison>(test.operation)),
                       money_text(test.bits(Step::operand)));
    rechnung.append(" \u2192 ").append(ja_nein(test.outcome));
    Row row = row_of(test.click, test.handler, "Test", std::move(rechnung));
    const bool on_paper = decimal_outcome(test);
    row.fields[field_index(Column::dezimal)] = ja_nein(on_paper);
    row.dezimal_decides_otherwise = on_paper != test.outcome;
    return row;
}

Row count_row(const Step& step) {
    Row row = row_of(step.click, step.handler, name(step.target), count_rechnung(step));
    // Counting coins is exact in both arithmetics.
    const Decimal count = Decimal::from(std::int64_t{step.count});
    row.fields[field_index(Column::wert)] = count.text();
    row.fields[field_index(Column::dezimal)] = count.text();
    row.fields[field_index(Column::abweichung)] = Decimal{}.text();
    return row;
}

// Also takes non-finite values, since the neighbour above the largest finite value is infinity.
std::string exact_text(Bits b) {
    return finite(b) ? exactly(b).text() : non_finite_text(b);
}

} // namespace

Row Trail::row(std::size_t index) const {
    if (index >= steps_.size()) {
        return {};
    }
    // Each row has one possible cache slot, its index modulo the cache size, so a run of
    // consecutive rows up to that size fits without collisions. The stored index tells whether the
    // slot holds this row or another that shares it.
    MadeRow& made = made_[index % made_.size()];
    if (!made.row || made.index != index) {
        const Step& step = steps_[index];
        made.index = index;
        made.row = step.kind == Step::Kind::amount ? amount_row(step)
                   : step.kind == Step::Kind::test ? test_row(step)
                                                   : count_row(step);
        // Done while the row is being built, so the cached copy already carries its marks.
        mark_other_coins(*made.row, index);
    }
    return *made.row;
}

void Trail::mark_other_coins(Row& row, std::size_t index) const {
    // Finds the last recorded payout that starts at or before this row.
    const auto after =
        std::upper_bound(other_coins_.begin(), other_coins_.end(), index, starts_after);
    if (after == other_coins_.begin()) {
        return;
    }
    const OtherCoins& payout = *std::prev(after);
    const Step& step = steps_[index];
    // A payout reaches no further than its own click; later clicks' rows are not marked by it.
    if (step.click != payout.click) {
        return;
    }
    if (index == payout.first_row) {
        row.cent_coins = payout.cent_coins;
    }
    if (const auto* coin = counted_coin(step)) {
        // Compares the number of this coin in the whole payout, so each row counting or debiting
        // the coin gets the same mark, whatever the count has reached by then.
        row.count_differs_from_cent = payout.coins.*coin->count != payout.cent_coins.*coin->count;
    }
}

// Gives the nearest differing decision or payout strictly after the given row and wraps round to
// the first. With differences at rows 4 and 9, 4 leads to 9, and both 9 and no row lead to 4. It
// is empty only when there is no difference at all.
std::optional<std::size_t> Trail::next_difference(std::optional<std::size_t> after) const {
    std::optional<std::size_t> next;
    const auto take = [&next](std::size_t row) { next = next ? std::min(*next, row) : row; };
    if (after) {
        if (const auto row =
                std::upper_bound(decided_otherwise_.begin(), decided_otherwise_.end(), *after);
            row != decided_otherwise_.end()) {
            take(*row);
        }
        if (const auto payout =
                std::upper_bound(other_coins_.begin(), other_coins_.end(), *after, starts_after);
            payout != other_coins_.end()) {
            take(payout->first_row);
        }
    }
    if (!next) {
        if (!decided_otherwise_.empty()) {
            take(decided_otherwise_.front());
        }
        if (!other_coins_.empty()) {
            take(other_coins_.front().first_row);
        }
    }
    return next;
}

// Counts have no bits to explain, and an infinity or NaN has no useful neighbours, so neither has
// a detail.
std::optional<Detail> Trail::detail(std::size_t index) const {
    if (index >= steps_.size() || steps_[index].kind == Step::Kind::count ||
        !finite(steps_[index].bits(Step::result))) {
        return std::nullopt;
    }
    const Step& step = steps_[index];
    const Amount value = Amount::from_bits(step.bits(Step::result));
    Detail detail{bit_fields(step.bits(Step::result)),
                  exact_text(value.next_down().bits()),
                  exact_text(value.next_up().bits()),
                  {},
                  std::nullopt};
    if (step.kind == Step::Kind::test) {
        const std::int64_t right = as_written(Amount::from_bits(step.bits(Step::operand)));
        // Shows both differences, left less right: one from the machine's exact binary values, the
        // other from the decimals. Where they fall on different sides of zero, the outcomes can
        // part. The binary one is left blank if the right side is not finite.
        detail.compared = ComparedValues{
            exactly(step.bits(Step::result)).text(), exact_text(step.bits(Step::operand)),
            finite(step.bits(Step::operand))
                ? (exactly(step.bits(Step::result)) - exactly(step.bits(Step::operand))).text()
                : "",
            from_thousandths(step.ideal_thousandths - right).text()};
        return detail;
    }
    // Divides the deviation by the size of the value's last binary place. Between 1 and 2 that
    // place is 2^-63, so a deviation of 2^-64 gives 0.5.
    detail.ulp_distance = amount_row(step)
                              .abweichung.times_power_of_two(-ulp_exponent(step.bits(Step::result)))
                              .text();
    return detail;
}

std::string Trail::copied_text(std::string_view line_end) const {
    std::string text;
    const auto append_line = [&](const auto& fields, std::string_view decision) {
        // The fields end with a tab instead of a line end, which leaves room for the decision as
        // one more column. Its field is present even when empty, so the lines keep the same number
        // of columns.
        append_tab_line(text, fields, "\t");
        text.append(decision).append(line_end);
    };
    append_line(headers, decision_header);
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Row r = row(i);
        append_line(r.fields, r.dezimal_decides_otherwise ? "ja" : "");
    }
    return text;
}

std::size_t Trail::slot_of(Quantity quantity) {
    // A quantity out of range shares the extra slot behind the real ones instead of indexing past
    // the arrays.
    return std::min(static_cast<std::size_t>(quantity), quantity_count);
}

Amount& Trail::value(Quantity quantity) {
    return values_[slot_of(quantity)];
}

std::int64_t& Trail::ideal(Quantity quantity) {
    return ideals_[slot_of(quantity)];
}

// Steps of every kind enter here. The step is stored before the listener hears of it, so row() can
// already answer for its index.
void Trail::append(const Step& step) {
    steps_.push_back(step);
    if (listener_) {
        listener_(steps_.size() - 1, 1);
    }
}

} // namespace quibel::rechenweg
