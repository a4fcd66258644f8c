// The Rechenweg's window in process, beside the program's machine window: what its list view
// holds cell for cell, its place, keyboard, dpi, painting and the clipboard.
#include "clipboard_text.hpp"
#include "rechenweg_window.hpp"
#include "text.hpp"
#include "tf_quibel.hpp"
#include "window_fixture.hpp"

#include <quibel/layout.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/system_currency.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <windows.h>

namespace quibel::win32::testing {
namespace {

// Every row of the trail, made as a view makes them.
std::vector<rechenweg::Row> all_rows(const rechenweg::Trail& trail) {
    std::vector<rechenweg::Row> rows;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        rows.push_back(trail.row(i));
    }
    return rows;
}

std::string without_blanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The binary digits of a Bits field's hex digits, the blank left out.
std::string binary_of(const std::string& hex) {
    std::string binary;
    for (const char digit : without_blanks(hex)) {
        const unsigned value = std::stoul(std::string(1, digit), nullptr, 16);
        for (int bit = 3; bit >= 0; --bit) {
            binary += ((value >> bit) & 1U) != 0 ? '1' : '0';
        }
    }
    return binary;
}

// What a line of a text reads after its caption, up to the line's end.
std::string first_line_after(const std::string& text, const std::string& caption) {
    const std::size_t start = text.find(caption);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + caption.size();
    return text.substr(from, text.find("\r\n", from) - from);
}

using rechenweg::Column;

// The 80-bit pattern as the Bits column writes it, from the machine's own value.
std::string bits_text(Amount amount) {
    const Bits bits = amount.bits();
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%04X %016llX", bits.sign_exponent,
                  static_cast<unsigned long long>(bits.significand));
    return text.data();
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

    HWND list() const { return view_->list(); }
    int row_count() const { return ListView_GetItemCount(list()); }
    int selected_row() const { return ListView_GetNextItem(list(), -1, LVNI_SELECTED); }

    std::string cell(int row, int column) const {
        std::array<wchar_t, 1024> text{};
        ListView_GetItemText(list(), row, column, text.data(), static_cast<int>(text.size()));
        return narrow(text.data());
    }

    std::vector<std::string> headers() const {
        HWND header = ListView_GetHeader(list());
        std::vector<std::string> texts;
        for (int column = 0; column < Header_GetItemCount(header); ++column) {
            std::array<wchar_t, 64> text{};
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = text.data();
            item.cchTextMax = static_cast<int>(text.size());
            Header_GetItem(header, column, &item);
            texts.push_back(narrow(text.data()));
        }
        return texts;
    }

    // The list view's header line and cells, each line ended by CRLF, fields split by a tab.
    std::string table_text() const {
        const auto line = [](const std::vector<std::string>& fields) {
            std::string text;
            for (const std::string& field : fields) {
                text += (text.empty() ? "" : "\t") + field;
            }
            return text + "\r\n";
        };
        std::string text = line(headers());
        for (int row = 0; row < row_count(); ++row) {
            std::vector<std::string> fields;
            for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
                fields.push_back(cell(row, static_cast<int>(column)));
            }
            text += line(fields);
        }
        return text;
    }

    // The Bits of the last row that gives `name` a value.
    std::string last_bits_of(std::string_view name) const {
        for (int row = row_count() - 1; row >= 0; --row) {
            if (cell(row, static_cast<int>(Column::groesse)) == name) {
                return cell(row, static_cast<int>(Column::bits));
            }
        }
        return "no row for " + std::string(name);
    }

    // A cell scrolled to the list's left edge and painted; its visible part on the screen.
    RECT visible_cell(int row, Column column) {
        RECT rect{};
        ListView_EnsureVisible(list(), row, FALSE);
        ListView_GetSubItemRect(list(), row, static_cast<int>(column), LVIR_LABEL, &rect);
        ListView_Scroll(list(), rect.left, 0);
        ListView_GetSubItemRect(list(), row, static_cast<int>(column), LVIR_LABEL, &rect);
        RECT client{};
        GetClientRect(list(), &client);
        IntersectRect(&rect, &rect, &client);
        UpdateWindow(list());
        pump();
        MapWindowPoints(list(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    rechenweg::Trail trail_; // outlives the machine that reports to it
    std::unique_ptr<TF_Quibel> machine_;
    std::unique_ptr<RechenwegWindow> view_;
    quibel::testing::RecordingPanel reference_panel_;
    Machine reference_{reference_panel_, SystemCurrencyFormat{}};
};

struct Case {
    const char* name;
    std::vector<Control> clicks;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Zone B paid with change of 0,20 € and of 1,90 € (1 € + 0,50 € + 0,20 € + 2 × 0,10 €).
const Case cases[] = {
    {"change_0_20", {Control::b_B, Control::b_2, Control::b_1, Control::b_50}},
    {"change_1_90",
     {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2}},
};

class RechenwegAfterClicks : public RechenwegWindowTest,
                             public ::testing::WithParamInterface<Case> {};

INSTANTIATE_TEST_SUITE_P(Sales, RechenwegAfterClicks, ::testing::ValuesIn(cases));

TEST_P(RechenwegAfterClicks, ShowsTheTrailRowForRowWithTheMachinesValuesTheNewestInView) {
    for (const Control button : GetParam().clicks) {
        click(button);
        SCOPED_TRACE(std::string(GetParam().name) + " after " + std::string(control_name(button)));
        ASSERT_EQ(static_cast<std::size_t>(row_count()), trail_.size());
        EXPECT_EQ(last_bits_of("rest"), bits_text(reference_.state().rest));
        EXPECT_EQ(last_bits_of("eingeworfen"), bits_text(reference_.state().eingeworfen));
        const int top = ListView_GetTopIndex(list());
        EXPECT_GE(top + ListView_GetCountPerPage(list()), row_count())
            << "the newest row is out of view";
    }
    const std::vector<std::string> columns{"Klick", "Handler", "Größe",      "Rechnung",
                                           "Wert",  "Dezimal", "Abweichung", "Bits"};
    EXPECT_EQ(headers(), columns);
    for (int row = 0; row < row_count(); ++row) {
        for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
            EXPECT_EQ(cell(row, static_cast<int>(column)),
                      trail_.row(static_cast<std::size_t>(row)).fields[column])
                << "row " << row << ", column " << columns[column];
        }
    }
}

TEST_P(RechenwegAfterClicks, KopierenPutsTheTablesTextWithCrlfOnTheClipboard) {
    for (const Control button : GetParam().clicks) {
        click(button);
    }
    empty_clipboard();
    SendMessageW(view_->copy_button(), BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(clipboard_text(), table_text());
    EXPECT_EQ(clipboard_text(), trail_.copied_text("\r\n"));
}

TEST_F(RechenwegWindowTest, SitsRightOfTheMachineOnItsMonitorAsAVirtualReportList) {
    EXPECT_EQ(narrow(window_text(view_->window())), "Rechenweg");
    RECT machine{};
    RECT view{};
    RECT overlap{};
    GetWindowRect(machine_->window(), &machine);
    GetWindowRect(view_->window(), &view);
    EXPECT_GE(view.left, machine.right);
    EXPECT_FALSE(IntersectRect(&overlap, &machine, &view));
    EXPECT_EQ(MonitorFromWindow(view_->window(), MONITOR_DEFAULTTONULL),
              MonitorFromWindow(machine_->window(), MONITOR_DEFAULTTONULL));
    std::array<wchar_t, 64> kind{};
    GetClassNameW(list(), kind.data(), static_cast<int>(kind.size()));
    EXPECT_EQ(std::wstring(kind.data()), WC_LISTVIEWW);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(list(), GWL_STYLE));
    EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    EXPECT_NE(style & LVS_OWNERDATA, 0U);
    EXPECT_EQ(narrow(window_text(view_->copy_button())), "Kopieren");
}

// Screen readers take a control's name from the label just before it.
TEST_F(RechenwegWindowTest, NamesTheListAndTheDetailByTheLabelBeforeThem) {
    for (HWND control : {list(), view_->detail()}) {
        HWND label = GetWindow(control, GW_HWNDPREV);
        std::array<wchar_t, 64> kind{};
        GetClassNameW(label, kind.data(), static_cast<int>(kind.size()));
        EXPECT_EQ(std::wstring(kind.data()), L"Static");
        EXPECT_GT(GetWindowTextLengthW(label), 0);
    }
}

TEST_F(RechenwegWindowTest, TabGoesBetweenListAndButtonAndArrowsSelectRowsWithTheirDetail) {
    for (const Control button : cases[0].clicks) {
        click(button);
    }
    SetForegroundWindow(view_->window());
    SetFocus(list());
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), view_->copy_button());
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), list());
    press(VK_HOME);
    EXPECT_EQ(selected_row(), 0);
    for (int row = 0; row < row_count(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(selected_row(), row);
        const auto detail = trail_.detail(static_cast<std::size_t>(row));
        const std::string shown = narrow(window_text(view_->detail()));
        if (!detail) {
            EXPECT_EQ(shown, "");
        } else {
            for (const std::string& part : {detail->lower, detail->higher, detail->ulp_distance}) {
                EXPECT_NE(shown.find(part), std::string::npos) << part << " not in " << shown;
            }
            // The row's Bits apart: 1 sign, 15 exponent and 64 significand digits, the same bits.
            const std::string apart =
                first_line_after(shown, "Vorzeichen, Exponent, Signifikand: ");
            EXPECT_EQ(apart.find(' '), 1u) << apart;
            EXPECT_EQ(apart.rfind(' '), 17u) << apart;
            EXPECT_EQ(apart.size(), 82u) << apart;
            EXPECT_EQ(without_blanks(apart),
                      binary_of(trail_.row(static_cast<std::size_t>(row))
                                    .fields[static_cast<std::size_t>(Column::bits)]));
        }
        press(VK_DOWN);
    }
}

TEST_F(RechenwegWindowTest, ScalesColumnsAndFontWithTheDpi) {
    const auto font_height = [this] {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list(), WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        return font.lfHeight;
    };
    std::array<int, rechenweg::column_count> at_96{};
    for (std::size_t column = 0; column < at_96.size(); ++column) {
        at_96[column] = ListView_GetColumnWidth(list(), static_cast<int>(column));
    }
    const LONG height_at_96 = font_height();
    RECT outer{};
    GetWindowRect(view_->window(), &outer);
    outer.right = outer.left + MulDiv(outer.right - outer.left, 144, 96);
    outer.bottom = outer.top + MulDiv(outer.bottom - outer.top, 144, 96);
    SendMessageW(view_->window(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&outer));
    pump();
    for (std::size_t column = 0; column < at_96.size(); ++column) {
        EXPECT_EQ(ListView_GetColumnWidth(list(), static_cast<int>(column)),
                  MulDiv(at_96[column], 144, 96))
            << "column " << column;
    }
    EXPECT_NEAR(font_height(), MulDiv(height_at_96, 144, 96), 1);
    RECT list_rect{};
    GetWindowRect(list(), &list_rect);
    EXPECT_GT(list_rect.bottom - list_rect.top, 0);
}

COLORREF departing() {
    return expected_colour(quibel::testing::expected_departing_colour);
}

int pixels_of(RECT rect, COLORREF colour) {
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

// The first row whose Wert departs from Dezimal and has a bit pattern: its digits from there in
// the marking colour, the pattern's two groups each in its own.
TEST_F(RechenwegWindowTest, PaintsTheDepartingDigitsAndTheBitFieldsInTheirColours) {
    for (const Control button : cases[0].clicks) {
        click(button);
    }
    const std::vector<rechenweg::Row> rows = all_rows(trail_);
    int row = 0;
    while (static_cast<std::size_t>(row) < rows.size() &&
           (rows[static_cast<std::size_t>(row)].wert_departs_at == std::string::npos ||
            !rows[static_cast<std::size_t>(row)].value)) {
        ++row;
    }
    ASSERT_LT(static_cast<std::size_t>(row), rows.size()) << "no row departs from Dezimal";
    EXPECT_GT(pixels_of(visible_cell(row, Column::wert), departing()), 0);
    const RECT bits = visible_cell(row, Column::bits);
    for (const std::string_view colour : {quibel::testing::expected_exponent_colour,
                                          quibel::testing::expected_significand_colour}) {
        EXPECT_GT(pixels_of(bits, expected_colour(colour)), 0) << colour;
    }
}

// In the 1,90 € case x, meant to be 0.20, lies just below the 80-bit 0.2: that comparison's
// Dezimal is in the marking colour, an agreeing comparison's is not.
TEST_F(RechenwegWindowTest, PaintsADezimalThatDecidesOtherwiseInTheMarkingColour) {
    for (const Control button : cases[1].clicks) {
        click(button);
    }
    const std::vector<rechenweg::Row> rows = all_rows(trail_);
    const auto first_test = [&rows](bool decides_otherwise) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const rechenweg::Row& row) {
            return row.fields[static_cast<std::size_t>(Column::groesse)] == "Test" &&
                   row.dezimal_decides_otherwise == decides_otherwise;
        });
        return static_cast<int>(found - rows.begin());
    };
    const int otherwise = first_test(true);
    const int agreeing = first_test(false);
    ASSERT_LT(static_cast<std::size_t>(otherwise), rows.size()) << "no Dezimal decides otherwise";
    ASSERT_LT(static_cast<std::size_t>(agreeing), rows.size()) << "no comparison agrees";
    EXPECT_EQ(cell(otherwise, static_cast<int>(Column::rechnung)), "x ≥ 0,20 → nein");
    EXPECT_EQ(cell(otherwise, static_cast<int>(Column::dezimal)), "ja");
    EXPECT_GT(pixels_of(visible_cell(otherwise, Column::dezimal), departing()), 0);
    EXPECT_EQ(pixels_of(visible_cell(agreeing, Column::dezimal), departing()), 0);
}

} // namespace
} // namespace quibel::win32::testing
