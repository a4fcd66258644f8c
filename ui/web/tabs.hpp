#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

namespace quibel::web {

// The Rechenweg's pages as tabs in #reiter: "Rechenschritte" (the trail), "Vergleich" (with the
// Fehlerkarte) and "Konstanten", each tab #reiter_NAME showing its panel #seite_NAME in the same
// room, so that the machine stays where it is. The arrow keys, Home and End go from tab to tab.
class Tabs {
public:
    static constexpr std::array<std::string_view, 3> names{"rechenweg", "vergleich", "konstanten"};

    // shown(index) runs when a page comes into view.
    explicit Tabs(std::function<void(std::size_t)> shown);
    Tabs(const Tabs&) = delete;
    Tabs& operator=(const Tabs&) = delete;
    ~Tabs() = default;

    void select(std::size_t index, bool focus);

private:
    bool on_key(std::string_view key, bool modified);

    // What a click on one tab runs: the page calls back with a pointer to one of these.
    struct Wiring {
        Tabs* tabs;
        std::size_t index;
    };

    std::array<Wiring, names.size()> wirings_{};

    std::size_t selected_ = 0;
    std::function<void(std::size_t)> shown_;
};

} // namespace quibel::web
