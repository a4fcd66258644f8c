#include "clipboard.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// clang-format off
// The clipboard API asks for a secure context and may refuse; the old copy command covers both.
EM_JS(void, write_clipboard_text, (const char* utf8), {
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

} // namespace

namespace quibel::web {

void copy_to_clipboard(const std::string& utf8) {
    write_clipboard_text(utf8.c_str());
}

} // namespace quibel::web
