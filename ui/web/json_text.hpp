#pragma once

// A JSON string for the files the page's build writes (its manifest, the tests' expected looks).
// Their texts are the layout's and the tests' own: no character in them needs an escape but these
// two.
#include <string>
#include <string_view>

namespace quibel::web {

inline std::string quoted(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    return json + "\"";
}

} // namespace quibel::web
