#pragma once

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <cstddef>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace quibel::web {

// The table #vergleich: the clicks of the run shown, replayed in the four number types' machines
// as they come, and "Vergleich kopieren".
class VergleichView {
public:
    VergleichView();
    VergleichView(const VergleichView&) = delete;
    VergleichView& operator=(const VergleichView&) = delete;
    ~VergleichView() = default;

    // A new run of these clicks (a fresh start, a step, a link): four fresh machines take them.
    void follow(const std::vector<Control>& clicks);
    // The run has taken more clicks: the machines take those they have not had; or, after a
    // step back, fewer: the machines go back to them.
    void catch_up(const std::vector<Control>& clicks);

private:
    rechenweg::Vergleich vergleich_;
    std::size_t replayed_ = 0;
    std::string shown_; // the rows' markup as last written
    emscripten::val body_;
};

} // namespace quibel::web
