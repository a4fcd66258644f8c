/*
 * Plays the same clicks through four machines side by side, one per number type, and lays out what
 * each holds and pays as a table measured against whole cents. A click reaches the lanes first and
 * is then reported to the checkpoints; going back restores a snapshot through them and replays
 * clicks on the lanes. Rows are built from the lanes on request, so none is stored that could fall
 * behind.
 */
#include "lane.hpp"
#include "money_text.hpp"
#include "tab_text.hpp"

#include <quibel/rechenweg/checkpoints.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace quibel::rechenweg {
namespace {

// Must lie in the order of VergleichColumn's values: header() indexes it by them, and
// copied_text() writes it above fields filled by the same index.
constexpr std::array<std::string_view, vergleich_column_count> headers{
    "Zahlentyp", "rest", "Rückgabe", "anz_1", "anz_50", "anz_20", "anz_10", "wie Cent",
};

std::size_t field_index(VergleichColumn column) {
    return static_cast<std::size_t>(column);
}

} // namespace

struct Vergleich::Machines {
    using Lanes = std::tuple<Lane<Amount>, Lane<Binary64>, Lane<Binary32>, Lane<Cent>>;
    using Snapshot = std::tuple<Lane<Amount>::Snapshot, Lane<Binary64>::Snapshot,
                                Lane<Binary32>::Snapshot, Lane<Cent>::Snapshot>;

    void click(Control button) {
        std::apply([button](auto&... lane) { (lane.click(button), ...); }, lanes);
    }
    Snapshot snapshot() const {
        return std::apply([](const auto&... lane) { return Snapshot{lane.snapshot()...}; }, lanes);
    }
    void restore(const Snapshot& snapshot) {
        // Lanes and snapshot are walked in step by index, as std::apply opens just one tuple; both
        // tuples must list the types in the same order.
        [&]<std::size_t... lane>(std::index_sequence<lane...>) {
            (std::get<lane>(lanes).restore(std::get<lane>(snapshot)), ...);
        }
        (std::make_index_sequence<std::tuple_size_v<Lanes>>{});
    }

    Lanes lanes;
    // Declared after lanes, since its initializer snapshots them and members are initialised in
    // declaration order.
    Checkpoints<Snapshot> checkpoints{snapshot()};
};

std::string_view header(VergleichColumn column) {
    return headers[field_index(column)];
}

Vergleich::Vergleich()
    : machines_(std::make_unique<Machines>()) {}
Vergleich::Vergleich(Vergleich&&) noexcept = default;
Vergleich& Vergleich::operator=(Vergleich&&) noexcept = default;
Vergleich::~Vergleich() = default;

void Vergleich::click(Control button) {
    machines_->click(button);
    // Comes after the lanes' click, so that a snapshot taken here includes it.
    machines_->checkpoints.took(button, [this] { return machines_->snapshot(); });
}

void Vergleich::back_to(std::size_t clicks) {
    // The replay goes to Machines::click, not Vergleich::click, so replayed clicks are not
    // reported to the checkpoints again.
    machines_->checkpoints.back_to(
        clicks, [this](const Machines::Snapshot& snapshot) { machines_->restore(snapshot); },
        [this](Control button) { machines_->click(button); });
}

std::array<VergleichRow, number_type_count> Vergleich::rows() const {
    const auto& cent = std::get<Lane<Cent>>(machines_->lanes).machine.last_payout();
    std::array<VergleichRow, number_type_count> rows;
    std::size_t index = 0;
    std::apply(
        [&](const auto&... lane) {
            const auto fill = [&](const auto& machine) {
                VergleichRow& row = rows[index];
                const auto field = [&row](VergleichColumn column) -> std::string& {
                    return row.fields[field_index(column)];
                };
                // index pairs a lane with its name, so the tuple's order must be that of
                // number_types.
                field(VergleichColumn::zahlentyp) = caption(number_types[index]);
                field(VergleichColumn::rest) = exact_text(machine.state().rest);
                if (const auto& payout = machine.last_payout()) {
                    field(VergleichColumn::rueckgabe) = exact_text(payout->x);
                    field(VergleichColumn::anz_1) = std::to_string(payout->coins.anz_1);
                    field(VergleichColumn::anz_50) = std::to_string(payout->coins.anz_50);
                    field(VergleichColumn::anz_20) = std::to_string(payout->coins.anz_20);
                    field(VergleichColumn::anz_10) = std::to_string(payout->coins.anz_10);
                }
                // Blank while neither this type nor whole cents has paid, "nein" when just one
                // has. With both, the coins decide and not x: 1,90 € as 1 + 0,50 + 2 × 0,20
                // against 1 + 0,50 + 0,20 + 2 × 0,10 gives "nein".
                if (machine.last_payout() || cent) {
                    row.pays_other_coins = !machine.last_payout() || !cent ||
                                           machine.last_payout()->coins != cent->coins;
                    field(VergleichColumn::wie_cent) = row.pays_other_coins ? "nein" : "ja";
                }
                ++index;
            };
            (fill(lane.machine), ...);
        },
        machines_->lanes);
    return rows;
}

std::string Vergleich::copied_text(std::string_view line_end) const {
    std::string text;
    append_tab_line(text, headers, line_end);
    for (const VergleichRow& row : rows()) {
        append_tab_line(text, row.fields, line_end);
    }
    return text;
}

} // namespace quibel::rechenweg
