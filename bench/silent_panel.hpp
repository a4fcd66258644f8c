#pragma once

#include <quibel/front_panel.hpp>

#include <benchmark/benchmark.h>
#include <string_view>

namespace quibel::bench {

// A panel that shows nothing; the texts are kept alive so that making them is measured.
class SilentPanel final : public FrontPanel {
public:
    void set_text(Control, std::string_view utf8) override { benchmark::DoNotOptimize(utf8); }
    void set_colour(Control, Colour) override {}
    void set_enabled(Control, bool) override {}
};

} // namespace quibel::bench
