#pragma once

#include <quibel/rechenweg.hpp>

#include <cstddef>
#include <emscripten/val.h>
#include <functional>
#include <optional>
#include <string_view>

namespace quibel::web {

// A print shows every row up to this many; a longer trail prints its last rows and says so.
inline constexpr std::size_t max_printed_rows = 10'000;

// The trail as the table #rechenweg in its scrolled box #rechenweg_rows, holding only the rows in
// sight: a click costs the same early and late in a run, and the page's memory stays the
// trail's own. The keys move the chosen row: the arrows one row, Page Up and Down a box full, Home
// and End to the first and the last (from no chosen row Down takes the first, Up the last).
class TrailTable {
public:
    TrailTable();
    TrailTable(const TrailTable&) = delete;
    TrailTable& operator=(const TrailTable&) = delete;
    ~TrailTable() = default;

    // A trail to show (a fresh run, or the same clicks replayed): none chosen, the newest rows in
    // view.
    void show(const rechenweg::Trail& trail);
    // The trail has new rows: the newest come into view.
    void rows_added();
    // Chooses row, brings it into view and gives it the focus.
    void choose(std::size_t row);
    std::optional<std::size_t> chosen() const { return chosen_; }
    void on_chosen(std::function<void(std::size_t)> listener) {
        chosen_listener_ = std::move(listener);
    }
    // The table's page is in view again after another: its rows in sight made anew, the chosen
    // one or the newest in view.
    void shown_again();
    // For a print: every row in the table (up to max_printed_rows), and back to the rows in sight.
    void show_every_row(bool every);

private:
    bool on_key(std::string_view key);
    void follow_focus();
    std::size_t rows_in_view() const;
    void scroll_to(std::size_t row);
    double body_height() const;
    void render();

    // What the table holds now: it changes only when this does.
    struct Shown {
        std::size_t first = 0, end = 0;
        double above = -1;
        std::optional<std::size_t> chosen;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    const rechenweg::Trail* trail_ = nullptr;
    emscripten::val box_;
    emscripten::val body_; // the rows' <tbody>
    std::optional<std::size_t> chosen_;
    std::function<void(std::size_t)> chosen_listener_;
    bool every_row_ = false;
    Shown shown_;
    bool remake_ = true; // every row made anew: a new trail, or every row
};

} // namespace quibel::web
