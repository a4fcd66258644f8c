#pragma once

// The Rechenweg's page of the Fehlerkarte: every sale of up to N coins counted in steps on a
// timer, so that the window answers while it counts, with its progress and a way to stop; then
// the table and each type's first sales that pay other coins, each to be opened as a new run.

#include "table_view.hpp"

#include <quibel/rechenweg/fehlerkarte.hpp>

#include <functional>
#include <optional>
#include <vector>
#include <windows.h>

namespace quibel::win32 {

class FehlerkartePage {
public:
    static constexpr int coins_id = 20;
    static constexpr int search_id = 21;
    static constexpr int stop_id = 22;
    static constexpr int progress_id = 23;
    static constexpr int table_id = 24;
    static constexpr int copy_id = 25;
    static constexpr int examples_id = 26;
    static constexpr int open_id = 27;
    static constexpr UINT_PTR timer_id = 1; // of the parent window

    explicit FehlerkartePage(HWND parent); // its controls, in the order Tab visits them
    ~FehlerkartePage();
    FehlerkartePage(const FehlerkartePage&) = delete;
    FehlerkartePage& operator=(const FehlerkartePage&) = delete;

    // Where an example is opened: without one, none can be.
    void on_open(std::function<void(const rechenweg::Sale&)>);

    void search(); // afresh, for the number of coins asked for
    void stop();
    void tick(); // the timer's: some steps of the counting
    bool counting() const { return counting_; }

    std::vector<HWND> controls() const;
    void use_fonts(HFONT, const PartFonts&, UINT dpi);
    void place(RECT area, UINT dpi);
    bool command(int id, UINT code); // true where it was this page's
    std::optional<LRESULT> notify(int id, const NMHDR&);

private:
    void show_result();
    void show_counting(bool);
    void open_selected() const;
    void enable_open() const;

    HWND parent_;
    HWND coins_label_;
    HWND coins_;
    HWND coins_up_down_;
    HWND search_;
    HWND stop_;
    HWND progress_label_;
    HWND progress_;
    HWND status_;
    TableView table_;
    HWND copy_;
    TableView examples_;
    HWND open_;
    std::optional<rechenweg::Fehlerkarte> fehlerkarte_; // complete when not counting
    bool counting_ = false;
    std::vector<rechenweg::Sale> listed_; // the examples in the list's order
    std::function<void(const rechenweg::Sale&)> open_sale_;
};

} // namespace quibel::win32
