/*
 * Compares the real window with the tables of expected looks: places, fonts, texts, window classes
 * and painted colours. The free functions measure one control through its window handle or device
 * context, and the fixture's expect_ methods run such measurements over the whole table at a given
 * dpi. Table lengths are for 96 dpi and pass through at_dpi() before a comparison. move_to_dpi()
 * stands in for a change of screen, so both scales can be checked in one run. Colours are read
 * from pixels after a forced repaint, not asked of the controls.
 */
#include "gdi.hpp"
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

using quibel::testing::expected_looks;
using quibel::testing::expected_window;
using quibel::testing::ExpectedKind;
using quibel::testing::ExpectedLook;

RECT client_rect_of(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Maps the rectangle's two corners, as two points, from the screen to the parent's client
    // area, where the table's places are measured.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The caption's extent in the control's own font, without which the device context would measure
// with its default one. font is declared after dc and so is destroyed before it.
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
    // GetFontData wants the table's tag with its first letter in the lowest byte.
    constexpr DWORD name_table = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;
    // Without a buffer the call returns the table's size. Fewer than 6 bytes can't hold the header
    // read below.
    const DWORD size = GetFontData(dc, name_table, 0, nullptr, 0);
    if (size == GDI_ERROR || size < 6) {
        return "no name table";
    }
    std::vector<std::uint8_t> table(size);
    GetFontData(dc, name_table, 0, table.data(), size);
    // Font tables are big-endian: the bytes 04 09 give 0x409. A read past the end gives 0, so a
    // damaged table leads to no match and not to an overrun.
    const auto u16 = [&table](std::size_t at) -> unsigned {
        return at + 1 < table.size() ? table[at] << 8 | table[at + 1] : 0;
    };
    const unsigned count = u16(2);
    const unsigned strings = u16(4);
    for (unsigned i = 0; i < count; ++i) {
        // The 12-byte records follow the 6-byte header, so the record with i = 2 starts at 30.
        // Inside it lie platform, encoding, language, name id, length and offset, two bytes each.
        const std::size_t record = 6 + 12 * std::size_t{i};
        const bool windows_unicode = u16(record) == 3 && u16(record + 2) == 1;
        // Name id 1 is the family and 0x409 is US English, so a localised family name isn't taken
        // by mistake.
        if (windows_unicode && u16(record + 6) == 1 && u16(record + 4) == 0x409) {
            std::wstring family;
            const std::size_t start = strings + u16(record + 10);
            // The length counts bytes and each UTF-16 unit takes two. The offset is relative to
            // the string area, not to the table.
            for (std::size_t at = start; at < start + u16(record + 8); at += 2) {
                family += static_cast<wchar_t>(u16(at));
            }
            return narrow(family);
        }
    }
    return "no family name";
}

// Sets what was requested beside what GDI chose: asked and asked_height come from the request, the
// other fields from the font in use.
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
    // The cell height less the internal leading is the character height: a cell of 16 with a
    // leading of 3 gives 13. A negative lfHeight asks for this same measure.
    return {narrow(face.data()), real_family(dc.get()),
            metrics.tmHeight - metrics.tmInternalLeading, asked.lfHeight,
            metrics.tmWeight >= FW_BOLD};
}

COLORREF painted(HWND control, int x, int y) {
    // RDW_UPDATENOW makes the control paint before the call returns; otherwise the pixel could
    // still show the state before the last change.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const WindowDc dc(control);
    return GetPixel(dc.get(), x, y);
}

// A point of the control's face that no text covers: just inside its right edge, half way down.
COLORREF background_of(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    // For a client area of 100 by 20 this reads the point (98, 10).
    return painted(control, client.right - 2, client.bottom / 2);
}

std::string hex(COLORREF colour) {
    char text[8];
    // A COLORREF keeps red in its lowest byte, so yellow is 0x00FFFF as a number but FFFF00 here,
    // the order of "#RRGGBB". Comparing text also makes a failed test readable.
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

class WindowLook : public WindowTest {
protected:
    // The expected geometry at `dpi`; a label that may grow covers at least its caption.
    void expect_geometry(UINT dpi) {
        RECT client{};
        GetClientRect(window_->window(), &client);
        EXPECT_EQ(client.right, at_dpi(expected_window.client_width, dpi));
        EXPECT_EQ(client.bottom, at_dpi(expected_window.client_height, dpi));
        for (const ExpectedLook& control : expected_looks) {
            SCOPED_TRACE(std::string(control.name) + " at " + std::to_string(dpi) + " dpi");
            const int left = at_dpi(control.rect.left, dpi);
            const int top = at_dpi(control.rect.top, dpi);
            // Position and size are rounded apart, then added. At 144 dpi a left of 13 and a width
            // of 13 give 20 + 20 = 40, while scaling the right edge 26 directly would give 39.
            const RECT want{left, top, left + at_dpi(control.rect.width, dpi),
                            top + at_dpi(control.rect.height, dpi)};
            const RECT got = client_rect_of(child(control));
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            if (control.grows) {
                const SIZE caption = caption_size(child(control));
                // The larger of the two counts: a short caption leaves the table's size, a long
                // one widens the label to its text.
                EXPECT_EQ(got.right - got.left, std::max(want.right - want.left, caption.cx));
                EXPECT_EQ(got.bottom - got.top, std::max(want.bottom - want.top, caption.cy));
            } else if (control.kind == ExpectedKind::title_panel) {
                // The panel spans the client area, so its right edge is compared with the window's
                // and not with the table's width.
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
        RECT outer{0, 0, at_dpi(expected_window.client_width, dpi),
                   at_dpi(expected_window.client_height, dpi)};
        // Grows the client size by the frame as it is at the new dpi, which moves left and top
        // below zero.
        AdjustWindowRectExForDpi(&outer, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE,
                                 WS_EX_CONTROLPARENT, dpi);
        RECT now{};
        GetWindowRect(window_->window(), &now);
        // Brings the top left corner back to where the window stands: with outer.left at -8 and
        // now.left at 100, the shift is 108.
        OffsetRect(&outer, now.left - outer.left, now.top - outer.top);
        // Both words of wParam carry the dpi, and lParam points to the suggested rectangle.
        // SendMessageW returns after the window has handled it, so the local outer lives long
        // enough.
        SendMessageW(window_->window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&outer));
        pump();
    }

    void expect_fonts(UINT dpi) {
        for (const ExpectedLook& control : expected_looks) {
            SCOPED_TRACE(std::string(control.name) + " at " + std::to_string(dpi) + " dpi");
            const FontSeen seen = font_of(child(control));
            EXPECT_EQ(seen.asked, control.face);
            EXPECT_TRUE(seen.real == control.face ||
                        seen.real == quibel::testing::stand_in_of(control.face))
                << seen.real;
            EXPECT_EQ(seen.asked_height, -at_dpi(control.pixel_size, dpi));
            // GDI rounds ascent, descent and leading each on its own.
            EXPECT_NEAR(seen.character_height, at_dpi(control.pixel_size, dpi), 1);
            EXPECT_EQ(seen.bold, control.bold);
        }
    }
};

TEST_F(WindowLook, SitsWhereTheTableSaysWithItsClientAreaAt96Dpi) {
    ASSERT_EQ(window_->dpi(), USER_DEFAULT_SCREEN_DPI) << "the test prefix runs at 96 dpi";
    RECT outer{};
    GetWindowRect(window_->window(), &outer);
    EXPECT_EQ(outer.left, expected_window.left);
    EXPECT_EQ(outer.top, expected_window.top);
    EXPECT_EQ(text_of(window_->window()), expected_window.caption);
    const LONG style = GetWindowLongW(window_->window(), GWL_STYLE);
    // Compares with the full mask, because a plain non-zero test would pass with a single one of
    // its bits set.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW)
        << "resizable, with the title-bar buttons";
    expect_geometry(USER_DEFAULT_SCREEN_DPI);
}

TEST_F(WindowLook, ScalesEveryControlAndFontAt144Dpi) {
    move_to_dpi(144);
    EXPECT_EQ(window_->dpi(), 144U);
    expect_geometry(144);
    expect_fonts(144);
    // The way back catches sizes derived from the previous scale instead of the 96 dpi values: 13
    // becomes 20 at 144 dpi and must be 13 again.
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
    // The frame keeps its thickness, so 120 more outside means 120 more client width. SWP_NOMOVE
    // makes the two zeros for the position irrelevant.
    SetWindowPos(window_->window(), nullptr, 0, 0, outer.right - outer.left + 120,
                 outer.bottom - outer.top + 80, SWP_NOMOVE | SWP_NOZORDER);
    pump();
    RECT client{};
    GetClientRect(window_->window(), &client);
    EXPECT_EQ(client.right, expected_window.client_width + 120);
    const RECT title = client_rect_of(child(*quibel::testing::expected_look("Fahrkartenautomat")));
    EXPECT_EQ(title.right - title.left, client.right);
    const RECT display = client_rect_of(child(Control::e_anzeige));
    // The display's right edge is expected at 233 although the client area is now 120 wider.
    EXPECT_EQ(display.right, 40 + 193);
}

// Every control, made in the expected order, with its start text and flag.
TEST_F(WindowLook, StartsWithTheExpectedTextsAndEnabledFlags) {
    for (std::size_t row = 0; row < expected_looks.size(); ++row) {
        const ExpectedLook& look = expected_looks[row];
        SCOPED_TRACE(std::string(look.name));
        // Ties the lookup by name to the lookup by row. It stops the test at a mismatch, since the
        // checks below would then describe the wrong control.
        ASSERT_EQ(child(look), child(row)) << "made in this row";
        EXPECT_EQ(text_of(child(look)), look.caption);
        EXPECT_EQ(IsWindowEnabled(child(look)) != FALSE, look.start_enabled);
        std::array<wchar_t, 16> kind{};
        GetClassNameW(child(look), kind.data(), static_cast<int>(kind.size()));
        const std::wstring want = look.kind == ExpectedKind::button       ? L"Button"
                                  : look.kind == ExpectedKind::text_field ? L"Edit"
                                                                          : L"Static";
        // Window class names ignore case, so the comparison does too.
        EXPECT_EQ(_wcsicmp(kind.data(), want.c_str()), 0) << narrow(kind.data());
        if (look.kind == ExpectedKind::text_field) {
            EXPECT_TRUE(GetWindowLongW(child(look), GWL_STYLE) & ES_READONLY);
        }
    }
    EXPECT_EQ(text_of(child(Control::e_anzeige)), "Wähle Tarifzone ...");
    EXPECT_EQ(text_of(child(Control::b_back)), "Geldrückgabe");
}

// What a screen reader reads for a field: the label just before it among the window's children.
TEST_F(WindowLook, NamesTheFieldsForScreenReaders) {
    for (const ExpectedLook& look : expected_looks) {
        if (look.kind != ExpectedKind::text_field) {
            continue;
        }
        SCOPED_TRACE(std::string(look.name));
        // GW_HWNDPREV gives the sibling just before the field in the z-order, so a control
        // inserted between a label and its field breaks this.
        HWND label = GetWindow(child(look), GW_HWNDPREV);
        std::array<wchar_t, 16> kind{};
        GetClassNameW(label, kind.data(), static_cast<int>(kind.size()));
        EXPECT_EQ(_wcsicmp(kind.data(), L"Static"), 0);
        EXPECT_EQ(text_of(label), look.accessible_name);
    }
}

TEST_F(WindowLook, PaintsTheExpectedColoursAndTheMachinesOnTheFields) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(hex(background_of(child(Control::e_ausgabe))), hex(window));
    EXPECT_EQ(hex(background_of(child(Control::e_wechsel))), hex(window));
    EXPECT_EQ(hex(background_of(child(Control::e_1))), hex(window)) << "a disabled field too";
    // Labels and the title panel: Label1 and the title on navy, Label3 on the active border.
    for (const ExpectedLook& look : expected_looks) {
        // An empty background in the table sets no expectation, so those controls are passed over
        // here.
        if (!look.background.empty()) {
            EXPECT_EQ(hex(background_of(child(look))), hex(expected_colour(look.background)))
                << look.name;
        }
    }
    RECT client{};
    GetClientRect(window_->window(), &client);
    // Reads the window itself near its bottom right corner, where its own background is expected.
    EXPECT_EQ(hex(painted(window_->window(), client.right - 3, client.bottom - 3)),
              hex(expected_colour(expected_window.background)));

    for (const Control button : {Control::b_B, Control::b_2, Control::b_1, Control::b_50}) {
        click(button);
    }
    EXPECT_EQ(hex(background_of(child(Control::e_ausgabe))),
              hex(expected_colour(quibel::testing::expected_red)));
    EXPECT_EQ(hex(background_of(child(Control::e_wechsel))),
              hex(expected_colour(quibel::testing::expected_yellow)));
    EXPECT_EQ(hex(background_of(child(Control::e_anzeige))), hex(window));
    // A new choice after the payment must take both signal colours away again, not just the texts.
    click(Control::b_C);
    EXPECT_EQ(hex(background_of(child(Control::e_ausgabe))), hex(window));
    EXPECT_EQ(hex(background_of(child(Control::e_wechsel))), hex(window));
}

} // namespace
} // namespace quibel::win32::testing
