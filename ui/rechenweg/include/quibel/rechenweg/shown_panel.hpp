#pragma once

#include <quibel/front_panel.hpp>

#include <array>
#include <string>
#include <string_view>

namespace quibel::rechenweg {

// What each control of the machine's window shows, from the start table on, as the machine's
// writes left it: the panel of a machine that runs unseen, which another panel is then brought to
// in one go. A field's colour starts as the window's, the look every field has before its first.
class ShownPanel final : public FrontPanel {
public:
    ShownPanel();

    void set_text(Control, std::string_view utf8) override;
    void set_colour(Control, Colour) override;
    void set_enabled(Control, bool) override;

    bool enabled(Control) const;

    // Writes to panel what this one shows and `before` does not, so that a panel that shows what
    // `before` does shows what this one does.
    void show_on(FrontPanel& panel, const ShownPanel& before) const;

private:
    struct Shown {
        std::string text;
        Colour colour = Colour::window;
        bool enabled = false;
    };
    std::array<Shown, all_controls.size()> shown_;
};

} // namespace quibel::rechenweg
