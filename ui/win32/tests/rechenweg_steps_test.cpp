// The Rechenweg's run as a whole: steps back and forward and a fresh run give the machine and
// the trail of that run replayed afresh; the link, the spreadsheet's copy and the print of a run.
#include "clipboard_text.hpp"
#include "program.hpp"
#include "rechenweg_fixture.hpp"
#include "run_copies.hpp"
#include "run_print.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/copies.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace quibel::win32::testing {
namespace {

// The clicks SetUp gives the program, so each test of the fixture begins with six clicks done.
// Tests take the first k of them as the run expected after steps back or forward, and two tests
// name texts that belong to exactly this sequence, so a change here reaches the link and the
// difference test too.
const std::vector<Control> sale_1_90{Control::b_B, Control::b_1,  Control::b_10,
                                     Control::b_2, Control::b_10, Control::b_2};

// The defaulted equality compares text and flag, so two panels can be compared as whole vectors.
struct Shown {
    std::wstring text;
    bool enabled;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Every control's text and enabled flag, as a user sees the machine.
std::vector<Shown> panel_of(const TF_Quibel& machine) {
    std::vector<Shown> panel;
    // The rows of the layout give the order, so two machines' panels match position by position.
    for (std::size_t row = 0; row < layout::control_looks().size(); ++row) {
        HWND control = machine.control(row);
        panel.push_back({window_text(control), IsWindowEnabled(control) != FALSE});
    }
    return panel;
}

// Empties this thread's message queue without waiting for more. A WM_QUIT is taken off the queue
// but not passed on, so one posted while a program closes does not stay there for the next test.
void deliver() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Runs the whole program in the test's own process with its Rechenweg open. Messages move only
// when deliver() is called, so whatever sends something to a window calls it before looking at the
// outcome.
class RechenwegSteps : public ::testing::Test {
protected:
    void SetUp() override {
        CommandLine asked;
        asked.rechenweg = true;
        asked.clicks = sale_1_90;
        program_ = std::make_unique<Program>(GetModuleHandleW(nullptr), SW_SHOWNORMAL,
                                             CurrencyFormat::german, asked, CreateWindowExW,
                                             [](const std::wstring&) {});
        deliver();
        // A fatal failure in SetUp keeps the test's body from running, which is why view() may
        // dereference the pointer unchecked.
        ASSERT_NE(program_->rechenweg(), nullptr);
    }
    void TearDown() override {
        // The windows go first and the messages left over from that are drained after, so the next
        // test starts with an empty queue.
        program_.reset();
        deliver();
    }
    // Asks the program anew at each call and keeps no reference of its own.
    RechenwegWindow& view() const { return *program_->rechenweg(); }
    HWND item(int id) const { return GetDlgItem(view().window(), id); }
    // Presses a button of the Rechenweg and lets the messages run out. The assertion refuses a
    // button a user could not press; it leaves only this function, so the calling test goes on
    // after the failure.
    void push(int id) {
        ASSERT_TRUE(IsWindowEnabled(item(id))) << id;
        SendMessageW(item(id), BM_CLICK, 0, 0);
        deliver();
    }
    // The program's machine, trail and Vergleich against a run of these clicks made afresh.
    void expect_run_of(std::span<const Control> clicks) const {
        // Declared before the machine that gets its address, so it is destroyed after it.
        rechenweg::Trail trail;
        TF_Quibel fresh(GetModuleHandleW(nullptr), CurrencyFormat::german, &trail);
        click_at_start(fresh, clicks);
        // The copied text stands for the whole trail: one differing field in one row fails it.
        EXPECT_EQ(program_->trail().copied_text("\n"), trail.copied_text("\n"));
        EXPECT_EQ(panel_of(*program_->machine()), panel_of(fresh));
        EXPECT_EQ(ListView_GetItemCount(view().list()), static_cast<int>(trail.size()));
        rechenweg::Vergleich vergleich;
        // Fed with the clicks the fresh trail recorded, so the Vergleich is made apart from the
        // program's own.
        for (const Control click : trail.clicks()) {
            vergleich.click(click);
        }
        // Without this a text left by an earlier call could pass for the new copy.
        empty_clipboard();
        SendMessageW(item(VergleichPage::copy_vergleich_id), BM_CLICK, 0, 0);
        EXPECT_EQ(clipboard_text(), vergleich.copied_text("\r\n"));
    }

    std::unique_ptr<Program> program_;
};

// Goes back from six clicks to none, forward to two, then clicks something new, and compares the
// state after each step with a fresh replay. That finds state a step back leaves behind, which a
// look at the trail's length alone would miss.
TEST_F(RechenwegSteps, BackForwardAndNeuGiveTheRunOfThatManyClicksReplayedAfresh) {
    const std::span<const Control> all(sale_1_90);
    EXPECT_FALSE(IsWindowEnabled(item(RechenwegWindow::forward_id)));
    // The test reads k before lowering it, so the body sees 5, 4, 3, 2, 1 and 0, and the unsigned
    // counter does not wrap inside the loop.
    for (std::size_t k = all.size(); k-- > 0;) {
        SCOPED_TRACE("back to " + std::to_string(k) + " clicks");
        push(RechenwegWindow::back_id);
        expect_run_of(all.first(k));
    }
    EXPECT_FALSE(IsWindowEnabled(item(RechenwegWindow::back_id)));
    // Stops at two of six on purpose for what follows: four steps forward are still open when the
    // user's own click comes and has to drop them.
    for (std::size_t k = 1; k <= 2; ++k) {
        SCOPED_TRACE("forward to " + std::to_string(k) + " clicks");
        push(RechenwegWindow::forward_id);
        expect_run_of(all.first(k));
    }
    // A click of the user's own after a step back: the steps forward are gone.
    SendMessageW(program_->machine()->control(layout::row_of(Control::b_2)), BM_CLICK, 0, 0);
    deliver();
    EXPECT_FALSE(IsWindowEnabled(item(RechenwegWindow::forward_id)));
    // The run is now the first two clicks and the user's own; one step back must take off just
    // that third one.
    push(RechenwegWindow::back_id);
    expect_run_of(all.first(2));
    push(RechenwegWindow::fresh_id);
    // An empty run has to equal a machine that was never clicked, and it leaves nothing to step
    // forward to.
    expect_run_of({});
    EXPECT_FALSE(IsWindowEnabled(item(RechenwegWindow::forward_id)));
}

// Alt+Left and Alt+Right as the keyboard gives them to the focused list.
TEST_F(RechenwegSteps, AltLeftAndAltRightStepAsTheButtonsDo) {
    const std::span<const Control> all(sale_1_90);
    SetForegroundWindow(view().window());
    SetFocus(view().list());
    // A message made by hand does not change the thread's key state, so Alt is set there as well:
    // 0x80 is the bit for a key held down. It is cleared again before deliver(), or later input
    // would be read as if Alt were still held.
    const auto press_alt = [this](WPARAM key) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_MENU] = 0x80;
        SetKeyboardState(keys);
        // The shift binds before the bar: a repeat count of 1, and bit 29, which says that Alt is
        // down.
        MSG message{view().list(), WM_SYSKEYDOWN, key, 1 | 1 << 29, 0, {}};
        // True means the window used the message itself; it is not dispatched here in either case.
        EXPECT_TRUE(view().take_dialog_message(message));
        keys[VK_MENU] = 0;
        SetKeyboardState(keys);
        deliver();
    };
    press_alt(VK_LEFT);
    expect_run_of(all.first(all.size() - 1));
    press_alt(VK_RIGHT);
    expect_run_of(all);
}

// The first difference of the 1,90 € case is its payout (1 € + 0,50 € + 0,20 € + 2 × 0,10 €
// against the whole cents' 1 € + 0,50 € + 2 × 0,20 €, which its detail names), the next the
// comparison x ≥ 0,20 whose Dezimal says ja; after the last the first again.
TEST_F(RechenwegSteps, ZumNaechstenUnterschiedGoesToThePayoutThenToTheComparison) {
    // The search starts before the first row and gives -1 when nothing is selected.
    const auto selected = [this] { return ListView_GetNextItem(view().list(), -1, LVNI_SELECTED); };
    // A list row's number is also its index in the trail, so the selected row can be looked up
    // there directly.
    const auto field = [this](int row, rechenweg::Column column) {
        return program_->trail()
            .row(static_cast<std::size_t>(row))
            .fields[static_cast<std::size_t>(column)];
    };
    push(RechenwegWindow::difference_id);
    const int payout = selected();
    EXPECT_EQ(field(payout, rechenweg::Column::rechnung), "−rest");
    // The payout in whole cents is expected as the detail's last line; a line added after it would
    // have to change this index.
    const int last_line = ListView_GetItemCount(view().detail()) - 1;
    EXPECT_EQ(list_cell(view().detail(), last_line, 0), "Ganze Cent zahlen:");
    // Only the beginning is fixed, so the cell may go on after the coins.
    EXPECT_TRUE(
        list_cell(view().detail(), last_line, 1).starts_with("1 × 1 €, 1 × 0,50 €, 2 × 0,20 €"));
    push(RechenwegWindow::difference_id);
    const int comparison = selected();
    // The second push has to search on from the selected row, not from the top again.
    EXPECT_GT(comparison, payout);
    EXPECT_EQ(field(comparison, rechenweg::Column::rechnung), "x ≥ 0,20 → nein");
    EXPECT_TRUE(
        rechenweg::highlighted(program_->trail().row(static_cast<std::size_t>(comparison))));
    push(RechenwegWindow::difference_id);
    // Coming back after two stops also shows that this run has just these two differences.
    EXPECT_EQ(selected(), payout);
}

TEST_F(RechenwegSteps, LinkKopierenPutsTheClicksAsThePagesAddressPart) {
    // No clicks still give the bare "#"; otherwise the controls' names follow it, parted by commas
    // and without blanks.
    const struct {
        std::vector<Control> clicks;
        const char* link;
    } cases[] = {
        {{}, "#"},
        {{Control::b_A, Control::b_2}, "#b_A,b_2"},
        {sale_1_90, "#b_B,b_1,b_10,b_2,b_10,b_2"},
    };
    // The text is checked by itself first, so a failure below points to the button or the
    // clipboard.
    for (const auto& c : cases) {
        EXPECT_EQ(rechenweg::link_text(c.clicks), c.link);
    }
    empty_clipboard();
    push(RechenwegWindow::link_id);
    EXPECT_EQ(clipboard_text(), "#b_B,b_1,b_10,b_2,b_10,b_2");
}

// Every cell a text cell with the trail's field as it is copied; the header's offsets mark the
// document and the table.
TEST_F(RechenwegSteps, TheSpreadsheetCopyHoldsEveryFieldAsATextCell) {
    empty_clipboard();
    push(RechenwegWindow::spreadsheet_id);
    const rechenweg::Trail& trail = program_->trail();
    // One push puts two formats on the clipboard, the plain text checked here and the HTML read
    // next.
    EXPECT_EQ(clipboard_text(), trail.copied_text("\r\n"));
    const std::string copied = clipboard_html();
    // Reads one of the header's ten-digit offsets. A name that is not there gives npos, at which
    // substr throws and so fails the test.
    const auto offset = [&copied](const std::string& name) {
        const std::smatch found = [&] {
            std::smatch m;
            std::regex_search(copied, m, std::regex(name + ":([0-9]{10})\r\n"));
            return m;
        }();
        return found.empty() ? std::string::npos : std::stoul(found[1].str());
    };
    ASSERT_TRUE(copied.starts_with("Version:0.9\r\n"));
    // The offsets count bytes from the start of the header, so the end of the document is the size
    // of the whole text.
    ASSERT_EQ(offset("EndHTML"), copied.size());
    EXPECT_EQ(copied.substr(offset("StartHTML"), 6), "<html>");
    const std::size_t fragment = offset("StartFragment");
    // StartFragment points just behind its marker, which is 20 characters long, and EndFragment
    // just before its own of 18.
    EXPECT_EQ(copied.substr(fragment - 20, 20), "<!--StartFragment-->");
    EXPECT_EQ(copied.substr(offset("EndFragment"), 18), "<!--EndFragment-->");
    // The @ is the number format for text; it keeps a spreadsheet from turning fields such as 0,20
    // into numbers.
    EXPECT_NE(copied.find("td,th{mso-number-format:\"\\@\"}"), std::string::npos);
    const std::string table = copied.substr(fragment, offset("EndFragment") - fragment);
    std::vector<std::string> cells;
    // The first group takes the attributes with their leading blank, the second the text. Stopping
    // at the next < works because a < within a field is escaped.
    const std::regex cell("<t[dh]( [^>]*)?>([^<]*)</t[dh]>");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), cell);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str(), " sdnum=\"1031;0;@\"");
        std::string text = (*it)[2].str();
        // The ampersand comes last: &amp;lt; stands for the text &lt;, and decoding &amp; first
        // would turn it into <.
        for (const auto& [escaped, plain] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
                                             std::pair{"&quot;", "\""}, std::pair{"&amp;", "&"}}) {
            // The search goes on one character after the replacement, so an ampersand just made is
            // not taken for the start of another escape.
            for (std::size_t at = text.find(escaped); at != std::string::npos;
                 at = text.find(escaped, at + 1)) {
                text.replace(at, std::string_view(escaped).size(), plain);
            }
        }
        cells.push_back(text);
    }
    // The expected cells in reading order: the headers, the added column's title, then row after
    // row. As one flat list, a missing or doubled cell shifts the rest and fails the comparison.
    std::vector<std::string> fields;
    for (std::size_t c = 0; c < rechenweg::column_count; ++c) {
        fields.emplace_back(rechenweg::header(static_cast<rechenweg::Column>(c)));
    }
    fields.emplace_back("Entscheidet anders");
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const rechenweg::Row row = trail.row(i);
        for (const std::string& f : row.fields) {
            fields.push_back(f);
        }
        fields.emplace_back(row.dezimal_decides_otherwise ? "ja" : "");
    }
    EXPECT_EQ(cells, fields);
}

// A DC from CreateCompatibleDC is given back with DeleteDC, not with ReleaseDC.
struct DeleteDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

// A4 landscape at 150 and 300 dpi, a short and a long run: every row on exactly one page, in
// order, each page's lines inside it, the Vergleich on the last; a page painted leaves ink.
TEST(RunPrint, PlacesEveryRowAndTheVergleichOnA4Landscape) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const int clicks : {6, 300}) {
        rechenweg::Trail trail;
        TF_Quibel machine(instance, CurrencyFormat::german, &trail);
        std::vector<Control> run;
        for (int i = 0; i < clicks; ++i) {
            // Repeats the sale from its start, so 300 clicks are fifty sales and 6 are one.
            run.push_back(sale_1_90[static_cast<std::size_t>(i) % sale_1_90.size()]);
        }
        click_at_start(machine, run);
        rechenweg::Vergleich vergleich;
        for (const Control c : trail.clicks()) {
            vergleich.click(c);
        }
        for (const int dpi : {150, 300}) {
            SCOPED_TRACE(std::to_string(clicks) + " clicks at " + std::to_string(dpi) + " dpi");
            // A4 is 297 × 210 mm, less 1 cm at each edge 277 × 190. Millimetres times dpi / 25.4
            // give pixels, here in whole numbers: at 150 dpi 277 × 1500 / 254 makes 1636 and 190 ×
            // 1500 / 254 makes 1122.
            const SIZE page{MulDiv(277, dpi * 10, 254), MulDiv(190, dpi * 10, 254)}; // 1 cm off
            const std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc> dc(
                CreateCompatibleDC(nullptr));
            // A new memory DC holds a single monochrome pixel, so nothing could be read back
            // without a bitmap of the page's size. Declared after the DC and before held, it is
            // destroyed after held and before the DC.
            const unique_gdi<HBITMAP> bitmap(CreateBitmap(page.cx, page.cy, 1, 32, nullptr));
            const Selected held(dc.get(), bitmap.get());
            const PrintedRun printed(dc.get(), page, dpi, trail, vergleich.rows());
            // The first row not yet placed. A page must begin there and its end is one past its
            // last row, so reaching the trail's size means no row is left out or printed twice.
            std::size_t next = 0;
            for (std::size_t p = 0; p < printed.page_count(); ++p) {
                EXPECT_EQ(printed.rows_on(p).first, next) << "page " << p;
                next = printed.rows_on(p).end;
                EXPECT_LE(printed.bottom_of(p), page.cy) << "page " << p;
                EXPECT_EQ(printed.vergleich_on(p), p + 1 == printed.page_count());
            }
            EXPECT_EQ(next, trail.size());
            EXPECT_LE(printed.right_end(), page.cx);
            RECT all{0, 0, page.cx, page.cy};
            // A new bitmap's content is not defined; on white, a pixel of another colour must come
            // from paint().
            FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            printed.paint(dc.get(), 0);
            int ink = 0;
            // Looks down one column at a quarter of the width, at each third pixel; one hit is
            // enough.
            for (int y = 0; y < page.cy; y += 3) {
                ink += GetPixel(dc.get(), page.cx / 4, y) != RGB(255, 255, 255) ? 1 : 0;
            }
            EXPECT_GT(ink, 0);
        }
    }
}

} // namespace
} // namespace quibel::win32::testing
