#pragma once

// The page's elements as the Rechenweg's views reach them.
#include <emscripten/html5.h>
#include <emscripten/val.h>
#include <string>

namespace quibel::web {

inline emscripten::val by_id(const char* id) {
    return emscripten::val::global("document")
        .call<emscripten::val>("getElementById", std::string(id));
}

// A click on the element that selector names runs Run{}(view).
template <typename View, typename Run>
void on_click(const char* selector, View* view, Run) {
    emscripten_set_click_callback(selector, view, false,
                                  [](int, const EmscriptenMouseEvent*, void* data) -> EM_BOOL {
                                      Run{}(*static_cast<View*>(data));
                                      return EM_TRUE;
                                  });
}

} // namespace quibel::web
