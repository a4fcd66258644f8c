#pragma once

#include <quibel/rechenweg/fehlerkarte.hpp>

#include <emscripten/val.h>
#include <optional>
#include <string>

namespace quibel::web {

// The Fehlerkarte on the page: "Suchen" counts every sale of up to #hoechstens coins in slices
// between which the page takes its events and paints, #fortschritt shows how far it is and
// "Anhalten" stops it; then the table #fehlerkarte and the examples #beispiele, each a link that
// opens its sale as a fresh run. The table is aria-busy while it counts.
class FehlerkarteView {
public:
    FehlerkarteView();
    FehlerkarteView(const FehlerkarteView&) = delete;
    FehlerkarteView& operator=(const FehlerkarteView&) = delete;
    ~FehlerkarteView() = default;

private:
    void search();
    void count_slice();
    void stop();
    void set_counting(bool counting);
    void show_map();
    void say(const std::string& text);

    std::optional<rechenweg::Fehlerkarte> karte_;
    long next_slice_ = 0; // the timer of the slice due while counting, else 0
    emscripten::val table_;
    emscripten::val body_;
    emscripten::val beispiele_;
    emscripten::val progress_;
    emscripten::val hoechstens_;
    emscripten::val suchen_;
    emscripten::val anhalten_;
    emscripten::val kopieren_;
    emscripten::val hinweis_;
};

} // namespace quibel::web
