/*
 * Reads a control's text as UTF-8, for comparison with narrow strings.
 */
#include "text.hpp"
#include "window_fixture.hpp"

namespace quibel::win32::testing {

std::string text_of(HWND control) {
    return narrow(window_text(control));
}

} // namespace quibel::win32::testing
