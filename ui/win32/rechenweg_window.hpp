#pragma once

#include "fehlerkarte_page.hpp"
#include "gdi.hpp"
#include "owner_procedure.hpp"
#include "tf_quibel.hpp"
#include "vergleich_page.hpp"

#include <quibel/rechenweg.hpp>

#include <functional>
#include <memory>
#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32 {

// The Rechenweg beside the machine's window, on three pages: the trail as a list view of one row
// per money operation with the selected row's neighbours and distance in ulps; the Vergleich of
// the run's clicks in four number types with the Konstanten; the Fehlerkarte. Each table has its
// button that copies it as text. It shows what the models hold and never computes a value of
// its own.
class RechenwegWindow {
public:
    static constexpr int list_id = 1;
    static constexpr int detail_id = 2;
    static constexpr int copy_id = 3;
    static constexpr int pages_id = 4;

    enum class Page { rechenschritte, vergleich, fehlerkarte };

    // Right of `machine`, on its monitor, with the rows the trail holds so far; not yet shown.
    // Where `create` fails there is no window (window() is null).
    RechenwegWindow(HINSTANCE, rechenweg::Trail&, HWND machine,
                    CreateWindowFunction create = CreateWindowExW);
    ~RechenwegWindow();
    RechenwegWindow(const RechenwegWindow&) = delete;
    RechenwegWindow& operator=(const RechenwegWindow&) = delete;

    HWND window() const { return window_; } // null once the window is closed
    HWND list() const { return list_; }
    HWND detail() const { return detail_; }
    HWND copy_button() const { return copy_; }
    HWND pages() const { return pages_; }

    // A new run: its trail from its first row, the Vergleich of its clicks from the first.
    void show_run(rechenweg::Trail&);
    void show_page(Page);
    // Where an example of the Fehlerkarte is opened (as a new run); without it none can be.
    void on_open_sale(std::function<void(const rechenweg::Sale&)>);

    // Keyboard navigation as in a dialog, Ctrl+Tab from page to page; false where the message is
    // not the window's to take.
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
    void OnNcDestroy(HWND);

    void create_controls();
    void use_fonts();     // the fonts and column widths of the window's dpi
    void show_new_rows(); // the list's count, the newest row in view, the Vergleich's clicks
    void show_detail();   // of the selected row
    void show_chosen_page();
    void listen();
    LRESULT row_text(NMLVDISPINFOW&) const;

    rechenweg::Trail* trail_;
    HWND window_ = nullptr;
    HWND pages_ = nullptr;
    HWND list_label_ = nullptr;
    HWND list_ = nullptr;
    HWND detail_label_ = nullptr;
    HWND detail_ = nullptr;
    HWND copy_ = nullptr;
    std::unique_ptr<VergleichPage> vergleich_;
    std::unique_ptr<FehlerkartePage> fehlerkarte_;
    HWND focus_ = nullptr;      // the control that had the focus when the window was last active
    bool rows_pending_ = false; // a rows_added_message is on its way
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    unique_font font_;
    unique_font marked_font_;
};

} // namespace quibel::win32
