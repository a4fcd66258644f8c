/*
 * Checks how a recorded trail is shown and copied: digits in groups, cells split into styled
 * parts, column widths, captions, the link and the spreadsheet's HTML. Most of the checks on cells
 * play clicks on a started machine, then walk its trail row by row and hold the parts against the
 * row's plain fields, which serve as the reference text.
 */
#include <quibel/machine.hpp>
#include <quibel/rechenweg/copies.hpp>
#include <quibel/rechenweg/presentation.hpp>
#include <quibel/testing/machine_rig.hpp>

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace quibel::rechenweg::testing {
namespace {

using quibel::testing::click_all;
using quibel::testing::RecordingPanel;

// A started machine with its trail, given the clicks.
struct TrailedRun {
    explicit TrailedRun(const std::vector<Control>& clicks) {
        // The trail is attached before FormCreate and the clicks, so that it is there for whatever
        // they record.
        machine.set_money_trail(&trail);
        machine.FormCreate();
        click_all(machine, clicks);
    }
    // Declared before machine, whose initializer takes it.
    RecordingPanel panel{RecordingPanel::Log::none};
    Machine machine{panel, CurrencyFormat::german};
    Trail trail;
};

// Joins the bare texts and leaves out gap_before, so the result can be compared with a field as it
// stands.
std::string joined(const Parts& parts) {
    std::string text;
    for (const Part& part : parts) {
        text += part.text;
    }
    return text;
}

std::string without_gaps(std::string text) {
    for (std::size_t at; (at = text.find("\u202F")) != std::string::npos;) {
        // The narrow gap is one character but three bytes in UTF-8, so its whole size is erased;
        // erasing one byte would leave broken text behind.
        text.erase(at, std::string_view("\u202F").size());
    }
    return text;
}

TEST(Presentation, GroupsDigitsInThreesFromThePoint) {
    // Groups are counted outwards from the point: seven digits before it leave a lone first one
    // (-1 234 567.5), 22 after it a lone last one. The sign joins no group, and text that is not a
    // plain number stays as it is, even with digits in it.
    const std::pair<const char*, const char*> cases[] = {
        {"1.8999999999999999997831",
         "1.899\u202F999\u202F999\u202F999\u202F999\u202F999\u202F783\u202F1"},
        {"-1234567.5", "-1\u202F234\u202F567.5"},
        {"123", "123"},
        {"0.001", "0.001"},
        {"0.0001", "0.000\u202F1"},
        {"ja", "ja"},
        {"x \u2265 0,20 \u2192 nein", "x \u2265 0,20 \u2192 nein"},
        {"", ""},
    };
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(grouped(number), expected) << number;
    }
}

TEST(Presentation, MarksBeyondColourAndReadablyOnWhiteAndOnAHighlightedRow) {
    for (const Style style : {Style::departing, Style::decides_otherwise, Style::sign,
                              Style::exponent, Style::significand}) {
        const Look look = look_of(style);
        // Stops the test here, as the colour is dereferenced below.
        ASSERT_TRUE(look.colour);
        for (const Rgb background : {white, highlight_background}) {
            EXPECT_GE(contrast(*look.colour, background), 4.5) << static_cast<int>(style);
        }
    }
    // These two marks must also show without colour, by weight or by a line.
    for (const Style marked : {Style::departing, Style::decides_otherwise}) {
        EXPECT_TRUE(look_of(marked).bold || look_of(marked).underline);
    }
    EXPECT_FALSE(look_of(Style::plain).colour);
    // Fixes the scale of contrast() itself: black on white is (1 + 0.05) / (0 + 0.05) = 21 by the
    // WCAG formula.
    EXPECT_NEAR(contrast(Rgb{0, 0, 0}, white), 21.0, 1e-9);
}

// The 1,90 € case: every cell keeps its text, and the marks sit on the digits the row marks,
// the counts that whole cents pay otherwise and their coins at the payout's start.
TEST(Presentation, CellsSplitIntoTheirMarkedPartsOfTheSameText) {
    // 1 + 0,10 + 2 + 0,10 + 2 = 5,20 € for a fare of 3,30 €. The change comes out a shade under
    // 1,90 €, so after 1 €, 0,50 € and one 0,20 € the rest just misses 0,20 €, and two 0,10 €
    // coins follow where whole cents pay a second 0,20 €.
    const TrailedRun run(
        {Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10, Control::b_2});
    const Trail& trail = run.trail;
    bool decided_otherwise = false;
    std::size_t other_counts = 0;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const Row row = trail.row(i);
        for (std::size_t c = 0; c < column_count; ++c) {
            const auto column = static_cast<Column>(c);
            const Parts parts = cell_parts(row, column);
            EXPECT_EQ(joined(parts), row.fields[c]) << i << "/" << c;
            EXPECT_EQ(without_gaps(gapped_text(parts)), row.fields[c]) << i << "/" << c;
        }
        const Parts wert = cell_parts(row, Column::wert);
        if (row.wert_departs_at != std::string::npos) {
            ASSERT_EQ(wert.back().style, Style::departing);
            // The marked digits can be spread over several parts, so they are put together first;
            // they must run from wert_departs_at to the end of the text.
            std::string marked;
            for (const Part& part : wert) {
                marked += part.style == Style::departing ? part.text : "";
            }
            EXPECT_EQ(marked, row.fields[4].substr(row.wert_departs_at));
        }
        if (row.count_differs_from_cent) {
            ++other_counts;
            // A differing count is marked whole, as a single part, and not from some digit on.
            EXPECT_EQ(wert, (Parts{{row.fields[4], Style::decides_otherwise}})) << i;
        }
        if (row.cent_coins) {
            const Line coins = detail_lines(row, *trail.detail(i)).back();
            EXPECT_EQ(coins.label, "Ganze Cent zahlen:");
            // Whole cents reach the same sum without a 0,10 € coin: 1 + 0,50 + 2 × 0,20 = 1,90.
            EXPECT_EQ(coins.value.front().text, "1 \u00D7 1 €, 1 \u00D7 0,50 €, 2 \u00D7 0,20 €");
            EXPECT_EQ(coins.value.back().style, Style::decides_otherwise);
        }
        if (highlighted(row)) {
            decided_otherwise = true;
            EXPECT_EQ(cell_parts(row, Column::dezimal).front().style, Style::decides_otherwise);
            const auto detail = trail.detail(i);
            ASSERT_TRUE(detail && detail->compared);
            const auto lines = detail_lines(row, *detail);
            EXPECT_EQ(lines.back().label, "Auf Papier:");
            EXPECT_EQ(lines.back().value.back().style, Style::decides_otherwise);
        }
    }
    // The checks of highlighted rows and differing counts sit behind conditions; without these two
    // expectations a run that has no such rows would pass unchecked.
    EXPECT_TRUE(decided_otherwise);
    EXPECT_EQ(other_counts, 5U); // two 0,10 € coins and one 0,20 €, and both stocks' debits
}

// Every cell of a run with every kind of row (a sale with change of every coin, a money
// return, a comparison that goes either way) fits its column's width, gaps counted as characters,
// and its characters besides the gaps fit those of the column's.
TEST(Presentation, EveryCellFitsItsColumn) {
    // The first sale pays out 1,90 €, b_back breaks off the 7,40 € sale after 0,20 €, and the last
    // gives 0,20 € on a fare of 1,80 €.
    const TrailedRun run({Control::b_B, Control::b_1, Control::b_10, Control::b_2, Control::b_10,
                          Control::b_2, Control::b_E, Control::b_20, Control::b_back, Control::b_A,
                          Control::b_2});
    const Trail& trail = run.trail;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const Row row = trail.row(i);
        for (std::size_t c = 0; c < column_count; ++c) {
            const auto column = static_cast<Column>(c);
            std::size_t characters = 0;
            std::size_t gaps = 0;
            for (const Part& part : cell_parts(row, column)) {
                gaps += static_cast<std::size_t>(part.gap_before);
                for (const char byte : part.text) {
                    // Counts characters, not bytes: UTF-8 continuation bytes have the form
                    // 10xxxxxx and are skipped, so the three bytes of "€" count as one.
                    characters += static_cast<std::size_t>((byte & 0xC0) != 0x80);
                }
            }
            EXPECT_LE(characters + gaps, static_cast<std::size_t>(column_width(column)))
                << header(column) << ": " << row.fields[c];
            // The stricter bound: a cell with few gaps must not fill the room its column keeps for
            // them.
            EXPECT_LE(characters,
                      static_cast<std::size_t>(column_width(column) - group_gaps(column)))
                << header(column) << ": " << row.fields[c];
        }
    }
}

TEST(Presentation, OneCaptionForEachAction) {
    std::set<std::string_view> seen;
    // Relies on anhalten being the last Action; one added after it would go unchecked.
    for (int a = 0; a <= static_cast<int>(Action::anhalten); ++a) {
        const std::string_view text = caption(static_cast<Action>(a));
        EXPECT_FALSE(text.empty()) << a;
        // insert() reports false for a caption already seen, so two actions sharing one fail here.
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
    EXPECT_EQ(caption(Action::tabelle_kopieren), "Für Tabellenkalkulation kopieren");
    EXPECT_EQ(caption(Action::unterschied), "Zum nächsten Unterschied");
    EXPECT_EQ(legend().size(), 5U);
    EXPECT_GE(column_width(Column::wert), 90);
}

} // namespace
} // namespace quibel::rechenweg::testing

namespace quibel::rechenweg::testing {
namespace {

TEST(Copies, TheLinkAndTheSpreadsheetsTable) {
    const std::vector<Control> sale{Control::b_A, Control::b_2};
    EXPECT_EQ(link_text(sale), "#b_A,b_2");
    // No clicks still give the bare "#".
    EXPECT_EQ(link_text({}), "#");
    const TrailedRun run(sale);
    const Trail& trail = run.trail;
    const std::string html = spreadsheet_html(trail);
    // A header row and one row per step, every cell a text cell, the decision last.
    const auto count = [&html](std::string_view what) {
        std::size_t n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos;
             at = html.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("<tr>"), trail.size() + 1);
    // One cell more per row than the trail has columns: the decision, which gets a column of its
    // own.
    EXPECT_EQ(count(" sdnum=\"1031;0;@\">"), (trail.size() + 1) * (column_count + 1));
    // The closing row tag in the search text ties this heading to the end of the header row.
    EXPECT_NE(html.find("<th sdnum=\"1031;0;@\">Entscheidet anders</th></tr>"), std::string::npos);
}

} // namespace
} // namespace quibel::rechenweg::testing
