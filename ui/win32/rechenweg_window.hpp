#pragma once

#include "gdi.hpp"
#include "owner_procedure.hpp"
#include "tf_quibel.hpp"

#include <quibel/rechenweg.hpp>

#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

namespace quibel::win32 {

// The Rechenweg beside the machine's window: the trail as a list view of one row per money
// operation, the selected row's neighbours and distance in ulps, and "Kopieren" for the whole
// trail as text. It shows what the trail holds and never computes a value of its own.
class RechenwegWindow {
public:
    static constexpr int list_id = 1;
    static constexpr int detail_id = 2;
    static constexpr int copy_id = 3;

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

    // Keyboard navigation as in a dialog; false where the message is not the window's to take.
    bool take_dialog_message(MSG&) const;

private:
    friend LRESULT CALLBACK owner_procedure<RechenwegWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT message(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    BOOL OnCreate(HWND, LPCREATESTRUCT);
    void OnCommand(HWND, int id, HWND control, UINT code);
    LRESULT OnNotify(HWND, int id, NMHDR*);
    void OnSize(HWND, UINT state, int width, int height);
    void OnDpiChanged(HWND, UINT dpi, const RECT* suggested);
    void OnActivate(HWND, UINT state, HWND other, BOOL minimized);
    void OnNcDestroy(HWND);

    void create_controls();
    void use_fonts();     // the fonts and column widths of the window's dpi
    void show_new_rows(); // the list's count, the newest row in view
    void show_detail();   // of the selected row
    void copy_trail() const;
    LRESULT row_text(NMLVDISPINFOW&) const;

    rechenweg::Trail& trail_;
    HWND window_ = nullptr;
    HWND list_ = nullptr;
    HWND detail_ = nullptr;
    HWND copy_ = nullptr;
    HWND focus_ = nullptr;      // the control that had the focus when the window was last active
    bool rows_pending_ = false; // a rows_added_message is on its way
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    unique_font font_;
    unique_font marked_font_;
};

} // namespace quibel::win32
