#include <quibel/machine.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quibel::testing {
namespace {

struct SnapshotCase {
    const char* name;
    std::vector<Control> before; // the clicks before the snapshot
    std::vector<Control> after;  // and after it, given to both machines
};

// Each case goes on from a state the next clicks depend on: the display's last text (the same
// zone chosen again writes nothing), coins in, the stocks and the last payout.
const SnapshotCase cases[] = {
    {"same zone again", {Control::b_B}, {Control::b_B, Control::b_2, Control::b_1, Control::b_50}},
    {"in the middle of a sale",
     {Control::b_B, Control::b_1, Control::b_10},
     {Control::b_2, Control::b_10, Control::b_2}},
    {"after a money return",
     {Control::b_E, Control::b_2, Control::b_2, Control::b_back},
     {Control::b_A, Control::b_2}},
};

void expect_same(const Machine& restored, const Machine& original) {
    const MachineState& r = restored.state();
    const MachineState& o = original.state();
    EXPECT_EQ(r.rest.bits(), o.rest.bits());
    EXPECT_EQ(r.eingeworfen.bits(), o.eingeworfen.bits());
    EXPECT_EQ(r.preis_text, o.preis_text);
    EXPECT_EQ(stocks_of(r), stocks_of(o));
    ASSERT_EQ(restored.last_payout().has_value(), original.last_payout().has_value());
    if (original.last_payout()) {
        EXPECT_EQ(restored.last_payout()->x.bits(), original.last_payout()->x.bits());
        EXPECT_EQ(restored.last_payout()->coins, original.last_payout()->coins);
    }
}

// A machine restored from another's snapshot, never started itself, takes the next clicks as that
// one does: the same writes to its panel in the same order, the same state after them.
TEST(MachineSnapshot, ARestoredMachineGoesOnAsTheOriginal) {
    for (const SnapshotCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig original;
        click_all(original.machine, c.before);
        RecordingPanel panel;
        ObservedMachine restored(panel);
        restored.restore(original.machine.snapshot());
        EXPECT_TRUE(panel.log().empty()); // a restore writes nothing
        expect_same(restored, original.machine);
        original.panel.take_log();
        click_all(original.machine, c.after);
        click_all(restored, c.after);
        EXPECT_EQ(panel.log(), original.panel.log());
        expect_same(restored, original.machine);
    }
}

} // namespace
} // namespace quibel::testing
