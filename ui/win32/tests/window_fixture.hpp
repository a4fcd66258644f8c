#pragma once

#include "tf_quibel.hpp"

#include <quibel/layout.hpp>
#include <quibel/testing/expected_looks.hpp>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <windows.h>

namespace quibel::win32::testing {

std::string text_of(HWND); // UTF-8

// An expected colour ("#RRGGBB" or a system colour's name) as this system paints it.
COLORREF expected_colour(std::string_view);

// A length at 96 dpi at `dpi`, rounded half up as Windows rounds it.
constexpr int at_dpi(int value, UINT dpi) {
    return (value * static_cast<int>(dpi) + USER_DEFAULT_SCREEN_DPI / 2) / USER_DEFAULT_SCREEN_DPI;
}

// The window of the program, shown, in this process; messages are delivered as the program's own
// loop delivers them.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ =
            std::make_unique<TF_Quibel>(GetModuleHandleW(nullptr), quibel::CurrencyFormat::german);
        ShowWindow(window_->window(), SW_SHOWNORMAL);
        SetForegroundWindow(window_->window());
        UpdateWindow(window_->window());
        pump();
    }
    void TearDown() override {
        window_.reset();
        pump();
    }

    // Delivers every message waiting; true where the program was told to end.
    bool pump() {
        bool quit = false;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
            } else if (!window_ || !window_->take_dialog_message(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        return quit;
    }

    HWND child(std::size_t row) const { return window_->control(row); }
    HWND child(Control control) const { return child(layout::row_of(control)); }
    // The control of an expected look; none where the window has no control of that name.
    HWND child(const quibel::testing::ExpectedLook& look) const {
        const auto row = layout::row_of(look.name);
        return row ? child(*row) : nullptr;
    }

    // A click as the button delivers it; only an enabled button can be clicked.
    void click(Control button) {
        ASSERT_TRUE(IsWindowEnabled(child(button))) << control_name(button);
        SendMessageW(child(button), BM_CLICK, 0, 0);
        pump();
    }

    std::unique_ptr<TF_Quibel> window_;
};

} // namespace quibel::win32::testing
