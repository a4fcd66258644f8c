// Steps through a run, against the same run of fewer or other clicks made afresh.
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/replay.hpp>
#include <quibel/rechenweg/vergleich.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <cstddef>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace quibel::rechenweg::testing {
namespace {

using quibel::testing::RecordingPanel;

// A sale with change, a sale paid exactly, a money return and the sale whose change of 1,90 € is
// not paid in the coins of whole cents: 200 of these clicks pass three checkpoints and every kind
// of row and of difference.
constexpr Control cycle[] = {
    Control::b_B,  Control::b_2,  Control::b_1,    Control::b_50, Control::b_B, Control::b_2,
    Control::b_1,  Control::b_20, Control::b_10,   Control::b_E,  Control::b_1, Control::b_50,
    Control::b_20, Control::b_10, Control::b_back, Control::b_B,  Control::b_1, Control::b_10,
    Control::b_2,  Control::b_10, Control::b_2};

std::vector<Control> clicks_of_cycle(std::size_t count) {
    std::vector<Control> clicks;
    for (std::size_t i = 0; i < count; ++i) {
        clicks.push_back(cycle[i % std::size(cycle)]);
    }
    return clicks;
}

std::vector<Control> joined(std::vector<Control> head, const std::vector<Control>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A machine with its panel and trail, given clicks as a user gives them.
struct MachineRun {
    explicit MachineRun(std::span<const Control> clicks = {}) {
        machine.set_money_trail(&trail);
        machine.FormCreate();
        give(clicks);
    }
    void give(std::span<const Control> clicks) {
        for (const Control click : clicks) {
            if (panel.shown(click).enabled) {
                machine.press(click);
            }
        }
    }

    Trail trail;
    RecordingPanel panel{RecordingPanel::Log::none};
    Machine machine{panel, CurrencyFormat::german};
};

// The rows "Zum nächsten Unterschied" visits, from the first until it comes round again, and the
// rows marked for coins other than whole cents'.
std::vector<std::size_t> differences(const Trail& trail) {
    std::vector<std::size_t> rows;
    for (auto row = trail.next_difference(std::nullopt);
         row && (rows.empty() || *row > rows.back()); row = trail.next_difference(row)) {
        rows.push_back(*row);
    }
    for (std::size_t row = 0; row < trail.size(); ++row) {
        const Row made = trail.row(row);
        if (made.cent_coins || made.count_differs_from_cent) {
            rows.push_back(row + trail.size());
        }
    }
    return rows;
}

void expect_same(const MachineRun& run, const MachineRun& fresh) {
    EXPECT_EQ(run.trail.copied_text("\n"), fresh.trail.copied_text("\n"));
    EXPECT_EQ(differences(run.trail), differences(fresh.trail));
    EXPECT_EQ(run.trail.clicks(), fresh.trail.clicks());
    for (const Control control : all_controls) {
        SCOPED_TRACE(std::string(control_name(control)));
        EXPECT_EQ(run.panel.shown(control).text, fresh.panel.shown(control).text);
        EXPECT_EQ(run.panel.shown(control).colour, fresh.panel.shown(control).colour);
        EXPECT_EQ(run.panel.shown(control).enabled, fresh.panel.shown(control).enabled);
    }
    EXPECT_EQ(run.machine.state().rest.bits(), fresh.machine.state().rest.bits());
    EXPECT_EQ(run.machine.state().vorrat_20, fresh.machine.state().vorrat_20);
}

const std::vector<Control> long_run = clicks_of_cycle(200);

struct Target {
    const char* name;
    std::vector<Control> clicks;
};

// One after another on the same run, each from where the one before left it (and the clicks a
// user gave after it).
const Target targets[] = {
    {"one back", clicks_of_cycle(199)},
    {"back to just after a checkpoint", clicks_of_cycle(129)},
    {"back onto a checkpoint", clicks_of_cycle(128)},
    {"one forward", clicks_of_cycle(129)},
    {"to the start", {}},
    {"forward by many", clicks_of_cycle(140)},
    {"another run from the middle of a sale", joined(clicks_of_cycle(71), {Control::b_back})},
    {"a disabled button's click dropped", {Control::b_A, Control::b_back, Control::b_2}},
};

// Each target shows what a fresh run of its clicks shows, and both go on alike: the machine's
// state, the panel and the trail's running values are those of the shorter run.
TEST(Replay, ShowsWhatAFreshRunOfTheClicksShows) {
    MachineRun run(long_run);
    Replay replay(run.trail, CurrencyFormat::german); // after the run's clicks: takes them first
    const std::vector<Control> then = {Control::b_C, Control::b_2, Control::b_2, Control::b_1};
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const std::vector<Control> taken = replay.show(target.clicks, run.machine, run.panel);
        MachineRun fresh(target.clicks);
        EXPECT_EQ(taken, fresh.trail.clicks());
        expect_same(run, fresh);
        run.give(then);
        fresh.give(then);
        expect_same(run, fresh);
    }
}

// The trail tells a view which rows it dropped.
TEST(Replay, TellsTheViewsHowManyRowsAreKept) {
    MachineRun run(long_run);
    Replay replay(run.trail, CurrencyFormat::german);
    std::vector<std::size_t> kept;
    run.trail.on_rows_dropped([&kept](std::size_t rows) { kept.push_back(rows); });
    replay.show(clicks_of_cycle(100), run.machine, run.panel);
    replay.show(clicks_of_cycle(100), run.machine, run.panel); // nothing to drop
    EXPECT_EQ(kept, std::vector{MachineRun(clicks_of_cycle(100)).trail.size()});
}

TEST(Vergleich, BackToFewerClicksIsTheVergleichOfThoseClicks) {
    Vergleich vergleich;
    for (const Control click : long_run) {
        vergleich.click(click);
    }
    for (const std::size_t clicks : {199, 129, 128, 64, 63, 1, 0}) {
        SCOPED_TRACE(std::to_string(clicks) + " clicks");
        vergleich.back_to(clicks);
        Vergleich fresh;
        for (const Control click : std::span(long_run).first(clicks)) {
            fresh.click(click);
        }
        EXPECT_EQ(vergleich.copied_text("\n"), fresh.copied_text("\n"));
        // and it goes on as that one does
        vergleich.click(Control::b_A);
        fresh.click(Control::b_A);
        EXPECT_EQ(vergleich.copied_text("\n"), fresh.copied_text("\n"));
        vergleich.back_to(clicks);
    }
}

} // namespace
} // namespace quibel::rechenweg::testing
