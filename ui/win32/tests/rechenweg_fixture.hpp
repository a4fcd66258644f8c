#pragma once

// The Rechenweg's window in process beside a machine's window, with a reference machine that
// takes the same clicks; and what its list views show, read as a screen reader reads them.
#include "rechenweg_window.hpp"
#include "text.hpp"
#include "tf_quibel.hpp"
#include "window_fixture.hpp"

#include <quibel/layout.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/system_currency.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32::testing {

inline std::string list_cell(HWND list, int row, int column) {
    std::array<wchar_t, 1024> text{};
    ListView_GetItemText(list, row, column, text.data(), static_cast<int>(text.size()));
    return narrow(text.data());
}

inline std::vector<std::string> list_headers(HWND list) {
    HWND header = ListView_GetHeader(list);
    std::vector<std::string> texts;
    for (int column = 0; column < Header_GetItemCount(header); ++column) {
        std::array<wchar_t, 128> text{};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        Header_GetItem(header, column, &item);
        texts.push_back(narrow(text.data()));
    }
    return texts;
}

// The list's header line and cells, each line ended by CRLF, fields split by a tab.
inline std::string list_text(HWND list) {
    const auto line = [](const std::vector<std::string>& fields) {
        std::string text;
        for (const std::string& field : fields) {
            text += (text.empty() ? "" : "\t") + field;
        }
        return text + "\r\n";
    };
    const std::vector<std::string> headers = list_headers(list);
    std::string text = line(headers);
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        std::vector<std::string> fields;
        for (std::size_t column = 0; column < headers.size(); ++column) {
            fields.push_back(list_cell(list, row, static_cast<int>(column)));
        }
        text += line(fields);
    }
    return text;
}

inline int pixels_of(RECT rect, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    int count = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            count += GetPixel(screen, x, y) == colour ? 1 : 0;
        }
    }
    ReleaseDC(nullptr, screen);
    return count;
}

inline COLORREF departing() {
    return expected_colour(quibel::testing::expected_departing_colour);
}

class RechenwegWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        machine_ = std::make_unique<TF_Quibel>(instance, CurrencyFormat::german, &trail_);
        view_ = std::make_unique<RechenwegWindow>(instance, trail_, machine_->window());
        reference_.FormCreate();
        ShowWindow(machine_->window(), SW_SHOWNORMAL);
        ShowWindow(view_->window(), SW_SHOWNORMAL);
        SetForegroundWindow(view_->window());
        UpdateWindow(machine_->window());
        UpdateWindow(view_->window());
        pump();
    }
    void TearDown() override {
        view_.reset();
        machine_.reset();
        pump();
    }

    void pump() {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT && !view_->take_dialog_message(message) &&
                !machine_->take_dialog_message(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    // A click on the machine's button as the button delivers it, and the same on the reference.
    void click(Control button) {
        HWND child = machine_->control(layout::row_of(button));
        ASSERT_TRUE(IsWindowEnabled(child)) << control_name(button);
        SendMessageW(child, BM_CLICK, 0, 0);
        pump();
        quibel::testing::click(reference_, button);
    }

    // A key pressed and released on the focused control, through the program's message loop.
    void press(WPARAM key) {
        HWND focused = GetFocus();
        PostMessageW(focused, WM_KEYDOWN, key, 1);
        PostMessageW(focused, WM_KEYUP, key, 1 | 3U << 30);
        pump();
    }

    HWND item(int id) const { return GetDlgItem(view_->window(), id); }
    void push(int button_id) {
        SendMessageW(item(button_id), BM_CLICK, 0, 0);
        pump();
    }

    HWND list() const { return view_->list(); }
    int row_count() const { return ListView_GetItemCount(list()); }
    int selected_row() const { return ListView_GetNextItem(list(), -1, LVNI_SELECTED); }
    std::string cell(int row, int column) const { return list_cell(list(), row, column); }
    std::vector<std::string> headers() const { return list_headers(list()); }
    std::string table_text() const { return list_text(list()); }

    // The Bits of the last row that gives `name` a value.
    std::string last_bits_of(std::string_view name) const {
        for (int row = row_count() - 1; row >= 0; --row) {
            if (cell(row, static_cast<int>(rechenweg::Column::groesse)) == name) {
                return cell(row, static_cast<int>(rechenweg::Column::bits));
            }
        }
        return "no row for " + std::string(name);
    }

    // A cell scrolled to the list's left edge and painted; its visible part on the screen.
    RECT visible_cell(HWND of, int row, int column) {
        RECT rect{};
        ListView_EnsureVisible(of, row, FALSE);
        ListView_GetSubItemRect(of, row, column, LVIR_LABEL, &rect);
        ListView_Scroll(of, rect.left, 0);
        ListView_GetSubItemRect(of, row, column, LVIR_LABEL, &rect);
        RECT client{};
        GetClientRect(of, &client);
        IntersectRect(&rect, &rect, &client);
        UpdateWindow(of);
        pump();
        MapWindowPoints(of, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    RECT visible_cell(int row, rechenweg::Column column) {
        return visible_cell(list(), row, static_cast<int>(column));
    }

    rechenweg::Trail trail_; // outlives the machine that reports to it
    std::unique_ptr<TF_Quibel> machine_;
    std::unique_ptr<RechenwegWindow> view_;
    quibel::testing::RecordingPanel reference_panel_;
    Machine reference_{reference_panel_, SystemCurrencyFormat{}};
};

} // namespace quibel::win32::testing
