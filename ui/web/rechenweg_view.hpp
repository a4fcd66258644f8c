#pragma once

#include "rechenweg_table.hpp"
#include "tabs.hpp"
#include "tf_quibel.hpp"
#include "vergleich_view.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/replay.hpp>

#include <cstddef>
#include <emscripten/val.h>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::web {

// The Rechenweg on the page: the run's trail in the table, the chosen row's detail, steps back
// and forward through the clicks (each the machine and trail a fresh machine given the first
// clicks shows, as a reload would, made at once by the Replay), the next row where exact decimal
// arithmetic decides otherwise, copies for text and for
// spreadsheets, a print of every row, and the page's address, which always opens what is shown;
// beside the trail, on tabs, the run's Vergleich and the Konstanten.
class RechenwegView {
public:
    explicit RechenwegView(TF_Quibel& panel);
    RechenwegView(const RechenwegView&) = delete;
    RechenwegView& operator=(const RechenwegView&) = delete;
    ~RechenwegView() = default;

    // A fresh run of the clicks the address names, as a user would give them.
    void open_address();
    // A click the machine handled: the clicks stepped back over are dropped, it joins the
    // address, and its rows come into view.
    void clicked(Control button);
    // The page's own events, by their order in page_events (rechenweg_view.cpp).
    void page_event(int event);

private:
    // A fresh trail and machine given clicks; answers those the machine took.
    std::vector<Control> restart(std::span<const Control> clicks);
    void step_to(std::size_t position);
    void next_difference();
    void show_detail(std::size_t row);
    void copy_for_spreadsheet() const;
    void write_address();
    void update_buttons() const;
    void ended();
    void say(std::string_view text);

    TF_Quibel& panel_;
    std::unique_ptr<rechenweg::Trail> trail_;
    std::unique_ptr<rechenweg::Replay> steps_; // follows trail_'s run
    TrailTable table_;
    VergleichView vergleich_;
    Tabs tabs_;
    std::vector<Control> clicks_;  // the run's; those after position_ were stepped back over
    std::size_t position_ = 0;     // the clicks the machine shown has had
    std::string address_;          // as last written
    bool address_due_ = false;     // a write waits for the browser's rate
    double address_budget_ = 0;    // writes the browser takes now
    double address_budget_at_ = 0; // ms
    emscripten::val detail_;
    emscripten::val status_;
};

} // namespace quibel::web
