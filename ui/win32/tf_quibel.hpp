#pragma once

#include "looks.hpp"
#include "owner_procedure.hpp"

#include <quibel/currency.hpp>
#include <quibel/front_panel.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <windows.h>

namespace quibel {
class Machine;
class MoneyTrail;
} // namespace quibel

namespace quibel::win32 {

using CreateWindowFunction = decltype(&CreateWindowExW);

// The machine's front panel as a Win32 window of standard child controls: it shows what the
// machine writes and hands the clicks to it; every decision is the machine's.
class TF_Quibel final : public FrontPanel {
public:
    static constexpr int first_control_id = 100; // the id of the table's first row; then one each

    // The window with every control, FormCreate run; not yet shown. The machine writes its
    // amounts in currency_format (the program hands in the user's regional settings). A trail
    // given hears every money operation of the machine from its start on. Where `create` fails
    // there is no window (window() is null).
    TF_Quibel(HINSTANCE, std::function<CurrencyFormat()> currency_format,
              MoneyTrail* trail = nullptr, CreateWindowFunction create = CreateWindowExW);
    ~TF_Quibel() override;
    TF_Quibel(const TF_Quibel&) = delete;
    TF_Quibel& operator=(const TF_Quibel&) = delete;

    HWND window() const { return window_; } // null once the window is closed
    HWND control(std::size_t row) const;    // the child of a row of the layout table
    UINT dpi() const { return dpi_; }
    // The trail that hears the machine's money operations from the next one on; null for none.
    void set_money_trail(MoneyTrail*);

    // The machine behind the window, for a step through its run to set where it stands.
    Machine& machine() { return *machine_; }

    // Keyboard navigation as in a dialog; false where the message is not the window's to take.
    bool take_dialog_message(MSG&) const;

    void set_text(Control, std::string_view utf8) override;
    void set_colour(Control, Colour) override;
    void set_enabled(Control, bool) override;

private:
    friend LRESULT CALLBACK owner_procedure<TF_Quibel>(HWND, UINT, WPARAM, LPARAM);
    LRESULT message(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    BOOL OnCreate(HWND, LPCREATESTRUCT);
    void OnCommand(HWND, int id, HWND control, UINT code);
    HBRUSH OnCtlColor(HWND, HDC, HWND control, int type);
    void OnSize(HWND, UINT state, int width, int height);
    void OnDpiChanged(HWND, UINT dpi, const RECT* suggested);
    void OnActivate(HWND, UINT state, HWND other, BOOL minimized);
    void OnSetFocus(HWND, HWND previous);
    void OnDestroy(HWND);
    void OnNcDestroy(HWND);

    void create_controls();
    RECT rect_of(const layout::ControlLook&) const;
    void place(std::size_t row); // moves a control to rect_of its look
    std::optional<std::size_t> row_of(HWND control) const;
    HWND machine_control(Control) const;

    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::unique_ptr<Fonts> fonts_;
    Brushes brushes_;
    std::vector<HWND> controls_; // by row of the layout table; destroyed with the window
    std::array<Colour, all_controls.size()>
        colours_{};        // the fields' backgrounds, as the machine set them
    HWND focus_ = nullptr; // the control that had the focus when the window was last active
    std::unique_ptr<Machine> machine_; // one for the whole run
};

} // namespace quibel::win32
