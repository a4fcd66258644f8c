#pragma once

// The clicks of a run for stepping back and forward: the run shown is the history's first
// `position` clicks; a click of its own after a step back starts a new history from there, as a
// browser's does.

#include <quibel/front_panel.hpp>

#include <cstddef>
#include <vector>

namespace quibel::win32 {

class ClickHistory {
public:
    // The clicks the machine took in the run shown, as it goes on.
    void follow(const std::vector<Control>& taken);
    // A new run shown: one a step made is the history's first clicks; another starts it again.
    void show(const std::vector<Control>& taken);
    void forget(); // a fresh run: nothing to step to

    std::size_t position() const { return position_; }
    bool can_go_back() const { return position_ > 0; }
    bool can_go_forward() const { return position_ < clicks_.size(); }
    // The clicks of the run one click back or on.
    std::vector<Control> back() const;
    std::vector<Control> forward() const;

private:
    std::vector<Control> clicks_;
    std::size_t position_ = 0;
};

} // namespace quibel::win32
