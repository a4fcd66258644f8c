/*
 * Converts wide text to UTF-8, reading it as UTF-32 or UTF-16 by the size of wchar_t, and gives
 * nullopt for the whole text as soon as one unit is not a Unicode character.
 */
#include <quibel/detail/wide_text.hpp>

#include <cstddef>
#include <cstdint>

namespace quibel::detail {
namespace {

static_assert(sizeof(wchar_t) == 4 || sizeof(wchar_t) == 2);

bool is_surrogate(std::uint32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

void append_utf8(std::string& text, std::uint32_t c) {
    const auto byte = [&text](std::uint32_t bits) { text += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<std::string> utf8_of_wide(std::wstring_view wide) {
    std::string text;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        auto c = static_cast<std::uint32_t>(wide[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            // Drops the copies of the sign bit that widening a signed 16-bit wchar_t would add.
            c &= 0xFFFF;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
                const auto low = static_cast<std::uint32_t>(wide[i + 1]) & 0xFFFF;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // 0xD83D 0xDCB6 gives 0x10000 + 0xF400 + 0xB6 = U+1F4B6; the second unit is
                    // then skipped.
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        // A surrogate still here had no partner.
        if (c > 0x10FFFF || is_surrogate(c)) {
            return std::nullopt;
        }
        append_utf8(text, c);
    }
    return text;
}

} // namespace quibel::detail
