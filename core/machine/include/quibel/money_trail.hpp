#pragma once

// The machine's money trail: each money operation the Machine performs, reported as it computes
// it, with the Amounts it computed. A teacher's view (the Rechenweg) listens; nothing else
// depends on it, and with no listener attached a report is one null test.
#include <quibel/amount.hpp>
#include <quibel/detail/enum_table.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quibel {

// The handler that performed an operation; its name and button stand in the machine's table of
// handlers (machine.hpp).
enum class Handler : std::uint8_t {
    FormCreate,
    b_AClick,
    b_BClick,
    b_CClick,
    b_DClick,
    b_EClick,
    b_2Click,
    b_1Click,
    b_50Click,
    b_20Click,
    b_10Click,
    b_backClick,
    e_anzeigeChange,
};

inline constexpr std::size_t handler_count = static_cast<std::size_t>(Handler::e_anzeigeChange) + 1;

// The variables money operations write: the state's amounts, the payout's working amount x (the
// parameter of wechselgeld), its coin counts and the stocks.
enum class Quantity : std::uint8_t {
    rest,
    eingeworfen,
    x,
    anz_1,
    anz_50,
    anz_20,
    anz_10,
    vorrat_1,
    vorrat_50,
    vorrat_20,
    vorrat_10,
};

inline constexpr std::size_t quantity_count = static_cast<std::size_t>(Quantity::vorrat_10) + 1;

namespace detail {
struct QuantityName {
    Quantity quantity;
    std::string_view name;
};
inline constexpr std::array<QuantityName, quantity_count> quantity_names{{
    {Quantity::rest, "rest"},
    {Quantity::eingeworfen, "eingeworfen"},
    {Quantity::x, "x"},
    {Quantity::anz_1, "anz_1"},
    {Quantity::anz_50, "anz_50"},
    {Quantity::anz_20, "anz_20"},
    {Quantity::anz_10, "anz_10"},
    {Quantity::vorrat_1, "vorrat_1"},
    {Quantity::vorrat_50, "vorrat_50"},
    {Quantity::vorrat_20, "vorrat_20"},
    {Quantity::vorrat_10, "vorrat_10"},
}};
static_assert(rows_follow_the_enum(quantity_names, &QuantityName::quantity));
} // namespace detail

// A value outside the enum (a cast from a bad integer) has no name.
constexpr std::string_view name(Quantity quantity) {
    const auto index = static_cast<std::size_t>(quantity);
    return index < quantity_count ? detail::quantity_names[index].name : std::string_view{};
}

// target := operand, := source, := -source, := target + operand, := target - operand.
enum class AmountOperation : std::uint8_t { constant, copy, negation, sum, difference };

// An amount the machine computed; operand is the constant of constant, sum and difference,
// source the variable of copy and negation.
struct AmountStep {
    Quantity target;
    AmountOperation operation;
    Amount operand;
    Quantity source;
    Amount result;
};

enum class Comparison : std::uint8_t { greater, less_equal, greater_equal };

// A comparison the machine made: left (its value as compared) against a constant.
struct AmountTest {
    Quantity left;
    Amount left_value;
    Comparison comparison;
    Amount right;
    bool outcome;
};

// target := start value, := target + 1, := target - source (a stock debited by a count).
enum class CountOperation : std::uint8_t { start, increment, debit };

struct CountStep {
    Quantity target;
    CountOperation operation;
    Quantity source;
    std::int32_t result;
};

// The listener. click: a button's handler starts, so what follows belongs to the next click
// (FormCreate is not a click: its operations come before the first).
class MoneyTrail {
public:
    virtual ~MoneyTrail() = default;
    virtual void click(Handler) = 0;
    virtual void computed(Handler, const AmountStep&) = 0;
    virtual void tested(Handler, const AmountTest&) = 0;
    virtual void counted(Handler, const CountStep&) = 0;
};

// What a handler hands down to report its operations: a trail, or none, and the handler's name.
// The fields of an operation are passed one by one and assembled only for a trail, so that
// without one a report is the null test alone.
class TrailReport {
public:
    constexpr TrailReport() = default;
    constexpr TrailReport(MoneyTrail* trail, Handler handler)
        : trail_(trail)
        , handler_(handler) {}

    void click() const {
        if (trail_ != nullptr) {
            trail_->click(handler_);
        }
    }
    template <typename... Fields>
    void computed(const Fields&... fields) const {
        if (trail_ != nullptr) {
            trail_->computed(handler_, AmountStep{fields...});
        }
    }
    template <typename... Fields>
    void tested(const Fields&... fields) const {
        if (trail_ != nullptr) {
            trail_->tested(handler_, AmountTest{fields...});
        }
    }
    template <typename... Fields>
    void counted(const Fields&... fields) const {
        if (trail_ != nullptr) {
            trail_->counted(handler_, CountStep{fields...});
        }
    }

private:
    MoneyTrail* trail_ = nullptr;
    Handler handler_ = Handler::FormCreate;
};

// A TrailReport's place where nothing can listen: a machine whose money is not 80-bit.
struct NoTrail {
    constexpr NoTrail() = default;
    constexpr NoTrail(MoneyTrail*, Handler) {}
    void click() const {}
    template <typename... Fields>
    void computed(const Fields&...) const {}
    template <typename... Fields>
    void tested(const Fields&...) const {}
    template <typename... Fields>
    void counted(const Fields&...) const {}
};

} // namespace quibel
