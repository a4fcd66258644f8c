/*
 * Brings clicks and keys on the tabs together in one selection. The constructor registers a click
 * callback for each tab and a key callback for the bar around them; both lead to select, which
 * rewrites all tabs and panels and then tells the listener of a change. The callbacks hold raw
 * pointers to the object and its wirings, so it has to live as long as they can fire.
 */
#include "tabs.hpp"

#include "dom.hpp"

#include <emscripten/html5.h>
#include <string>
#include <utility>

namespace quibel::web {
namespace {

std::string tab_id(std::size_t index) {
    return "reiter_" + std::string(Tabs::names[index]);
}

std::string panel_id(std::size_t index) {
    return "seite_" + std::string(Tabs::names[index]);
}

} // namespace

Tabs::Tabs(std::function<void(std::size_t)> shown)
    : shown_(std::move(shown)) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        wirings_[i] = {this, i};
        const std::string selector = "#" + tab_id(i);
        emscripten_set_click_callback(selector.c_str(), &wirings_[i], false,
                                      [](int, const EmscriptenMouseEvent*, void* data) -> EM_BOOL {
                                          const auto& wiring = *static_cast<Wiring*>(data);
                                          wiring.tabs->select(wiring.index, false);
                                          return EM_TRUE;
                                      });
    }
    emscripten_set_keydown_callback(
        "#reiter", this, false, [](int, const EmscriptenKeyboardEvent* key, void* data) {
            // True tells the browser to leave out its own action for the key, such as scrolling on
            // Home or End.
            return static_cast<EM_BOOL>(static_cast<Tabs*>(data)->on_key(
                key->key, key->ctrlKey || key->altKey || key->metaKey || key->shiftKey));
        });
}

void Tabs::select(std::size_t index, bool focus) {
    if (index >= names.size()) {
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        emscripten::val tab = by_id(tab_id(i).c_str());
        tab.call<void>("setAttribute", std::string("aria-selected"),
                       std::string(i == index ? "true" : "false"));
        // Tab stops only at the selected tab; -1 still lets a script focus the others.
        tab.set("tabIndex", i == index ? 0 : -1);
        by_id(panel_id(i).c_str()).set("hidden", i != index);
    }
    if (focus) {
        by_id(tab_id(index).c_str()).call<void>("focus");
    }
    // selected_ starts at 0, so a first select(0) writes the page but calls no listener. It is
    // updated before the call, so a listener that selects again starts from the new page.
    const bool changed = index != selected_;
    selected_ = index;
    if (changed && shown_) {
        shown_(index);
    }
}

bool Tabs::on_key(std::string_view key, bool modified) {
    if (modified) {
        return false; // Ctrl+arrows step through the run
    }
    // The arrows wrap round: with three tabs last is 2, so right from 2 goes to 0 and left from 0
    // to 2, without an unsigned 0 - 1.
    const std::size_t last = names.size() - 1;
    if (key == "ArrowRight") {
        select(selected_ == last ? 0 : selected_ + 1, true);
    } else if (key == "ArrowLeft") {
        select(selected_ == 0 ? last : selected_ - 1, true);
    } else if (key == "Home") {
        select(0, true);
    } else if (key == "End") {
        select(last, true);
    } else {
        return false;
    }
    return true;
}

} // namespace quibel::web
