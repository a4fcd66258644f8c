#pragma once

#include <quibel/currency.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/checkpoints.hpp>
#include <quibel/rechenweg/shown_panel.hpp>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace quibel::rechenweg {

// Steps through a run: its machine, its panel and its trail made what a run of other clicks shows
// (a step back or forward, a fresh start), at once at any length of run. A machine of its own
// takes each click of the run unseen as the run's machine takes it (the trail tells it) and keeps
// checkpoints of where it stood, so that going back to any click costs a checkpoint and at most
// a few dozen clicks unseen; the run's machine is then set to where that one stands, its panel
// given only what differs, and its trail keeps the rows up to there.
class Replay {
public:
    // Follows the run whose machine reports to trail, the clicks the trail has heard first; its
    // machine writes its amounts in currency_format, as the run's does (an empty function means
    // CurrencyFormat::german()). The trail must outlive it.
    Replay(Trail& trail, std::function<CurrencyFormat()> currency_format);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    ~Replay(); // the trail no longer tells it of clicks

    // Makes the run's machine (the one reporting to the trail) and its panel show what a fresh
    // run given these clicks as a user's shows (a disabled button's click dropped), and the trail
    // hold that run's rows: the clicks shared with the run shown from its start stay as they are;
    // back to the last of them, then the machine takes the clicks left as a user's. Answers the
    // clicks the run has taken (the trail's).
    const std::vector<Control>& show(std::span<const Control> clicks, MachineOf<Amount>& machine,
                                     FrontPanel& panel);

private:
    struct Unseen;
    struct Snapshot {
        MachineOf<Amount>::Snapshot machine;
        ShownPanel panel;
    };

    void take_unseen(Control click); // in the format last read

    Trail& trail_;
    std::function<CurrencyFormat()> read_format_;
    std::unique_ptr<Unseen> unseen_;
    Checkpoints<Snapshot> checkpoints_;
};

} // namespace quibel::rechenweg
