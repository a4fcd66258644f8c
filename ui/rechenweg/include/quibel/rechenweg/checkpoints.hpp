#pragma once

// Where something that takes clicks (a machine, the Vergleich's four) stood after every
// `spacing`-th click, and the clicks themselves: it goes back to where it stood after any click by
// restoring the checkpoint before it and taking the few clicks after that again, as quick at the
// end of a long run as at its start. A checkpoint every 64 clicks keeps the memory a click costs
// at a few dozen bytes, and the clicks taken again at a few microseconds.
#include <quibel/front_panel.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace quibel::rechenweg {

template <class Snapshot>
class Checkpoints {
public:
    static constexpr std::size_t spacing = 64;

    explicit Checkpoints(Snapshot start) { snapshots_.push_back(std::move(start)); }

    std::size_t clicks() const { return clicks_.size(); }

    // A click taken; where it left the taker is asked for only when a checkpoint falls due.
    template <std::invocable Where>
    void took(Control click, Where&& where) {
        clicks_.push_back(click);
        if (clicks_.size() % spacing == 0) {
            snapshots_.push_back(std::forward<Where>(where)());
        }
    }

    // Back to where the taker stood after the first `count` clicks (all of them when there are
    // fewer): restore is given the checkpoint before, take the clicks after it one by one. The
    // clicks after `count` are forgotten.
    template <std::invocable<const Snapshot&> Restore, std::invocable<Control> Take>
    void back_to(std::size_t count, Restore&& restore, Take&& take) {
        count = std::min(count, clicks_.size());
        snapshots_.resize(count / spacing + 1);
        restore(snapshots_.back());
        for (std::size_t click = count - count % spacing; click < count; ++click) {
            take(clicks_[click]);
        }
        clicks_.resize(count);
    }

private:
    std::vector<Snapshot> snapshots_; // after 0, spacing, 2 spacing, ... clicks
    std::vector<Control> clicks_;
};

} // namespace quibel::rechenweg
