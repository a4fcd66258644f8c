#include "rechenweg_view.hpp"

#include "html_text.hpp"
#include "rechenweg_focus.hpp"

#include <quibel/front_panel.hpp>
#include <quibel/machine.hpp>

#include <emscripten/em_js.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <string_view>

namespace quibel::web {
namespace {

using emscripten::val;
using rechenweg::Column;

// A handed-out link is a lesson's case, tens of clicks; a longer address is cut, never refused.
constexpr std::size_t max_replayed_clicks = 1000;
constexpr std::size_t max_address_length = 16 * 1024;
// Browsers throttle address changes (Chromium: 200 in 10 s): rapid clicks share one.
constexpr double address_delay_ms = 250;

// The clipboard API asks for a secure context and may refuse; the old copy command covers both.
// clang-format off
EM_JS(void, copy_to_clipboard, (const char* utf8), {
    const text = UTF8ToString(utf8);
    const fallback = () => {
        const area = document.createElement('textarea');
        area.value = text;
        document.body.append(area);
        area.select();
        document.execCommand('copy');
        area.remove();
    };
    if (navigator.clipboard) {
        navigator.clipboard.writeText(text).catch(fallback);
    } else {
        fallback();
    }
});
// clang-format on

val document() {
    return val::global("document");
}

val by_id(const char* id) {
    return document().call<val>("getElementById", std::string(id));
}

std::string_view field(const rechenweg::Row& row, Column column) {
    return row.fields[static_cast<std::size_t>(column)];
}

// The digits that depart from the decimal ideal are marked; the text stays the copied field.
void append_wert(std::string& html, const rechenweg::Row& row) {
    const std::string_view wert = field(row, Column::wert);
    const std::size_t split = std::min(row.wert_departs_at, wert.size());
    append_escaped(html, wert.substr(0, split));
    if (split < wert.size()) {
        html += "<mark>";
        append_escaped(html, wert.substr(split));
        html += "</mark>";
    }
}

// "4000 D333333333333333": sign and exponent, then the significand, each in its colour.
void append_bits(std::string& html, const rechenweg::Row& row) {
    const std::string_view bits = field(row, Column::bits);
    const std::size_t space = bits.find(' ');
    if (space == std::string_view::npos) {
        append_escaped(html, bits);
        return;
    }
    html += "<span class=\"exponent\">";
    append_escaped(html, bits.substr(0, space));
    html += "</span> <span class=\"significand\">";
    append_escaped(html, bits.substr(space + 1));
    html += "</span>";
}

void append_row(std::string& html, const rechenweg::Row& row, std::size_t index) {
    html += "<tr role=\"row\" tabindex=\"-1\" data-row=\"" + std::to_string(index) + "\">";
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        const auto column = static_cast<Column>(c);
        html += "<td role=\"cell\">";
        if (column == Column::wert) {
            append_wert(html, row);
        } else if (column == Column::dezimal && row.dezimal_decides_otherwise) {
            html += "<mark>";
            append_escaped(html, field(row, column));
            html += "</mark>";
        } else if (column == Column::bits) {
            append_bits(html, row);
        } else {
            append_escaped(html, field(row, column));
        }
        html += "</td>";
    }
    html += "</tr>";
}

} // namespace

RechenwegView::RechenwegView(rechenweg::Trail& trail)
    : trail_(trail)
    , table_(by_id("rechenweg"))
    , detail_(by_id("rechenweg_detail")) {
    show_new_rows();
    emscripten_set_click_callback("#kopieren", this, false,
                                  [](int, const EmscriptenMouseEvent*, void* view) -> EM_BOOL {
                                      static_cast<const RechenwegView*>(view)->copy();
                                      return EM_TRUE;
                                  });
    // A row takes the focus when clicked or reached by the keys; its detail follows it.
    emscripten_set_focusin_callback("#rechenweg", this, false,
                                    [](int, const EmscriptenFocusEvent*, void* view) -> EM_BOOL {
                                        if (const auto row = focused_row()) {
                                            static_cast<RechenwegView*>(view)->show_detail(*row);
                                        }
                                        return EM_FALSE;
                                    });
    move_focus_by_keys();
}

void RechenwegView::show_new_rows() {
    if (shown_rows_ == trail_.size()) {
        return;
    }
    std::string html;
    for (; shown_rows_ < trail_.size(); ++shown_rows_) {
        append_row(html, trail_.row(shown_rows_), shown_rows_);
    }
    // One row group per click: the table then lays out a group per click, not a row per step.
    table_.call<void>("insertAdjacentHTML", std::string("beforeend"),
                      "<tbody role=\"rowgroup\">" + html + "</tbody>");
    if (!replaying_) {
        scroll_to_newest();
        schedule_address();
    }
}

void RechenwegView::clicked(Control button) {
    clicks_ += clicks_.empty() ? "" : ",";
    clicks_ += control_name(button);
    show_new_rows();
}

void RechenwegView::scroll_to_newest() {
    val where = val::object();
    where.set("block", std::string("nearest"));
    table_["lastElementChild"]["lastElementChild"].call<void>("scrollIntoView", where);
}

void RechenwegView::show_detail(std::size_t row) {
    if (row >= trail_.size()) {
        return;
    }
    const val table_rows = table_["rows"]; // the header row first
    if (selected_) {
        table_rows[*selected_ + 1]["classList"].call<void>("remove", std::string("selected"));
    }
    table_rows[row + 1]["classList"].call<void>("add", std::string("selected"));
    selected_ = row;
    std::string html = "<b>Zeile " + std::to_string(row + 1) + "</b>: ";
    append_escaped(html, field(trail_.row(row), Column::rechnung));
    if (const auto detail = trail_.detail(row)) {
        const rechenweg::BitFields& bits = detail->bit_fields;
        html += "<br>Vorzeichen <span class=\"sign\">" + bits.sign +
                "</span> Exponent <span class=\"exponent\">" + bits.exponent +
                "</span> Signifikand <span class=\"significand\">" + bits.significand + "</span>";
        html += "<br>Nächstkleinerer Wert: ";
        append_escaped(html, detail->lower);
        html += "<br>Nächstgrößerer Wert: ";
        append_escaped(html, detail->higher);
        html += "<br>Abstand zu Dezimal: ";
        append_escaped(html, detail->ulp_distance);
        html += " ulp";
    }
    detail_.set("innerHTML", html);
}

void RechenwegView::copy() const {
    copy_to_clipboard(trail_.copied_text("\n").c_str());
}

void RechenwegView::replay_address() {
    std::string address = val::global("location")["hash"].as<std::string>();
    if (address.size() > max_address_length) {
        address.resize(max_address_length);
    }
    std::string_view rest = address;
    if (rest.starts_with('#')) {
        rest.remove_prefix(1);
    }
    replaying_ = true;
    for (std::size_t taken = 0; !rest.empty() && taken < max_replayed_clicks; ++taken) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (const auto button = control_named(name); button && has_click_handler(*button)) {
            const val element = by_id(std::string(name).c_str());
            if (!element.isNull() && !element["disabled"].as<bool>()) {
                element.call<void>("click");
            }
        }
    }
    replaying_ = false;
    scroll_to_newest();
    write_address();
}

void RechenwegView::schedule_address() {
    if (address_due_) {
        return;
    }
    address_due_ = true;
    emscripten_set_timeout(
        [](void* view) {
            auto* self = static_cast<RechenwegView*>(view);
            self->address_due_ = false;
            self->write_address();
        },
        address_delay_ms, this);
}

void RechenwegView::write_address() {
    const val location = val::global("location");
    const std::string hash = clicks_.empty() ? "" : "#" + clicks_;
    if (location["hash"].as<std::string>() != hash) {
        const std::string wanted =
            location["pathname"].as<std::string>() + location["search"].as<std::string>() + hash;
        val::global("history").call<void>("replaceState", val::null(), std::string(""), wanted);
    }
}

} // namespace quibel::web
