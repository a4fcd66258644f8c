#include "gdi.hpp"
#include "looks.hpp"
#include "text.hpp"
#include "window_fixture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <windowsx.h>

namespace quibel::win32::testing {
namespace {

using layout::ControlKind;
using layout::ControlLook;

RECT client_rect_of(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE caption_size(HWND control) {
    const std::wstring caption = widen(text_of(control));
    const WindowDc dc(control);
    const Selected font(dc.get(), GetWindowFont(control));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &size);
    return size;
}

// The family the font really is, from its own name table: Wine's replacements answer
// GetTextFaceW with the name asked for.
std::string real_family(HDC dc) {
    constexpr DWORD name_table = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;
    const DWORD size = GetFontData(dc, name_table, 0, nullptr, 0);
    if (size == GDI_ERROR || size < 6) {
        return "no name table";
    }
    std::vector<std::uint8_t> table(size);
    GetFontData(dc, name_table, 0, table.data(), size);
    const auto u16 = [&table](std::size_t at) -> unsigned {
        return at + 1 < table.size() ? table[at] << 8 | table[at + 1] : 0;
    };
    const unsigned count = u16(2);
    const unsigned strings = u16(4);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * std::size_t{i};
        const bool windows_unicode = u16(record) == 3 && u16(record + 2) == 1;
        if (windows_unicode && u16(record + 6) == 1 && u16(record + 4) == 0x409) {
            std::wstring family;
            const std::size_t start = strings + u16(record + 10);
            for (std::size_t at = start; at < start + u16(record + 8); at += 2) {
                family += static_cast<wchar_t>(u16(at));
            }
            return narrow(family);
        }
    }
    return "no family name";
}

struct FontSeen {
    std::string asked; // GetTextFaceW
    std::string real;
    int character_height;
    LONG asked_height;
    bool bold;
};

FontSeen font_of(HWND control) {
    const WindowDc dc(control);
    const Selected font(dc.get(), GetWindowFont(control));
    std::array<wchar_t, LF_FACESIZE> face{};
    GetTextFaceW(dc.get(), static_cast<int>(face.size()), face.data());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    LOGFONTW asked{};
    GetObjectW(GetWindowFont(control), sizeof(asked), &asked);
    return {narrow(face.data()), real_family(dc.get()),
            metrics.tmHeight - metrics.tmInternalLeading, asked.lfHeight,
            metrics.tmWeight >= FW_BOLD};
}

COLORREF painted(HWND control, int x, int y) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const WindowDc dc(control);
    return GetPixel(dc.get(), x, y);
}

// A point of the control's face that no text covers: just inside its right edge, half way down.
COLORREF background_of(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    return painted(control, client.right - 2, client.bottom / 2);
}

std::string hex(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

class WindowLook : public WindowTest {
protected:
    // The table's geometry at `dpi`; a label that may grow covers at least its caption.
    void expect_geometry(UINT dpi) {
        RECT client{};
        GetClientRect(window_->window(), &client);
        const layout::WindowLook& look = layout::window_look();
        EXPECT_EQ(client.right, scaled(look.client_width, dpi));
        EXPECT_EQ(client.bottom, scaled(look.client_height, dpi));
        const auto looks = layout::control_looks();
        for (std::size_t row = 0; row < looks.size(); ++row) {
            const ControlLook& control = looks[row];
            SCOPED_TRACE(std::string(layout::name_of(control)) + " at " + std::to_string(dpi) +
                         " dpi");
            const RECT want = scaled(control.rect, dpi);
            const RECT got = client_rect_of(child(row));
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            if (control.kind == ControlKind::label && !control.fixed_size) {
                const SIZE caption = caption_size(child(row));
                EXPECT_EQ(got.right - got.left, std::max(want.right - want.left, caption.cx));
                EXPECT_EQ(got.bottom - got.top, std::max(want.bottom - want.top, caption.cy));
            } else if (control.kind == ControlKind::title_panel) {
                EXPECT_EQ(got.right, client.right);
                EXPECT_EQ(got.bottom, want.bottom);
            } else {
                EXPECT_EQ(got.right, want.right);
                EXPECT_EQ(got.bottom, want.bottom);
            }
        }
    }

    // What Windows does when the window moves to a screen of another pixel density.
    void move_to_dpi(UINT dpi) {
        RECT outer{0, 0, scaled(layout::window_look().client_width, dpi),
                   scaled(layout::window_look().client_height, dpi)};
        AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE,
                                 WS_EX_CONTROLPARENT, dpi);
        RECT now{};
        GetWindowRect(window_->window(), &now);
        OffsetRect(&outer, now.left - outer.left, now.top - outer.top);
        SendMessageW(window_->window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&outer));
        pump();
    }

    void expect_fonts(UINT dpi) {
        const auto looks = layout::control_looks();
        for (std::size_t row = 0; row < looks.size(); ++row) {
            const ControlLook& control = looks[row];
            SCOPED_TRACE(std::string(layout::name_of(control)) + " at " + std::to_string(dpi) +
                         " dpi");
            const FontSeen seen = font_of(child(row));
            const auto families = layout::families(control.font.face);
            EXPECT_EQ(seen.asked, families.front());
            EXPECT_NE(std::ranges::find(families, seen.real), families.end()) << seen.real;
            EXPECT_EQ(seen.asked_height, -scaled(control.font.pixel_size, dpi));
            // GDI rounds ascent, descent and leading each on its own.
            EXPECT_NEAR(seen.character_height, scaled(control.font.pixel_size, dpi), 1);
            EXPECT_EQ(seen.bold, control.font.bold);
        }
    }
};

TEST_F(WindowLook, SitsWhereTheTableSaysWithItsClientAreaAt96Dpi) {
    ASSERT_EQ(window_->dpi(), USER_DEFAULT_SCREEN_DPI) << "the test prefix runs at 96 dpi";
    RECT outer{};
    GetWindowRect(window_->window(), &outer);
    EXPECT_EQ(outer.left, layout::window_look().left);
    EXPECT_EQ(outer.top, layout::window_look().top);
    EXPECT_EQ(text_of(window_->window()), layout::window_look().caption);
    const LONG style = GetWindowLongW(window_->window(), GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW)
        << "resizable, with the title-bar buttons";
    expect_geometry(USER_DEFAULT_SCREEN_DPI);
}

TEST_F(WindowLook, ScalesEveryControlAndFontAt144Dpi) {
    move_to_dpi(144);
    EXPECT_EQ(window_->dpi(), 144U);
    expect_geometry(144);
    expect_fonts(144);
    move_to_dpi(USER_DEFAULT_SCREEN_DPI);
    expect_geometry(USER_DEFAULT_SCREEN_DPI);
    expect_fonts(USER_DEFAULT_SCREEN_DPI);
}

TEST_F(WindowLook, GivesEachControlItsFaceReallyInstalled) {
    expect_fonts(USER_DEFAULT_SCREEN_DPI);
}

TEST_F(WindowLook, OnlyTheTitlePanelFollowsTheWidth) {
    RECT outer{};
    GetWindowRect(window_->window(), &outer);
    SetWindowPos(window_->window(), nullptr, 0, 0, outer.right - outer.left + 120,
                 outer.bottom - outer.top + 80, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    RECT client{};
    GetClientRect(window_->window(), &client);
    EXPECT_EQ(client.right, layout::window_look().client_width + 120);
    const RECT title = client_rect_of(child(row_of_title()));
    EXPECT_EQ(title.right - title.left, client.right);
    const RECT display = client_rect_of(child(Control::e_anzeige));
    EXPECT_EQ(display.right, 40 + 193);
}

TEST_F(WindowLook, StartsWithTheTablesTextsAndEnabledFlags) {
    const auto looks = layout::control_looks();
    for (std::size_t row = 0; row < looks.size(); ++row) {
        const ControlLook& look = looks[row];
        SCOPED_TRACE(std::string(layout::name_of(look)));
        EXPECT_EQ(text_of(child(row)), layout::caption_of(look));
        EXPECT_EQ(IsWindowEnabled(child(row)) != FALSE, layout::starts_enabled(look));
        std::array<wchar_t, 16> kind{};
        GetClassNameW(child(row), kind.data(), static_cast<int>(kind.size()));
        const std::wstring want = look.kind == ControlKind::button       ? L"Button"
                                  : look.kind == ControlKind::text_field ? L"Edit"
                                                                         : L"Static";
        EXPECT_EQ(_wcsicmp(kind.data(), want.c_str()), 0) << narrow(kind.data());
        if (look.kind == ControlKind::text_field) {
            EXPECT_TRUE(GetWindowLongW(child(row), GWL_STYLE) & ES_READONLY);
        }
    }
    EXPECT_EQ(text_of(child(Control::e_anzeige)), "Wähle Tarifzone ...");
    EXPECT_EQ(text_of(child(Control::b_back)), "Geldrückgabe");
}

// What a screen reader reads for a field: the label just before it among the window's children.
TEST_F(WindowLook, NamesTheFieldsForScreenReaders) {
    for (const ControlLook& look : layout::control_looks()) {
        if (look.kind != ControlKind::text_field) {
            continue;
        }
        SCOPED_TRACE(std::string(layout::name_of(look)));
        HWND label = GetWindow(child(std::get<Control>(look.identity)), GW_HWNDPREV);
        std::array<wchar_t, 16> kind{};
        GetClassNameW(label, kind.data(), static_cast<int>(kind.size()));
        EXPECT_EQ(_wcsicmp(kind.data(), L"Static"), 0);
        EXPECT_EQ(text_of(label), look.accessible_name);
    }
}

TEST_F(WindowLook, PaintsTheTablesColoursAndTheMachinesOnTheFields) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(hex(background_of(child(Control::e_ausgabe))), hex(window));
    EXPECT_EQ(hex(background_of(child(Control::e_wechsel))), hex(window));
    EXPECT_EQ(hex(background_of(child(Control::e_1))), hex(window)) << "a disabled field too";
    EXPECT_EQ(hex(background_of(child(std::size_t{0}))), "000080") << "Label1 on navy";
    EXPECT_EQ(hex(background_of(child(std::size_t{2}))), hex(GetSysColor(COLOR_ACTIVEBORDER)))
        << "Label3";
    EXPECT_EQ(hex(background_of(child(row_of_title()))), "000080");
    RECT client{};
    GetClientRect(window_->window(), &client);
    EXPECT_EQ(hex(painted(window_->window(), client.right - 3, client.bottom - 3)),
              hex(GetSysColor(COLOR_BTNFACE)));

    for (const Control button : {Control::b_B, Control::b_2, Control::b_1, Control::b_50}) {
        click(button);
    }
    EXPECT_EQ(hex(background_of(child(Control::e_ausgabe))), "FF0000");
    EXPECT_EQ(hex(background_of(child(Control::e_wechsel))), "FFFF00");
    EXPECT_EQ(hex(background_of(child(Control::e_anzeige))), hex(window));
    click(Control::b_C);
    EXPECT_EQ(hex(background_of(child(Control::e_ausgabe))), hex(window));
    EXPECT_EQ(hex(background_of(child(Control::e_wechsel))), hex(window));
}

} // namespace
} // namespace quibel::win32::testing
