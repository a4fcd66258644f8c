#include "text.hpp"
#include "window_fixture.hpp"

namespace quibel::win32::testing {

std::string text_of(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)), L'\0');
    GetWindowTextW(control, text.data(), static_cast<int>(text.size()) + 1);
    return narrow(text);
}

} // namespace quibel::win32::testing
