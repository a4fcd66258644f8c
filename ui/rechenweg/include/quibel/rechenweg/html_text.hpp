#pragma once

// Text for HTML (the page's markup, a spreadsheet's table): escaped alike for an element's
// content and a quoted attribute.
#include <string>
#include <string_view>

namespace quibel::rechenweg {

inline void append_escaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
}

inline std::string escaped(std::string_view text) {
    std::string html;
    append_escaped(html, text);
    return html;
}

} // namespace quibel::rechenweg
