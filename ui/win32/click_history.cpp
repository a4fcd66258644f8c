#include "click_history.hpp"

#include <algorithm>

namespace quibel::win32 {

// The clicks after the shown position: where they are the history's next ones it only moves on,
// else the history goes on with them from the first that departs.
void ClickHistory::follow(const std::vector<Control>& taken) {
    for (; position_ < taken.size(); ++position_) {
        if (position_ >= clicks_.size() || clicks_[position_] != taken[position_]) {
            clicks_.resize(position_);
            clicks_.insert(clicks_.end(), taken.begin() + static_cast<std::ptrdiff_t>(position_),
                           taken.end());
            position_ = taken.size();
            return;
        }
    }
}

void ClickHistory::show(const std::vector<Control>& taken) {
    if (taken.size() > clicks_.size() || !std::equal(taken.begin(), taken.end(), clicks_.begin())) {
        clicks_ = taken;
    }
    position_ = taken.size();
}

void ClickHistory::forget() {
    clicks_.clear();
    position_ = 0;
}

std::vector<Control> ClickHistory::back() const {
    const auto to = static_cast<std::ptrdiff_t>(can_go_back() ? position_ - 1 : 0);
    return {clicks_.begin(), clicks_.begin() + to};
}

std::vector<Control> ClickHistory::forward() const {
    const auto to = static_cast<std::ptrdiff_t>(std::min(position_ + 1, clicks_.size()));
    return {clicks_.begin(), clicks_.begin() + to};
}

} // namespace quibel::win32
