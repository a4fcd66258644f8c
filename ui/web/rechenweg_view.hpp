#pragma once

#include <quibel/rechenweg.hpp>

#include <cstddef>
#include <emscripten/val.h>
#include <optional>
#include <string>

namespace quibel::web {

// The Rechenweg on the page: the trail's rows as the table #rechenweg (one <tr> per row, appended
// as they come), a detail line for the focused row, "Kopieren", and the page's address, which
// lists the clicks made so far so that it replays them when opened.
class RechenwegView {
public:
    explicit RechenwegView(rechenweg::Trail& trail);
    RechenwegView(const RechenwegView&) = delete;
    RechenwegView& operator=(const RechenwegView&) = delete;
    ~RechenwegView() = default;

    // Clicks the buttons the address names, as a user would: a disabled one ignores its click.
    void replay_address();
    // A click the machine handled: it joins the address, and the rows it brought come into the
    // table, in one go, the newest in view.
    void clicked(Control button);

private:
    void show_new_rows();
    void scroll_to_newest();
    void show_detail(std::size_t row);
    void copy() const;
    void write_address();
    void schedule_address();

    rechenweg::Trail& trail_;
    emscripten::val table_;
    emscripten::val detail_; // the line below it
    std::string clicks_;     // the address's list, "b_B,b_2"
    std::size_t shown_rows_ = 0;
    std::optional<std::size_t> selected_;
    bool address_due_ = false;
    bool replaying_ = false;
};

} // namespace quibel::web
