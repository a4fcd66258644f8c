#include "rechenweg_focus.hpp"

#include <charconv>
#include <emscripten/html5.h>
#include <emscripten/val.h>
#include <string>
#include <string_view>
#include <system_error>

namespace quibel::web {
namespace {

using emscripten::val;

// The trail row a key asks for, `focused` the one with the focus, of `count` rows; nullopt for a
// key that is not the table's. A row out of 0 to count - 1 is a key taken that moves nothing.
std::optional<int> asked_row(std::string_view key, std::optional<std::size_t> focused, int count) {
    if (key == "ArrowDown") {
        return focused ? static_cast<int>(*focused) + 1 : 0;
    }
    if (key == "ArrowUp") {
        return focused ? static_cast<int>(*focused) - 1 : count - 1;
    }
    if (key == "Home") {
        return 0;
    }
    if (key == "End") {
        return count - 1;
    }
    return std::nullopt;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* key, void*) {
    const val rows =
        val::global("document").call<val>("getElementById", std::string("rechenweg"))["rows"];
    const int count = rows["length"].as<int>() - 1; // after the header row
    const std::optional<int> row = asked_row(key->key, focused_row(), count);
    if (!row) {
        return EM_FALSE;
    }
    if (*row >= 0 && *row < count) {
        rows[*row + 1].call<void>("focus");
    }
    return EM_TRUE;
}

} // namespace

std::optional<std::size_t> focused_row() {
    const val index = val::global("document")["activeElement"]["dataset"]["row"];
    if (!index.isString()) {
        return std::nullopt;
    }
    const std::string digits = index.as<std::string>();
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return row;
}

void move_focus_by_keys() {
    emscripten_set_keydown_callback("#rechenweg_rows", nullptr, false, on_key);
}

} // namespace quibel::web
