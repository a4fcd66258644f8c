#pragma once

// The Rechenweg page's address: the clicks of the run shown, "#b_B,b_1,b_10", so that a copied
// link opens the same machine.
#include <quibel/front_panel.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quibel::web {

// Longer runs than a link holds get an address that says so, never a shorter run's.
inline constexpr std::size_t max_link_clicks = 10'000;
inline constexpr std::string_view too_long_address = "#zu_lang";

struct AddressClicks {
    std::vector<Control> clicks; // the buttons named, in order, each one the machine handles
    bool too_long = false;       // more entries than a link holds, or the too-long address
};

// Reads an address's fragment ("#b_B,b_2", percent escapes allowed, "%2C" a comma): empty
// entries are skipped and not counted; names of no button with a handler are skipped but count
// against max_link_clicks, past which nothing is read.
AddressClicks read_address(std::string_view fragment);

// The fragment that opens this run: "" for none, too_long_address past max_link_clicks.
std::string address_of(std::span<const Control> clicks);

} // namespace quibel::web
