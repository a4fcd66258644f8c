/*
 * Wraps an HTML document for the Windows clipboard: it marks the body's content, then prepends a
 * header whose offsets count bytes from the header's first character.
 */
#include "run_copies.hpp"

#include <array>
#include <cstdio>

namespace quibel::win32 {
namespace {

// Zero padding keeps the header the same length whatever the offsets are: 131 becomes 0000000131.
std::string offset(std::size_t value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%010zu", value);
    return text.data();
}

} // namespace

std::string clipboard_html(std::string_view html) {
    constexpr std::string_view start_mark = "<!--StartFragment-->";
    constexpr std::string_view end_mark = "<!--EndFragment-->";
    const std::size_t body = html.find("<body>");
    const std::size_t body_end = html.rfind("</body>");
    // Without a plain body tag the fragment starts at the document's first byte, without a closing
    // one it ends at its last; 6 is the length of the tag.
    const std::size_t content = body == std::string_view::npos ? 0 : body + 6;
    const std::size_t content_end = body_end == std::string_view::npos ? html.size() : body_end;
    const std::string document = std::string(html.substr(0, content))
                                     .append(start_mark)
                                     .append(html.substr(content, content_end - content))
                                     .append(end_mark)
                                     .append(html.substr(content_end));
    // Each offset takes ten digits, so the header's length is known before them.
    const std::string header_form = "Version:0.9\r\nStartHTML:" + offset(0) +
                                    "\r\nEndHTML:" + offset(0) + "\r\nStartFragment:" + offset(0) +
                                    "\r\nEndFragment:" + offset(0) + "\r\n";
    const std::size_t start = header_form.size();
    // The fragment starts behind its mark. For a body holding just "ab" and nothing around it:
    // header 105, content 6, mark 20, so the fragment runs from 131 to 133.
    const std::size_t fragment = start + content + start_mark.size();
    const std::size_t fragment_end = fragment + (content_end - content);
    return "Version:0.9\r\nStartHTML:" + offset(start) +
           "\r\nEndHTML:" + offset(start + document.size()) +
           "\r\nStartFragment:" + offset(fragment) + "\r\nEndFragment:" + offset(fragment_end) +
           "\r\n" + document;
}

} // namespace quibel::win32
