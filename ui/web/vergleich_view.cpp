#include "vergleich_view.hpp"

#include "clipboard.hpp"
#include "dom.hpp"
#include "tables_html.hpp"

namespace quibel::web {

VergleichView::VergleichView()
    : body_(by_id("vergleich_body")) {
    on_click("#vergleich_kopieren", this,
             [](VergleichView& v) { copy_to_clipboard(v.vergleich_.copied_text("\n")); });
}

void VergleichView::follow(const std::vector<Control>& clicks) {
    vergleich_ = rechenweg::Vergleich{};
    replayed_ = 0;
    catch_up(clicks);
}

void VergleichView::catch_up(const std::vector<Control>& clicks) {
    if (clicks.size() < replayed_) { // a step back
        vergleich_.back_to(clicks.size());
        replayed_ = clicks.size();
    }
    for (; replayed_ < clicks.size(); ++replayed_) {
        vergleich_.click(clicks[replayed_]);
    }
    // Most clicks change a cell or two; the table is laid out again only when one has changed.
    std::string html = vergleich_rows(vergleich_.rows());
    if (html != shown_) {
        body_.set("innerHTML", html);
        shown_ = std::move(html);
    }
}

} // namespace quibel::web
