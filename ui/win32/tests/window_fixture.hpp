#pragma once

#include "tf_quibel.hpp"

#include <quibel/layout.hpp>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <windows.h>

namespace quibel::win32::testing {

std::string text_of(HWND); // UTF-8

// The window of the program, shown, in this process; messages are delivered as the program's own
// loop delivers them.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<TF_Quibel>(GetModuleHandleW(nullptr));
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

    static std::size_t row_of(Control control) {
        return static_cast<std::size_t>(&layout::look_of(control) - layout::control_looks().data());
    }
    static std::size_t row_of_title() {
        const auto looks = layout::control_looks();
        return static_cast<std::size_t>(
            std::ranges::find(looks, layout::ControlKind::title_panel, &layout::ControlLook::kind) -
            looks.begin());
    }
    HWND child(std::size_t row) const { return window_->control(row); }
    HWND child(Control control) const { return child(row_of(control)); }

    // A click as the button delivers it; only an enabled button can be clicked.
    void click(Control button) {
        ASSERT_TRUE(IsWindowEnabled(child(button))) << control_name(button);
        SendMessageW(child(button), BM_CLICK, 0, 0);
        pump();
    }

    std::unique_ptr<TF_Quibel> window_;
};

} // namespace quibel::win32::testing
