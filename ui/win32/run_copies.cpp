#include "run_copies.hpp"

#include <array>
#include <cstdio>

namespace quibel::win32 {
namespace {

void append_escaped(std::string& html, std::string_view text) {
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

void append_cell(std::string& html, std::string_view tag, std::string_view text) {
    html.append("<").append(tag).append(" sdnum=\"1031;0;@\">");
    append_escaped(html, text);
    html.append("</").append(tag).append(">");
}

std::string offset(std::size_t value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%010zu", value);
    return text.data();
}

} // namespace

std::string link_text(std::span<const Control> clicks) {
    std::string link = "#";
    for (const Control click : clicks) {
        link.append(link.size() > 1 ? "," : "").append(control_name(click));
    }
    return link;
}

std::string spreadsheet_html(const rechenweg::Trail& trail) {
    std::string html = "<html><head><meta charset=\"utf-8\"><style>td,th{mso-number-format:\"\\@\"}"
                       "</style></head><body><table><tr>";
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        append_cell(html, "th", rechenweg::header(static_cast<rechenweg::Column>(c)));
    }
    html += "</tr>";
    for (std::size_t i = 0; i < trail.size(); ++i) {
        html += "<tr>";
        for (const std::string& field : trail.row(i).fields) {
            append_cell(html, "td", field);
        }
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

std::string clipboard_html(std::string_view html) {
    constexpr std::string_view start_mark = "<!--StartFragment-->";
    constexpr std::string_view end_mark = "<!--EndFragment-->";
    const std::size_t body = html.find("<body>");
    const std::size_t body_end = html.rfind("</body>");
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
    const std::size_t fragment = start + content + start_mark.size();
    const std::size_t fragment_end = fragment + (content_end - content);
    return "Version:0.9\r\nStartHTML:" + offset(start) +
           "\r\nEndHTML:" + offset(start + document.size()) +
           "\r\nStartFragment:" + offset(fragment) + "\r\nEndFragment:" + offset(fragment_end) +
           "\r\n" + document;
}

} // namespace quibel::win32
