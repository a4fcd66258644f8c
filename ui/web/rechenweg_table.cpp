/*
 * Keeps a long trail cheap to show by making table rows only around the scroll position, with
 * padding in place of the rows above. Scrolling, resizing, new rows and a new choice all end in
 * render(), which works out the range of rows to hold and touches the page only if that differs
 * from shown_. Keys and focus both lead to choose(), which scrolls, renders, focuses the row and
 * tells the listener. The trail is borrowed: the caller of show() must keep it alive until the
 * next show().
 */
#include "rechenweg_table.hpp"

#include "dom.hpp"
#include "rechenweg_cells.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <emscripten/html5.h>
#include <string>
#include <system_error>

namespace quibel::web {
namespace {

using emscripten::val;

// Browsers cap an element's height (Firefox near 17.9 million pixels): a taller trail is mapped
// onto this many, the scroll position then standing for a share of the rows.
constexpr double tallest_body = 8'000'000;
// rows_in_view() counts whole rows from the top edge; with the top row half scrolled away one more
// peeks in at the bottom, which these cover.
constexpr std::size_t rows_beyond_sight = 2;

std::string pixels(double px) {
    return std::to_string(static_cast<long long>(std::lround(px))) + "px";
}

// The trail row of the table row that has the focus, if one has.
std::optional<std::size_t> focused_row() {
    const val index = val::global("document")["activeElement"]["dataset"]["row"];
    // An element without data-row gives undefined here, not a string.
    if (!index.isString()) {
        return std::nullopt;
    }
    const std::string digits = index.as<std::string>();
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    // The number has to fill the whole attribute: "12x" is no row.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return row;
}

} // namespace

// The callbacks hold this as a plain pointer and are not taken off again, so the table has to stay
// where it is for as long as the page runs.
TrailTable::TrailTable()
    : box_(by_id("rechenweg_rows"))
    , body_(by_id("rechenweg_body")) {
    const auto on_scroll = [](int, const EmscriptenUiEvent*, void* table) -> EM_BOOL {
        static_cast<TrailTable*>(table)->render();
        return EM_FALSE;
    };
    emscripten_set_scroll_callback("#rechenweg_rows", this, false, on_scroll);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, on_scroll);
    emscripten_set_keydown_callback(
        "#rechenweg_rows", this, false,
        [](int, const EmscriptenKeyboardEvent* key, void* table) -> EM_BOOL {
            // True tells the browser that the key is used up, so that it does not scroll the box
            // as well.
            return static_cast<TrailTable*>(table)->on_key(key->key);
        });
    // A row clicked takes the focus; choosing it follows.
    emscripten_set_focusin_callback("#rechenweg_rows", this, false,
                                    [](int, const EmscriptenFocusEvent*, void* table) -> EM_BOOL {
                                        // focusin bubbles up from a row to the box, so this one
                                        // callback also serves rows made later.
                                        static_cast<TrailTable*>(table)->follow_focus();
                                        return EM_FALSE;
                                    });
}

void TrailTable::show(const rechenweg::Trail& trail) {
    trail_ = &trail;
    chosen_.reset();
    remake_ = true;
    rows_added();
}

void TrailTable::rows_added() {
    // The height comes first: the browser limits scrollTop to what the present height allows, so
    // the other order would stop short of the new rows.
    body_["style"].set("height", pixels(body_height()));
    box_.set("scrollTop", 1e9); // the end: the newest rows
    render();
}

// 400,000 rows of 20 pixels just reach the cap; from there on the height stays the same however
// many rows follow.
double TrailTable::body_height() const {
    return std::min(static_cast<double>(trail_->size()) * trail_row_height, tallest_body);
}

void TrailTable::follow_focus() {
    // choose() gives the row the focus, which leads back here; by then chosen_ is that row, and
    // the comparison ends the circle.
    if (const auto row = focused_row(); row && row != chosen_) {
        choose(*row);
    }
}

// The order matters: scrolling brings the row into the range that render() makes, and only a made
// row can be found and focused. A row past the end is ignored.
void TrailTable::choose(std::size_t row) {
    if (trail_ == nullptr || row >= trail_->size()) {
        return;
    }
    chosen_ = row;
    scroll_to(row);
    render();
    const val element =
        body_.call<val>("querySelector", "tr[data-row=\"" + std::to_string(row) + "\"]");
    if (!element.isNull()) {
        val options = val::object();
        // scroll_to() has already placed the row; the browser's own scrolling on focus would move
        // it again.
        options.set("preventScroll", true);
        element.call<void>("focus", options);
    }
    if (chosen_listener_) {
        chosen_listener_(row);
    }
}

bool TrailTable::on_key(std::string_view key) {
    if (trail_ == nullptr || trail_->size() == 0) {
        return false;
    }
    const auto last = static_cast<long long>(trail_->size()) - 1;
    // One row less than a box full, so that a row of the old view stays in sight: 10 rows in view
    // move by 9. The 2 keeps the step at 1 or more in a tiny box.
    const auto page = static_cast<long long>(std::max<std::size_t>(rows_in_view(), 2) - 1);
    // Signed, with -1 for no chosen row: Down then gives row 0, and Up from row 0 gives -1, which
    // the clamp below turns into 0 again.
    const auto from = chosen_ ? static_cast<long long>(*chosen_) : -1;
    long long row = 0;
    if (key == "ArrowDown") {
        row = from + 1;
    } else if (key == "ArrowUp") {
        row = chosen_ ? from - 1 : last;
    } else if (key == "PageDown") {
        row = from + page;
    } else if (key == "PageUp") {
        row = chosen_ ? from - page : last;
    } else if (key == "Home") {
        row = 0;
    } else if (key == "End") {
        row = last;
    } else {
        return false;
    }
    choose(static_cast<std::size_t>(std::clamp(row, 0LL, last)));
    return true;
}

std::size_t TrailTable::rows_in_view() const {
    // The header row takes its share of the box. 210 pixels leave 190, or 9.5 rows, counted as 10;
    // a hidden box has height 0, and the result is still 1.
    const double height = box_["clientHeight"].as<double>() - trail_row_height;
    return static_cast<std::size_t>(std::max(1.0, std::ceil(height / trail_row_height)));
}

void TrailTable::scroll_to(std::size_t row) {
    const double count = static_cast<double>(trail_->size());
    const double view = box_["clientHeight"].as<double>() - trail_row_height;
    const double full = count * trail_row_height;
    const double top = box_["scrollTop"].as<double>();
    double wanted = top;
    if (full <= tallest_body) {
        const double row_top = static_cast<double>(row) * trail_row_height;
        // Moves as little as possible. With 200 pixels of rows in view from top 100, row 14 ends
        // at 300 and nothing moves; row 15 ends at 320, so the top becomes 120.
        wanted = row_top < top                             ? row_top
                 : row_top + trail_row_height > top + view ? row_top + trail_row_height - view
                                                           : top;
    } else {
        // The reverse of the share in render(). Of 1,000,000 rows with 10 in view, row 499,995
        // lies halfway down the scroll range, and every row from 999,990 on maps to its end.
        const double spread = count - static_cast<double>(rows_in_view());
        wanted = std::min(static_cast<double>(row), spread) / spread * (tallest_body - view);
    }
    if (wanted != top) {
        box_.set("scrollTop", wanted);
    }
}

void TrailTable::shown_again() {
    if (trail_ == nullptr) {
        return;
    }
    remake_ = true;
    body_["style"].set("height", pixels(body_height()));
    if (chosen_) {
        // From the top, scroll_to() puts the chosen row of an uncapped trail at the lower edge, or
        // leaves the top in view if the row is in the first box full.
        box_.set("scrollTop", 0);
        scroll_to(*chosen_);
    } else {
        box_.set("scrollTop", 1e9);
    }
    render();
}

void TrailTable::show_every_row(bool every) {
    every_row_ = every;
    remake_ = true;
    render();
}

void TrailTable::render() {
    if (trail_ == nullptr) {
        return;
    }
    const std::size_t count = trail_->size();
    const double full = static_cast<double>(count) * trail_row_height;
    std::size_t first = 0;
    std::size_t end = count;
    double above = 0; // the space above the first row shown
    if (every_row_) {
        // 12,000 rows start at row 2,000, 300 rows at row 0.
        first = count - std::min(count, max_printed_rows);
    } else {
        const double top = box_["scrollTop"].as<double>();
        const std::size_t in_view = std::min(count, rows_in_view());
        if (full <= tallest_body) {
            // A top of 210 gives first row 10 and 200 pixels above it. in_view is at most count,
            // so the subtraction cannot wrap below 0.
            first = std::min(static_cast<std::size_t>(top / trail_row_height), count - in_view);
            above = static_cast<double>(first) * trail_row_height;
        } else {
            const double view = box_["clientHeight"].as<double>() - trail_row_height;
            const double share = std::clamp(top / (tallest_body - view), 0.0, 1.0);
            first =
                static_cast<std::size_t>(std::lround(share * static_cast<double>(count - in_view)));
            // On a capped body the rows go where the scroll position is, as first times the row
            // height could lie far beyond the body's end. The limit leaves room for the rows in
            // view.
            above = std::min(top, tallest_body - static_cast<double>(in_view) * trail_row_height);
        }
        end = std::min(count, first + in_view + rows_beyond_sight);
    }
    // The choice is part of the comparison because the selected class is written into the row's
    // HTML.
    const Shown shown{first, end, above, chosen_};
    if (shown == shown_) {
        return;
    }
    // Asked before the rows change: removing the focused row takes the focus away with it.
    const bool had_focus = focused_row().has_value();
    const bool overlaps =
        !remake_ && shown.chosen == shown_.chosen && first < shown_.end && end > shown_.first;
    const auto html_of = [this](std::size_t from, std::size_t to) {
        std::string html;
        for (std::size_t i = from; i < to; ++i) {
            append_row(html, trail_->row(i), i, chosen_ == i);
        }
        return html;
    };
    // A print holds at most max_printed_rows, so the height follows the rows made and not the
    // trail's full length.
    body_["style"].set("height", every_row_ ? std::string("auto") : pixels(body_height()));
    body_["style"].set("paddingTop", pixels(above));
    // For screen readers: all rows, the header row counted, of which each made row says its own.
    body_["parentElement"].call<void>("setAttribute", std::string("aria-rowcount"), count + 1);
    // Going from rows 10 to 19 to rows 13 to 22 removes three rows at the front and appends 20, 21
    // and 22.
    if (overlaps) {
        // Rows once made never change: those still in sight stay, and only the rows that come
        // into sight are made (a click's few), so that the table lays out only those.
        for (std::size_t i = shown_.first; i < first; ++i) {
            body_["firstElementChild"].call<void>("remove");
        }
        for (std::size_t i = end; i < shown_.end; ++i) {
            body_["lastElementChild"].call<void>("remove");
        }
        if (first < shown_.first) {
            body_.call<void>("insertAdjacentHTML", std::string("afterbegin"),
                             html_of(first, shown_.first));
        }
        if (end > shown_.end) {
            body_.call<void>("insertAdjacentHTML", std::string("beforeend"),
                             html_of(shown_.end, end));
        }
    } else {
        body_.set("innerHTML", html_of(first, end));
    }
    shown_ = shown;
    remake_ = false;
    if (had_focus && !focused_row()) {
        // The focused row was made anew, or has left the rows in sight: the box keeps the keys.
        const val again = chosen_ && *chosen_ >= first && *chosen_ < end
                              ? body_.call<val>("querySelector",
                                                "tr[data-row=\"" + std::to_string(*chosen_) + "\"]")
                              : box_;
        val options = val::object();
        options.set("preventScroll", true);
        again.call<void>("focus", options);
    }
}

} // namespace quibel::web
