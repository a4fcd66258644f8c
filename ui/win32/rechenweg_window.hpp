#pragma once

#include "cell_painting.hpp"
#include "click_history.hpp"
#include "fehlerkarte_page.hpp"
#include "gdi.hpp"
#include "owner_procedure.hpp"
#include "table_view.hpp"
#include "tf_quibel.hpp"
#include "vergleich_page.hpp"

#include <quibel/rechenweg.hpp>
#include <quibel/rechenweg/presentation.hpp>

#include <functional>
#include <memory>
#include <span>
#include <vector>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32 {

// The Rechenweg beside or below the machine's window, sized from the work area: on top the steps
// through the run (back, forward, the next difference, a fresh run), its link and its print;
// then three pages: the trail as a list view of one row per money operation in the digits' face,
// with the selected row's detail and the legend; the Vergleich of the run's clicks in four number
// types with the Konstanten; the Fehlerkarte. Each table has its button that copies it as text.
// It shows what the models hold, in the presentation model's parts and looks, and never computes
// a value of its own.
class RechenwegWindow {
public:
    static constexpr int list_id = 1;
    static constexpr int detail_id = 2;
    static constexpr int copy_id = 3;
    static constexpr int pages_id = 4;
    static constexpr int legend_id = 5;
    static constexpr int spreadsheet_id = 6;
    static constexpr int back_id = 30;
    static constexpr int forward_id = 31;
    static constexpr int difference_id = 32;
    static constexpr int fresh_id = 33;
    static constexpr int link_id = 34;
    static constexpr int print_id = 35;
    static constexpr int larger_id = 36;
    static constexpr int smaller_id = 37;
    static constexpr int usual_size_id = 38;

    enum class Page { rechenschritte, vergleich, fehlerkarte };

    // Beside `machine` where its monitor's work area has room for the trail's columns up to
    // Abweichung, else below it across the work area (the machine moved to its top left); with
    // the rows the trail holds so far; not yet shown. Where `create` fails there is no window
    // (window() is null).
    RechenwegWindow(HINSTANCE, rechenweg::Trail&, HWND machine,
                    CreateWindowFunction create = CreateWindowExW);
    ~RechenwegWindow();
    RechenwegWindow(const RechenwegWindow&) = delete;
    RechenwegWindow& operator=(const RechenwegWindow&) = delete;

    HWND window() const { return window_; } // null once the window is closed
    HWND list() const { return list_; }
    HWND detail() const { return detail_ ? detail_->list() : nullptr; }
    HWND legend() const { return legend_ ? legend_->list() : nullptr; }
    HWND copy_button() const { return copy_; }
    HWND pages() const { return pages_; }
    int zoom_step() const { return zoom_; }

    // A new run: its trail from its first row, the Vergleich of its clicks from the first.
    void show_run(rechenweg::Trail&);
    void show_page(Page);
    // Where an example of the Fehlerkarte is opened (as a new run); without it none can be.
    void on_open_sale(std::function<void(const rechenweg::Sale&)>);
    // Where a step back or forward or a fresh run is made: the run shown as one that took these
    // clicks; without it the steps are disabled.
    void on_replay(std::function<void(std::span<const Control>)>);

    // The actions, as their buttons, menu entries and keys give them.
    void command(int id);
    // Keyboard navigation as in a dialog, Ctrl+Tab from page to page, the actions' keys; false
    // where the message is not the window's to take.
    bool take_dialog_message(MSG&);

private:
    friend LRESULT CALLBACK owner_procedure<RechenwegWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT message(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    BOOL OnCreate(HWND, LPCREATESTRUCT);
    void OnCommand(HWND, int id, HWND control, UINT code);
    LRESULT OnNotify(HWND, int id, NMHDR*);
    void OnSize(HWND, UINT state, int width, int height);
    void OnDpiChanged(HWND, UINT dpi, const RECT* suggested);
    void OnActivate(HWND, UINT state, HWND other, BOOL minimized);
    void OnTimer(HWND, UINT id);
    void OnGetMinMaxInfo(HWND, LPMINMAXINFO);
    void OnNcDestroy(HWND);

    void create_controls();
    void use_fonts();          // the faces and column widths of the window's dpi and zoom
    void fit_digits(int room); // the digits' face so that the columns up to Abweichung fit
    void show_new_rows();      // the Vergleich's clicks, the list's rows
    void follow_in_list();
    void drop_rows(std::size_t kept);
    void next_difference();
    void show_detail();      // of the selected row
    void show_steps() const; // which steps can be made
    void show_chosen_page();
    void listen();
    void zoom(int step);
    LRESULT row_text(NMLVDISPINFOW&) const;

    rechenweg::Trail* trail_;
    HWND window_ = nullptr;
    HWND pages_ = nullptr;
    std::vector<HWND> step_buttons_; // in the order of their ids, from back_id
    HWND list_label_ = nullptr;
    HWND list_ = nullptr;
    std::unique_ptr<TableView> detail_;
    std::unique_ptr<TableView> legend_;
    HWND copy_ = nullptr;
    HWND spreadsheet_ = nullptr;
    std::unique_ptr<VergleichPage> vergleich_;
    std::unique_ptr<FehlerkartePage> fehlerkarte_;
    HWND focus_ = nullptr;      // the control that had the focus when the window was last active
    bool rows_pending_ = false; // a rows_added_message is on its way
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    int zoom_ = 0;          // steps larger (or smaller) than the usual text size
    int digits_height_ = 0; // the digits' face at the usual size, as fitted
    int fitted_room_ = -1;  // the list's width it was fitted for
    unique_font font_;
    PartFonts text_fonts_;
    PartFonts digits_;
    ClickHistory history_;
    std::function<void(std::span<const Control>)> replay_;
};

} // namespace quibel::win32
