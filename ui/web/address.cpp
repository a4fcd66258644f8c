/*
 * Turns an address's fragment into the clicks it names and a run's clicks back into a fragment.
 * Reading decodes the escapes first and then splits at commas, so an escaped comma separates like
 * a plain one. Both directions share one limit and one too-long address, so a run that is too long
 * reads back as such.
 */
#include "address.hpp"

#include <quibel/machine.hpp>
#include <quibel/rechenweg/copies.hpp>

#include <optional>

namespace quibel::web {
namespace {

std::optional<int> hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// "%2C" as ",", "%5F" as "_"; a '%' not followed by two hex digits stays as it is.
std::string percent_decoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text: a final "%2" stays as it is.
        const auto high =
            text[i] == '%' && i + 2 < text.size() ? hex_value(text[i + 1]) : std::nullopt;
        const auto low = high ? hex_value(text[i + 2]) : std::nullopt;
        if (low) {
            // For "%2C" this is 2 × 16 + 12 = 44, the comma.
            decoded += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace

AddressClicks read_address(std::string_view fragment) {
    if (fragment.starts_with('#')) {
        fragment.remove_prefix(1);
    }
    if (fragment == too_long_address.substr(1)) {
        return {{}, true};
    }
    // Must outlive the loop, whose views point into it.
    const std::string list = percent_decoded(fragment);
    AddressClicks read;
    std::size_t entries = 0;
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        // Without a comma the rest must become empty: npos + 1 wraps to 0 and would read the same
        // name forever.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (name.empty()) {
            continue;
        }
        // The 10,000th entry still counts; the next one discards the clicks gathered so far.
        if (++entries > max_link_clicks) {
            return {{}, true};
        }
        if (const auto button = control_named(name); button && has_click_handler(*button)) {
            read.clicks.push_back(*button);
        }
    }
    return read;
}

std::string address_of(std::span<const Control> clicks) {
    if (clicks.size() > max_link_clicks) {
        return std::string(too_long_address);
    }
    return clicks.empty() ? std::string() : rechenweg::link_text(clicks);
}

} // namespace quibel::web
