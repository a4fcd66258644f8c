// The Rechenweg's pages of the Vergleich, the Konstanten and the Fehlerkarte in process: what
// their list views show against the models, the marking, the copy buttons, the counting in steps
// and its stop.
#include "clipboard_text.hpp"
#include "rechenweg_fixture.hpp"

#include <quibel/rechenweg/fehlerkarte.hpp>
#include <quibel/rechenweg/konstanten.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quibel::win32::testing {
namespace {

using rechenweg::Fehlerkarte;
using rechenweg::VergleichColumn;
using Page = RechenwegWindow::Page;

class RechenwegPages : public RechenwegWindowTest {
protected:
    void clicks(const std::vector<Control>& buttons) {
        for (const Control button : buttons) {
            click(button);
        }
    }

    // Delivers messages, the timer's among them, until the condition holds or a minute passed.
    bool pump_until(const std::function<bool()>& condition) {
        const ULONGLONG end = GetTickCount64() + 60'000;
        // The condition is tested before the first message is delivered, so one that already holds
        // returns at once. The short sleep lets time pass for the timer without keeping the
        // processor busy.
        while (!condition() && GetTickCount64() < end) {
            pump();
            Sleep(1);
        }
        // Asked once more, so that a condition met by the last round of messages still counts
        // after the time is up.
        return condition();
    }

    // "Suchen" clicked, no timer's tick delivered yet.
    void search(const wchar_t* coins) {
        SetWindowTextW(item(FehlerkartePage::coins_id), coins);
        // Sent, not posted: the button's handler has run when this returns. Without a pump() here
        // the caller can still look at the state between the click and the first step of counting.
        SendMessageW(item(FehlerkartePage::search_id), BM_CLICK, 0, 0);
    }
    // The page's own controls tell whether it is counting: "Abbrechen" can be clicked only during
    // a search.
    bool searching() const { return IsWindowEnabled(item(FehlerkartePage::stop_id)) != FALSE; }
    LRESULT progress() const {
        return SendMessageW(item(FehlerkartePage::progress_id), PBM_GETPOS, 0, 0);
    }
};

// A model's Fehlerkarte counted to its end.
Fehlerkarte counted(int coins) {
    // Runs the steps in one go, without window or timer, to give the result that the page must
    // reach with its steps spread over timer ticks.
    Fehlerkarte fehlerkarte(coins);
    while (!fehlerkarte.done()) {
        fehlerkarte.step();
    }
    return fehlerkarte;
}

// A fresh model fed with the same clicks as the window, so the expected rows do not come from the
// page under test.
rechenweg::Vergleich vergleich_of(const std::vector<Control>& clicks) {
    rechenweg::Vergleich vergleich;
    for (const Control button : clicks) {
        vergleich.click(button);
    }
    return vergleich;
}

struct Case {
    const char* name;
    std::vector<Control> clicks;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// The 1,90 € case, which 80 bit gets wrong, and zone A paid with 2 €, which 64 bit gets wrong.
const Case sales[] = {
    {"change_1_90",
     {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2}},
    {"zone_a_paid_with_2", {Control::b_A, Control::b_2}},
};

class VergleichAfterClicks : public RechenwegPages, public ::testing::WithParamInterface<Case> {};

INSTANTIATE_TEST_SUITE_P(Sales, VergleichAfterClicks, ::testing::ValuesIn(sales));

// Half the clicks before the page is shown, which it then catches up with, half while it is.
TEST_P(VergleichAfterClicks, ShowsTheModelsRowsWithEveryNeinInWieCentMarked) {
    const std::vector<Control>& all = GetParam().clicks;
    // Of six clicks three come before the page is shown, of two clicks one, so both ways of
    // filling the table are used in each case.
    const auto half = all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2);
    clicks({all.begin(), half});
    view_->show_page(Page::vergleich);
    clicks({half, all.end()});
    HWND vergleich = item(VergleichPage::vergleich_id);
    ASSERT_TRUE(IsWindowVisible(vergleich));
    std::vector<std::string> headers;
    for (std::size_t column = 0; column < rechenweg::vergleich_column_count; ++column) {
        headers.emplace_back(rechenweg::header(static_cast<VergleichColumn>(column)));
    }
    EXPECT_EQ(list_headers(vergleich), headers);
    const auto rows = vergleich_of(GetParam().clicks).rows();
    // An assertion that ends the test, because the loop below reads the list by the model's row
    // numbers.
    ASSERT_EQ(ListView_GetItemCount(vergleich), static_cast<int>(rows.size()));
    bool any_marked = false;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (std::size_t column = 0; column < headers.size(); ++column) {
            EXPECT_EQ(list_cell(vergleich, static_cast<int>(row), static_cast<int>(column)),
                      rows[row].fields[column])
                << headers[column];
        }
        // The marking is looked for in the pixels of the screen, so the cell must first be
        // scrolled into view and painted; visible_cell does both and returns screen coordinates.
        const RECT wie_cent = visible_cell(vergleich, static_cast<int>(row),
                                           static_cast<int>(VergleichColumn::wie_cent));
        // Checked in both directions: a marked row without other coins fails just as an unmarked
        // one with them does.
        EXPECT_EQ(pixels_of(wie_cent, departing()) > 0, rows[row].pays_other_coins);
        any_marked = any_marked || rows[row].pays_other_coins;
    }
    // Without a single marked row the comparisons above would also pass for a page that never
    // marks.
    EXPECT_TRUE(any_marked) << "no type pays other coins here";
}

struct CopyCase {
    const char* name;
    Page page;
    int list_id;
    int button_id;
    // A function rather than a finished text, so the model is worked out when the test runs, not
    // while the table of cases is built at program start.
    std::function<std::string()> model_text;
    friend void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<Control> zone_a_paid_with_2{Control::b_A, Control::b_2};
// Kept small because the counting runs to its end in the tests that use it, once in the window and
// once in the model.
constexpr int few_coins = 3;

const CopyCase copies[] = {
    {"vergleich", Page::vergleich, VergleichPage::vergleich_id, VergleichPage::copy_vergleich_id,
     [] { return vergleich_of(zone_a_paid_with_2).copied_text("\r\n"); }},
    {"konstanten", Page::vergleich, VergleichPage::konstanten_id, VergleichPage::copy_konstanten_id,
     [] { return rechenweg::konstanten_copied_text("\r\n"); }},
    {"fehlerkarte", Page::fehlerkarte, FehlerkartePage::table_id, FehlerkartePage::copy_id,
     [] { return counted(few_coins).copied_text("\r\n"); }},
};

class CopyButton : public RechenwegPages, public ::testing::WithParamInterface<CopyCase> {};

INSTANTIATE_TEST_SUITE_P(Tables, CopyButton, ::testing::ValuesIn(copies));

// What the list shows, header and cells, is what the button copies, with CRLF.
TEST_P(CopyButton, PutsTheTableAsShownAndAsTheModelWritesItOnTheClipboard) {
    // The clicks and the search are done for every case, so each table has its contents whichever
    // one is copied. They must match what the model texts above are made from.
    clicks(zone_a_paid_with_2);
    search(std::to_wstring(few_coins).c_str());
    // The Fehlerkarte's copy button stays disabled until the counting is done, so clicking it
    // earlier would copy nothing.
    ASSERT_TRUE(pump_until([this] { return !searching(); }));
    view_->show_page(GetParam().page);
    // Text left by an earlier case can then not pass for this one's.
    empty_clipboard();
    push(GetParam().button_id);
    EXPECT_EQ(clipboard_text(), GetParam().model_text());
    EXPECT_EQ(clipboard_text(), list_text(item(GetParam().list_id)));
}

TEST_F(RechenwegPages, SuchenCountsInStepsThenShowsTheTableAndEachTypesExamples) {
    view_->show_page(Page::fehlerkarte);
    EXPECT_EQ(narrow(window_text(item(FehlerkartePage::coins_id))),
              std::to_string(Fehlerkarte::usual_coins));
    EXPECT_FALSE(IsWindowEnabled(item(FehlerkartePage::copy_id)));
    search(std::to_wstring(few_coins).c_str());
    // No message has been delivered since the click, so a search that is over by now must have
    // counted inside the click's handler.
    EXPECT_TRUE(searching()) << "counted all at once, without the window answering";
    EXPECT_FALSE(IsWindowEnabled(item(FehlerkartePage::search_id)));
    ASSERT_TRUE(pump_until([this] { return !searching(); }));
    // The bar's position is counted in steps of the model, so a finished search stands at exactly
    // step_count.
    EXPECT_EQ(progress(), static_cast<LRESULT>(Fehlerkarte::step_count));
    EXPECT_TRUE(IsWindowEnabled(item(FehlerkartePage::copy_id)));

    const Fehlerkarte model = counted(few_coins);
    HWND table = item(FehlerkartePage::table_id);
    ASSERT_EQ(ListView_GetItemCount(table), static_cast<int>(Fehlerkarte::row_count));
    for (std::size_t row = 0; row < Fehlerkarte::row_count; ++row) {
        const auto fields = model.fields(row);
        for (std::size_t column = 0; column < fields.size(); ++column) {
            EXPECT_EQ(list_cell(table, static_cast<int>(row), static_cast<int>(column)),
                      fields[column])
                << "row " << row << ", column " << column;
        }
    }
    // Both sides become one flat list of type and clicks, in the order 80, 64, 32 Bit. Comparing
    // them whole also catches a missing, extra or misplaced example.
    std::vector<std::string> expected;
    std::vector<std::string> shown;
    const std::vector<std::string> types{"80 Bit", "64 Bit", "32 Bit"};
    for (std::size_t type = 0; type < types.size(); ++type) {
        for (const rechenweg::Sale& sale : model.examples()[type]) {
            expected.push_back(types[type] + " " + rechenweg::clicks_text(sale));
        }
    }
    HWND examples = item(FehlerkartePage::examples_id);
    for (int row = 0; row < ListView_GetItemCount(examples); ++row) {
        shown.push_back(list_cell(examples, row, 0) + " " + list_cell(examples, row, 1));
    }
    EXPECT_EQ(shown, expected);
    // Two empty lists would be equal too.
    EXPECT_FALSE(expected.empty());
}

// Whatever is typed is brought into 1 to 10 coins; "Abbrechen" ends the counting where it is.
TEST_F(RechenwegPages, AbbrechenStopsTheCountingAndLeavesTheTableEmpty) {
    const struct {
        const wchar_t* typed;
        const char* counted;
    } inputs[] = {{L"10", "10"}, {L"12", "10"}, {L"", "8"}, {L"0", "1"}};
    // The cases run in one window, one after another, so each also shows that a new search can
    // start after a stopped one.
    view_->show_page(Page::fehlerkarte);
    for (const auto& input : inputs) {
        SCOPED_TRACE(narrow(input.typed));
        search(input.typed);
        // The field is rewritten with the number really used: 12 is cut to 10 and 0 raised to 1,
        // while an empty field gives 8 and is not read as 0.
        EXPECT_EQ(narrow(window_text(item(FehlerkartePage::coins_id))), input.counted);
        ASSERT_TRUE(searching());
        push(FehlerkartePage::stop_id);
        EXPECT_FALSE(searching());
        EXPECT_TRUE(IsWindowEnabled(item(FehlerkartePage::search_id)));
        EXPECT_FALSE(IsWindowEnabled(item(FehlerkartePage::copy_id)));
        // Taken after push() has delivered the waiting messages; from here on the position must
        // stand still.
        const LRESULT stopped_at = progress();
        Sleep(50);
        pump(); // a timer still running would count on here
        EXPECT_EQ(progress(), stopped_at);
        EXPECT_EQ(list_cell(item(FehlerkartePage::table_id), 0, 1), "");
        EXPECT_EQ(ListView_GetItemCount(item(FehlerkartePage::examples_id)), 0);
    }
}

// Each page shows only its own controls, so that Tab and a screen reader meet only those.
TEST_F(RechenwegPages, ShowsOnlyTheChosenPagesControls) {
    const struct {
        Page page;
        std::vector<int> shown;
    } pages[] = {
        {Page::rechenschritte, {RechenwegWindow::list_id, RechenwegWindow::copy_id}},
        {Page::vergleich, {VergleichPage::vergleich_id, VergleichPage::konstanten_id}},
        {Page::fehlerkarte, {FehlerkartePage::search_id, FehlerkartePage::examples_id}},
    };
    for (const auto& page : pages) {
        view_->show_page(page.page);
        for (const auto& other : pages) {
            for (const int id : other.shown) {
                // The addresses tell whether both loops are at the same entry, so the chosen
                // page's controls must be visible and those of the two others hidden.
                EXPECT_EQ(IsWindowVisible(item(id)) != FALSE, &other == &page) << "control " << id;
            }
        }
    }
}

// A table's list asks for its rows' texts; typing the start of a first cell goes to that row, from
// the selected one on and round again.
TEST_F(RechenwegPages, TypingTheStartOfAFirstCellSelectsItsRow) {
    view_->show_page(Page::vergleich);
    HWND konstanten = item(VergleichPage::konstanten_id);
    SetFocus(konstanten);
    const auto typed = [&](wchar_t key) {
        // Sent straight to the list, so the key does not pass through the window's dialog keys.
        SendMessageW(konstanten, WM_CHAR, key, 1);
        Sleep(500); // after a pause a key starts a new search
        const int row = ListView_GetNextItem(konstanten, -1, LVNI_SELECTED);
        return row < 0 ? std::string("none") : list_cell(konstanten, row, 0);
    };
    // The row 7,40 lies before 1,00 and after 1,80. The first 1 therefore finds 1,00 further down,
    // the second passes the end and comes to 1,80 from the top, and the 9 leaves that selection as
    // it is.
    EXPECT_EQ(typed(L'7'), "7,40");
    EXPECT_EQ(typed(L'1'), "1,00") << "the next from the selected row on";
    EXPECT_EQ(typed(L'1'), "1,80") << "round again";
    EXPECT_EQ(typed(L'9'), "1,80") << "no row starts so";
}

} // namespace
} // namespace quibel::win32::testing
