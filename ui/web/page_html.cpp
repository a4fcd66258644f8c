// Writes a page from its template: the 26 controls as markup and their looks as CSS, from the
// layout table, so that the first paint needs no script. Run under Node at build time:
//   page_html TEMPLATE OUTPUT            the machine alone (index.html)
//   page_html TEMPLATE OUTPUT PART       with the Rechenweg's part: its style, then after a line
//                                        "<!-- body -->" its markup, @HEADERS@ the table's headers,
//                                        @ROW_HEIGHT@ the height of its rows, @LOOKS@ and
//                                        @HIGHLIGHTED_ROW@ the presentation's looks, and the
//                                        Vergleich's, the Fehlerkarte's and the Konstanten's
//                                        tables as they start
#include "css.hpp"
#include "rechenweg_cells.hpp"
#include "tables_html.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/html_text.hpp>
#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/presentation.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace quibel;
using layout::ControlKind;
using layout::ControlLook;
using rechenweg::escaped;

// The element's attributes after its id: focus order (HTML's starts at 1), name, start state.
std::string attributes(const ControlLook& look) {
    std::string html;
    if (layout::is_tab_stop(look)) {
        html += " tabindex=\"" + std::to_string(*look.tab_order + 1) + "\"";
    }
    if (!look.accessible_name.empty()) {
        html += " aria-label=\"" + escaped(look.accessible_name) + "\"";
    }
    if (!layout::starts_enabled(look)) {
        html += " disabled";
    }
    return html;
}

std::string markup(const ControlLook& look) {
    const std::string id = "id=\"" + std::string(layout::name_of(look)) + "\"";
    const std::string caption = escaped(layout::caption_of(look));
    switch (look.kind) {
    case ControlKind::button:
        return "<button type=\"button\" " + id + attributes(look) + ">" + caption + "</button>";
    case ControlKind::text_field:
        return "<input " + id + " readonly value=\"" + caption + "\"" + attributes(look) + ">";
    case ControlKind::title_panel:
        return "<div " + id + " class=\"title\">" + caption + "</div>";
    case ControlKind::label:
        break;
    }
    return "<div " + id + " class=\"label\">" + caption + "</div>";
}

std::string rule(const ControlLook& look) {
    const layout::Rect& r = look.rect;
    // A label grows to fit its caption unless it keeps its size, like the desktop's.
    const std::string_view width =
        look.kind == ControlKind::label && !look.fixed_size ? "min-width:" : "width:";
    std::string css = "#" + std::string(layout::name_of(look)) + "{left:" + std::to_string(r.left) +
                      "px;top:" + std::to_string(r.top) + "px;" + std::string(width) +
                      std::to_string(r.width) + "px;height:" + std::to_string(r.height) + "px";
    if (look.font != layout::window_font) {
        css += ";font:" + web::css_font(look.font);
    }
    if (look.colours.text) {
        css += ";color:" + web::css_colour(*look.colours.text);
    }
    if (look.colours.background) {
        css += ";background:" + web::css_colour(*look.colours.background);
    } else if (look.kind == ControlKind::text_field) {
        // The colour the machine writes back when it empties the tray.
        css += ";background:" + web::css_colour(layout::paint_of(Colour::window));
    }
    return css + "}\n";
}

// The page's margin around the panel, in CSS pixels.
constexpr int page_margin = 8;

// A screen narrower than the panel gets the whole panel smaller, never a new arrangement: a
// ladder of zoom steps, each taken where the one above no longer fits (a calc() that divides a
// length by a length would be one rule, but Firefox drops it).
std::string narrow_screen_zoom(int panel_width) {
    constexpr int step = 2;      // percent
    constexpr int smallest = 40; // percent; a screen of about 210 px
    std::string css = "body{margin:" + std::to_string(page_margin) + "px}\n";
    for (int percent = 100 - step; percent >= smallest; percent -= step) {
        // Narrower than the (whole) pixels the step above needs.
        const int needed = (panel_width * (percent + step) + 99) / 100 + 2 * page_margin;
        css += "@media(width<" + std::to_string(needed) +
               "px){#F_Quibel{zoom:" + std::to_string(percent) + "%}}\n";
    }
    return css;
}

std::string style() {
    const layout::WindowLook& window = layout::window_look();
    std::string css = "#F_Quibel{width:" + std::to_string(window.client_width) +
                      "px;height:" + std::to_string(window.client_height) +
                      "px;background:" + web::css_colour(window.background) +
                      ";color:" + web::css_colour(window.text) +
                      ";font:" + web::css_font(window.font) + "}\n";
    for (const ControlLook& look : layout::control_looks()) {
        css += rule(look);
    }
    return css + narrow_screen_zoom(window.client_width);
}

std::string controls() {
    std::string html;
    for (const ControlLook& look : layout::control_looks()) {
        html += markup(look) + "\n";
    }
    return html;
}

void replace(std::string& text, std::string_view placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

std::string headers() {
    std::string html;
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        html += "<th scope=\"col\" role=\"columnheader\">" +
                escaped(rechenweg::header(static_cast<rechenweg::Column>(c))) + "</th>";
    }
    return html;
}

std::optional<std::string> read(const char* path) {
    std::ifstream in(path);
    if (!in.is_open()) {
        std::fprintf(stderr, "page_html: cannot read %s\n", path);
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

struct PagePart {
    std::string head;
    std::string body;
    std::string script;
    std::string title_prefix;
};

std::string hex(rechenweg::Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// A highlighted row in the presentation's background, its text dark on it whatever the theme,
// and a bar of the mark's colour at its start.
std::string highlighted_row_css() {
    return "#rechenweg tr.anders{background:" + hex(rechenweg::highlight_background) +
           ";color:#000;box-shadow:inset 4px 0 " +
           hex(*rechenweg::look_of(rechenweg::Style::decides_otherwise).colour) + "}";
}

// Each style's look as the Rechenweg's presentation gives it: the marks and the bits' parts.
std::string looks_css() {
    using rechenweg::Style;
    constexpr std::pair<Style, std::string_view> selectors[] = {
        {Style::departing, "mark"},
        {Style::decides_otherwise, "mark.anders"},
        {Style::sign, ".sign"},
        {Style::exponent, ".exponent"},
        {Style::significand, ".significand"},
    };
    std::string css;
    for (const auto& [style, selector] : selectors) {
        const rechenweg::Look look = rechenweg::look_of(style);
        css.append(selector).append("{");
        if (look.colour) {
            css.append("color:").append(hex(*look.colour)).append(";");
        }
        css.append(look.bold ? "font-weight:bold;" : "font-weight:normal;");
        css.append(look.underline ? "text-decoration:underline" : "text-decoration:none");
        css.append("}\n");
    }
    return css;
}

std::optional<PagePart> rechenweg_extra(const char* path) {
    auto part = read(path);
    if (!part) {
        return std::nullopt;
    }
    constexpr std::string_view marker = "<!-- body -->\n";
    const auto at = part->find(marker);
    if (at == std::string::npos) {
        std::fprintf(stderr, "page_html: %s has no line \"<!-- body -->\"\n", path);
        return std::nullopt;
    }
    PagePart extra{part->substr(0, at), part->substr(at + marker.size()), "rechenweg.js",
                   "Rechenweg \u00b7 "};
    replace(extra.body, "@HEADERS@", headers());
    using namespace rechenweg;
    using web::header_row;
    const std::pair<std::string_view, std::string> tables[] = {
        {"@VERGLEICH_HEADERS@", header_row<VergleichColumn>(vergleich_column_count)},
        {"@VERGLEICH_ROWS@", web::vergleich_rows(Vergleich{}.rows())},
        {"@FEHLERKARTE_HEADERS@", header_row<FehlerkarteColumn>(fehlerkarte_column_count)},
        {"@FEHLERKARTE_ROWS@", web::fehlerkarte_rows(nullptr)},
        {"@BEISPIELE@", web::beispiele_items(nullptr)},
        {"@KONSTANTEN_HEADERS@", header_row<KonstantenColumn>(konstanten_column_count)},
        {"@KONSTANTEN_ROWS@", web::konstanten_rows()},
        {"@FEWEST_COINS@", std::to_string(Fehlerkarte::fewest_coins)},
        {"@MOST_COINS@", std::to_string(Fehlerkarte::most_coins)},
        {"@USUAL_COINS@", std::to_string(Fehlerkarte::usual_coins)},
        {"@STEPS@", std::to_string(Fehlerkarte::step_count)},
        {"@SUCHEN@", escaped(caption(Action::suchen))},
        {"@ANHALTEN@", escaped(caption(Action::anhalten))},
        {"@VERGLEICH_KOPIEREN@", escaped(caption(Action::vergleich_kopieren))},
        {"@FEHLERKARTE_KOPIEREN@", escaped(caption(Action::fehlerkarte_kopieren))},
        {"@KONSTANTEN_KOPIEREN@", escaped(caption(Action::konstanten_kopieren))},
    };
    for (const auto& [placeholder, html] : tables) {
        replace(extra.body, placeholder, html);
    }
    replace(extra.head, "@ROW_HEIGHT@", std::to_string(web::trail_row_height));
    replace(extra.head, "@LOOKS@", looks_css());
    replace(extra.head, "@HIGHLIGHTED_ROW@", highlighted_row_css());
    return extra;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: page_html TEMPLATE OUTPUT [PART]\n", stderr);
        return 2;
    }
    auto page = read(argv[1]);
    if (!page) {
        return 1;
    }
    PagePart extra{"", "", "quibel.js", ""};
    if (argc == 4) {
        auto part = rechenweg_extra(argv[3]);
        if (!part) {
            return 1;
        }
        extra = std::move(*part);
    }
    replace(*page, "@TITLE@", extra.title_prefix + escaped(layout::window_look().caption));
    replace(*page, "@SCRIPT@", extra.script);
    replace(*page, "@EXTRA_HEAD@", extra.head);
    replace(*page, "@EXTRA_BODY@", extra.body);
    replace(*page, "@STYLE@", style());
    replace(*page, "@CONTROLS@", controls());
    std::ofstream out(argv[2], std::ios::binary);
    out << *page;
    return out ? 0 : 1;
}
