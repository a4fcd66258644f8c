#pragma once

#include <string>
#include <string_view>

namespace quibel::rechenweg {

// One line of a copied table: the fields separated by '\t', ended by line_end ("\n"; "\r\n" on
// Windows), ready to paste into a spreadsheet.
template <typename Fields>
void append_tab_line(std::string& text, const Fields& fields, std::string_view line_end) {
    bool first = true;
    for (const auto& field : fields) {
        text.append(first ? "" : "\t").append(field);
        first = false;
    }
    text.append(line_end);
}

} // namespace quibel::rechenweg
