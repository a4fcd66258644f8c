// The Rechenweg's window in process, beside the program's machine window: what its list view
// holds cell for cell, its place, keyboard, dpi, painting and the clipboard.
#include "clipboard_text.hpp"
#include "rechenweg_fixture.hpp"

#include <quibel/layout.hpp>
#include <quibel/machine.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/presentation.hpp>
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
    // Index i is the list's row i, so an index found in the result can be used directly to ask for
    // a cell.
    std::vector<rechenweg::Row> rows;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        rows.push_back(trail.row(i));
    }
    return rows;
}

// Takes its text by value, so the caller's stays as it is.
std::string without_blanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The binary digits of a Bits field's hex digits, the blank left out.
std::string binary_of(const std::string& hex) {
    std::string binary;
    for (const char digit : without_blanks(hex)) {
        // Each hex digit gives four binary ones, highest first and with leading zeros: 4 becomes
        // 0100. The 20 digits of a Bits field so make 80, the full width of the pattern. A
        // character that is no hex digit makes stoul throw.
        const unsigned value = std::stoul(std::string(1, digit), nullptr, 16);
        for (int bit = 3; bit >= 0; --bit) {
            binary += ((value >> bit) & 1U) != 0 ? '1' : '0';
        }
    }
    return binary;
}

// What a line of a text reads after its caption, up to the line's end.
std::string first_line_after(const std::string& text, const std::string& caption) {
    // A caption that is not found gives an empty text, not an error.
    const std::size_t start = text.find(caption);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + caption.size();
    // Without a line end the count is still larger than what remains, so the text is read to its
    // end.
    return text.substr(from, text.find("\r\n", from) - from);
}

using rechenweg::Column;

// The 80-bit pattern as the Bits column writes it, from the machine's own value.
std::string bits_text(Amount amount) {
    const Bits bits = amount.bits();
    // Four digits, a blank and sixteen digits make 21 characters, which fit with the closing zero.
    // Leading zeros are written, so the width is the same for each value.
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%04X %016llX", bits.sign_exponent,
                  static_cast<unsigned long long>(bits.significand));
    return text.data();
}

struct Case {
    const char* name;
    std::vector<Control> clicks;
    // GoogleTest finds this by the argument's type and prints the case's name instead of its
    // bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Zone B paid with change of 0,20 € and of 1,90 € (1 € + 0,50 € + 0,20 € + 2 × 0,10 €).
const Case cases[] = {
    {"change_0_20", {Control::b_B, Control::b_2, Control::b_1, Control::b_50}},
    {"change_1_90",
     {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2}},
};

// Joins the window's fixture with a Case as parameter, so each of its tests runs once for each
// sale.
class RechenwegAfterClicks : public RechenwegWindowTest,
                             public ::testing::WithParamInterface<Case> {};

INSTANTIATE_TEST_SUITE_P(Sales, RechenwegAfterClicks, ::testing::ValuesIn(cases));

// Row count, last bits and scroll position are checked after each click, since a later click could
// hide an earlier slip; the cells are compared once at the end, when the table holds all rows.
TEST_P(RechenwegAfterClicks, ShowsTheTrailRowForRowWithTheMachinesValuesTheNewestInView) {
    for (const Control button : GetParam().clicks) {
        click(button);
        SCOPED_TRACE(std::string(GetParam().name) + " after " + std::string(control_name(button)));
        ASSERT_EQ(static_cast<std::size_t>(row_count()), trail_.size());
        // The newest row of a variable must carry the bits the variable has in the reference
        // machine at this moment.
        EXPECT_EQ(last_bits_of("rest"), bits_text(reference_.state().rest));
        EXPECT_EQ(last_bits_of("eingeworfen"), bits_text(reference_.state().eingeworfen));
        // With 30 rows and 10 to a page, the top row has to be at least 20 for the newest to be
        // seen.
        const int top = ListView_GetTopIndex(list());
        EXPECT_GE(top + ListView_GetCountPerPage(list()), row_count())
            << "the newest row is out of view";
    }
    // Spelled out here and not taken from the library, so a changed title or order is noticed.
    const std::vector<std::string> columns{"Klick",   "Handler",    "Größe", "Rechnung", "Wert",
                                           "Dezimal", "Abweichung", "Bits",  "Rundung"};
    EXPECT_EQ(headers(), columns);
    for (int row = 0; row < row_count(); ++row) {
        for (std::size_t column = 0; column < rechenweg::column_count; ++column) {
            EXPECT_EQ(cell(row, static_cast<int>(column)),
                      trail_.row(static_cast<std::size_t>(row)).fields[column])
                << "row " << row << ", column " << columns[column];
        }
    }
}

// The copy is checked twice: against the trail's own text, and line by line against what the list
// shows. The two differ by one last column, which the list gives as a colour and the copy as a
// word.
TEST_P(RechenwegAfterClicks, KopierenPutsTheTablesTextWithCrlfOnTheClipboard) {
    for (const Control button : GetParam().clicks) {
        click(button);
    }
    empty_clipboard();
    SendMessageW(view_->copy_button(), BM_CLICK, 0, 0);
    pump();
    const std::string copied = clipboard_text();
    EXPECT_EQ(copied, trail_.copied_text("\r\n"));
    // Each line as the list shows it, then whether Dezimal decides otherwise, as it is marked.
    std::string shown = table_text();
    std::string expected_shown;
    std::size_t line_start = 0;
    for (int line = 0; line_start < copied.size(); ++line) {
        const std::size_t line_end = copied.find("\r\n", line_start);
        const std::string text = copied.substr(line_start, line_end - line_start);
        // The last tab parts the added column from those the list shows.
        const std::size_t tab = text.rfind('\t');
        const std::string last = text.substr(tab + 1);
        if (line == 0) {
            EXPECT_EQ(last, "Entscheidet anders");
        } else {
            const bool otherwise =
                trail_.row(static_cast<std::size_t>(line - 1)).dezimal_decides_otherwise;
            EXPECT_EQ(last, otherwise ? "ja" : "") << "line " << line;
        }
        // Put together again without the last column, the copy must be the list's text exactly.
        expected_shown += text.substr(0, tab) + "\r\n";
        line_start = line_end + 2;
    }
    EXPECT_EQ(shown, expected_shown);
}

TEST_F(RechenwegWindowTest, SitsBesideOrBelowTheMachineInTheWorkAreaAsAVirtualReportList) {
    EXPECT_EQ(narrow(window_text(view_->window())), "Rechenweg");
    RECT machine{};
    RECT view{};
    RECT overlap{};
    GetWindowRect(machine_->window(), &machine);
    GetWindowRect(view_->window(), &view);
    // Both places are allowed, because the room beside the machine depends on the screen the test
    // runs on.
    EXPECT_TRUE(view.left >= machine.right || view.top >= machine.bottom);
    // Windows that merely touch at an edge do not count as overlapping.
    EXPECT_FALSE(IntersectRect(&overlap, &machine, &view));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(machine_->window(), MONITOR_DEFAULTTONEAREST), &monitor);
    RECT inside{};
    // What the window shares with the work area is the whole window just when it lies inside it.
    IntersectRect(&inside, &view, &monitor.rcWork);
    EXPECT_TRUE(EqualRect(&inside, &view));
    EXPECT_EQ(view.right, monitor.rcWork.right);
    // With this flag a window outside all monitors gives null instead of the nearest one.
    EXPECT_EQ(MonitorFromWindow(view_->window(), MONITOR_DEFAULTTONULL),
              MonitorFromWindow(machine_->window(), MONITOR_DEFAULTTONULL));
    std::array<wchar_t, 64> kind{};
    GetClassNameW(list(), kind.data(), static_cast<int>(kind.size()));
    EXPECT_EQ(std::wstring(kind.data()), WC_LISTVIEWW);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(list(), GWL_STYLE));
    // The view is a number within the masked bits, not a flag of its own: report is 1 and list is
    // 3, so testing the report bit alone would accept both.
    EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    // With this style the list stores no cell texts but asks its owner for them when it needs
    // them.
    EXPECT_NE(style & LVS_OWNERDATA, 0U);
    EXPECT_EQ(narrow(window_text(view_->copy_button())), "Kopieren");
}

// Screen readers take a control's name from the label just before it.
TEST_F(RechenwegWindowTest, NamesEveryListAndFieldByTheLabelBeforeIt) {
    for (HWND control : {list(), view_->detail(), view_->legend(),
                         item(VergleichPage::vergleich_id), item(VergleichPage::konstanten_id),
                         item(FehlerkartePage::coins_id), item(FehlerkartePage::progress_id),
                         item(FehlerkartePage::table_id), item(FehlerkartePage::examples_id)}) {
        ASSERT_NE(control, nullptr);
        // The previous sibling in z-order, which for controls is also the order of Tab. A control
        // put between a label and its list would take the list's name away.
        HWND label = GetWindow(control, GW_HWNDPREV);
        std::array<wchar_t, 64> kind{};
        GetClassNameW(label, kind.data(), static_cast<int>(kind.size()));
        EXPECT_EQ(std::wstring(kind.data()), L"Static");
        EXPECT_GT(GetWindowTextLengthW(label), 0);
    }
}

// The detail's lines as its list reads to a screen reader: label, a blank, the value (a
// neighbour of zero has thousands of digits).
std::vector<std::string> detail_lines_shown(HWND detail) {
    // The buffer holds 65536 characters, as a shorter one would cut the longest values off and the
    // comparison would fail on them.
    const auto cell = [detail](int row, int column) {
        std::vector<wchar_t> text(1 << 16);
        ListView_GetItemText(detail, row, column, text.data(), static_cast<int>(text.size()));
        return narrow(text.data());
    };
    std::vector<std::string> lines;
    for (int row = 0; row < ListView_GetItemCount(detail); ++row) {
        // The same form as the expected lines in the keyboard test: label, one blank, value.
        lines.push_back(cell(row, 0) + " " + cell(row, 1));
    }
    return lines;
}

// Walks once round the window with Tab, then down the rows with the arrow key, and compares the
// detail shown for each row with the one made from the trail.
TEST_F(RechenwegWindowTest, TabGoesThroughTheControlsAndArrowsSelectRowsWithTheirDetail) {
    for (const Control button : cases[1].clicks) {
        click(button);
    }
    SetForegroundWindow(view_->window());
    SetFocus(list());
    // The expected order after the list, which has the focus at the start and comes last again to
    // close the round.
    std::vector<HWND> order{view_->detail(), view_->legend(), view_->copy_button(),
                            item(RechenwegWindow::spreadsheet_id)};
    // Counts on the ids from back to print being consecutive and in the order of Tab; a new
    // button's id has to keep to that.
    for (int id = RechenwegWindow::back_id; id <= RechenwegWindow::print_id; ++id) {
        if (IsWindowEnabled(item(id))) { // without a program to replay, no step back or on
            order.push_back(item(id));
        }
    }
    order.push_back(view_->pages());
    order.push_back(list());
    for (HWND next : order) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), next) << narrow(window_text(next));
    }
    press(VK_HOME);
    EXPECT_EQ(selected_row(), 0);
    // The selection is checked first and moved at the end of each pass, so the way without a
    // detail must press the key too before it goes on.
    for (int row = 0; row < row_count(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(selected_row(), row);
        const auto detail = trail_.detail(static_cast<std::size_t>(row));
        const std::vector<std::string> shown = detail_lines_shown(view_->detail());
        if (!detail) {
            // A row without a detail must clear the lines of the row before.
            EXPECT_TRUE(shown.empty());
            press(VK_DOWN);
            continue;
        }
        const rechenweg::Row made = trail_.row(static_cast<std::size_t>(row));
        std::vector<std::string> expected;
        for (const rechenweg::Line& line : rechenweg::detail_lines(made, *detail)) {
            std::string value;
            // A value comes in several parts, while the cell gives them as one text.
            for (const rechenweg::Part& part : line.value) {
                value += part.text;
            }
            expected.push_back(std::string(line.label) + " " + value);
        }
        EXPECT_EQ(shown, expected);
        // Stops here if there are no lines, as the first one is read next.
        ASSERT_FALSE(shown.empty());
        // The Bits apart: 1 sign, 15 exponent and 64 significand digits.
        const std::string apart = first_line_after(shown[0] + "\r\n", "Signifikand: ");
        // The sign is at 0 and a blank at 1, the exponent fills 2 to 16, the second blank is at 17
        // and the significand begins at 18: 1 + 1 + 15 + 1 + 64 = 82.
        EXPECT_EQ(apart.find(' '), 1u) << apart;
        EXPECT_EQ(apart.rfind(' '), 17u) << apart;
        EXPECT_EQ(apart.size(), 82u) << apart;
        // A value's own bits; a comparison's are those of the variable it compared, and its
        // detail shows both values and their difference.
        const std::string hex = made.fields[static_cast<std::size_t>(Column::bits)];
        // With a pattern in the Bits column its digits must be the ones taken apart here. A row
        // whose column is empty is checked against the fields of its detail.
        EXPECT_EQ(without_blanks(apart), hex.empty() ? detail->bit_fields.sign +
                                                           detail->bit_fields.exponent +
                                                           detail->bit_fields.significand
                                                     : binary_of(hex));
        if (detail->compared) {
            // The second and third line taken together: each of the three values has to stand in
            // one of them, whichever it is.
            const std::string all = shown[1] + shown[2];
            for (const std::string& value :
                 {detail->compared->left, detail->compared->right, detail->compared->difference}) {
                EXPECT_NE(all.find(value), std::string::npos) << value;
            }
        }
        press(VK_DOWN);
    }
}

// The first row whose Wert departs from Dezimal and has a bit pattern: its digits from there in
// the marking colour, the pattern's two groups each in its own.
TEST_F(RechenwegWindowTest, PaintsTheDepartingDigitsAndTheBitFieldsInTheirColours) {
    for (const Control button : cases[0].clicks) {
        click(button);
    }
    const std::vector<rechenweg::Row> rows = all_rows(trail_);
    int row = 0;
    // The bound is tested before the row is read. If no row fits, the count ends at the number of
    // rows, which the assertion below reports.
    while (static_cast<std::size_t>(row) < rows.size() &&
           (rows[static_cast<std::size_t>(row)].wert_departs_at == std::string::npos ||
            !rows[static_cast<std::size_t>(row)].value)) {
        ++row;
    }
    ASSERT_LT(static_cast<std::size_t>(row), rows.size()) << "no row departs from Dezimal";
    EXPECT_GT(pixels_of(visible_cell(row, Column::wert), departing()), 0);
    // Both colours are looked for in the same cell, so a pattern painted in one colour fails.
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
    // Gives the first comparison that agrees or disagrees as asked. If there is none, the result
    // is the number of rows, one past the last, and the assertions stop before it is used.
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
    // Makes sure it is the comparison meant here before its colour is judged.
    EXPECT_EQ(cell(otherwise, static_cast<int>(Column::rechnung)), "x ≥ 0,20 → nein");
    EXPECT_EQ(cell(otherwise, static_cast<int>(Column::dezimal)), "ja");
    EXPECT_GT(pixels_of(visible_cell(otherwise, Column::dezimal), departing()), 0);
    // The counterpart: without it, a window marking each Dezimal alike would pass.
    EXPECT_EQ(pixels_of(visible_cell(agreeing, Column::dezimal), departing()), 0);
}

} // namespace
} // namespace quibel::win32::testing
