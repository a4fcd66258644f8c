#pragma once

// The Rechenweg's page of the Vergleich and the Konstanten: the run's clicks in the four number
// types, and each type's nearest value of every constant, each table with its copy button.

#include "run_print.hpp"
#include "table_view.hpp"

#include <quibel/front_panel.hpp>
#include <quibel/rechenweg/vergleich.hpp>

#include <cstddef>
#include <optional>
#include <vector>
#include <windows.h>

namespace quibel::win32 {

class VergleichPage {
public:
    static constexpr int vergleich_id = 10;
    static constexpr int copy_vergleich_id = 11;
    static constexpr int konstanten_id = 12;
    static constexpr int copy_konstanten_id = 13;

    explicit VergleichPage(HWND parent); // its controls, in the order Tab visits them

    // The run's clicks so far: those after the ones already followed are replayed (after a step
    // back there are fewer, and the Vergleich goes back to them).
    void follow(const std::vector<Control>& clicks);
    void start_over(); // a new run, no click yet
    // The table follows the model only while the page is in view: every write to a list view
    // costs round trips to Wine's server, hidden or not, and a hidden one need not be current.
    void set_in_view(bool);
    VergleichRows rows() const { return vergleich_.rows(); }

    std::vector<HWND> controls() const;
    void use_fonts(HFONT, const PartFonts&, UINT dpi);
    void place(RECT area, UINT dpi);
    bool command(int id, UINT code) const; // true where it was this page's
    std::optional<LRESULT> notify(int id, const NMHDR&) const;

private:
    void show_vergleich();
    TableRows vergleich_rows() const;

    HWND parent_;
    TableView vergleich_table_;
    HWND copy_vergleich_;
    TableView konstanten_table_;
    HWND copy_konstanten_;
    rechenweg::Vergleich vergleich_;
    std::size_t clicks_followed_ = 0;
    bool in_view_ = false;
    bool table_stale_ = false;
};

} // namespace quibel::win32
