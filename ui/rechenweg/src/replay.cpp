#include <quibel/rechenweg/replay.hpp>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quibel::rechenweg {

// A machine that shows nothing to anyone and reports to no trail. Its amounts are written in the
// format as read for the clicks it takes now: once for them all, since a platform's reader may
// ask the system at every amount (the page's asks the browser's Intl).
struct Replay::Unseen {
    Unseen() { machine.FormCreate(); }
    Snapshot snapshot() const { return {machine.snapshot(), panel}; }
    void restore(const Snapshot& snapshot) {
        machine.restore(snapshot.machine);
        panel = snapshot.panel;
    }

    ShownPanel panel;
    CurrencyFormat format = CurrencyFormat::german();
    MachineOf<Amount> machine{panel, [this] { return format; }};
};

Replay::Replay(Trail& trail, std::function<CurrencyFormat()> currency_format)
    : trail_(trail)
    , read_format_(currency_format ? std::move(currency_format)
                                   : std::function<CurrencyFormat()>(CurrencyFormat::german))
    , unseen_(std::make_unique<Unseen>())
    , checkpoints_(unseen_->snapshot()) {
    unseen_->format = read_format_();
    for (const Control click : trail_.clicks()) {
        take_unseen(click);
    }
    trail_.on_click([this](Control click) {
        unseen_->format = read_format_();
        take_unseen(click);
    });
}

Replay::~Replay() {
    trail_.on_click({});
}

void Replay::take_unseen(Control click) {
    unseen_->machine.press(click);
    checkpoints_.took(click, [this] { return unseen_->snapshot(); });
}

const std::vector<Control>& Replay::show(std::span<const Control> clicks,
                                         MachineOf<Amount>& machine, FrontPanel& panel) {
    const std::vector<Control>& shown = trail_.clicks();
    const auto shared = static_cast<std::size_t>(
        std::mismatch(clicks.begin(), clicks.end(), shown.begin(), shown.end()).first -
        clicks.begin());
    if (shared < shown.size()) {
        const ShownPanel before = unseen_->panel;
        unseen_->format = read_format_();
        checkpoints_.back_to(
            shared, [this](const Snapshot& snapshot) { unseen_->restore(snapshot); },
            [this](Control click) { unseen_->machine.press(click); });
        machine.restore(unseen_->machine.snapshot());
        unseen_->panel.show_on(panel, before);
        trail_.keep_clicks(shared);
    }
    for (const Control click : clicks.subspan(shared)) {
        // The trail tells the unseen machine of each click, so its panel is the run's.
        if (has_click_handler(click) && unseen_->panel.enabled(click)) {
            machine.press(click);
        }
    }
    return trail_.clicks();
}

} // namespace quibel::rechenweg
