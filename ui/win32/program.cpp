#include "program.hpp"

#include "text.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>

#include <memory>
#include <utility>

namespace quibel::win32 {
namespace {

std::wstring error_text(DWORD error) {
    return L" (Fehler " + std::to_wstring(error) + L").";
}

} // namespace

void tell_in_message_box(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), widen(layout::window_look().caption).c_str(),
                MB_OK | MB_ICONERROR);
}

std::unique_ptr<RechenwegWindow> open_rechenweg(HINSTANCE instance, TF_Quibel& machine,
                                                rechenweg::Trail& trail,
                                                CreateWindowFunction create,
                                                const TellFunction& tell) {
    auto rechenweg = std::make_unique<RechenwegWindow>(instance, trail, machine.window(), create);
    if (rechenweg->window() == nullptr) {
        const DWORD error = GetLastError();
        machine.set_money_trail(nullptr);
        tell(L"Das Fenster des Rechenwegs lässt sich nicht öffnen" + error_text(error) +
             L" Der Fahrkartenautomat läuft ohne Rechenweg.");
        return nullptr;
    }
    return rechenweg;
}

// Under Wine BM_CLICK runs a disabled button's handler all the same: the test comes first.
void click_at_start(const TF_Quibel& machine, std::span<const Control> buttons) {
    for (const Control button : buttons) {
        HWND control = machine.control(layout::row_of(button));
        if (control != nullptr && IsWindowEnabled(control)) {
            SendMessageW(control, BM_CLICK, 0, 0);
        }
    }
}

int run_program(HINSTANCE instance, int show, std::function<CurrencyFormat()> currency_format,
                const CommandLine& asked, CreateWindowFunction create, TellFunction tell) {
    rechenweg::Trail trail; // heard only with the Rechenweg
    TF_Quibel F_Quibel(instance, std::move(currency_format), asked.rechenweg ? &trail : nullptr,
                       create);
    if (F_Quibel.window() == nullptr) {
        const DWORD error = GetLastError();
        tell(L"Das Fenster des Fahrkartenautomaten lässt sich nicht öffnen" + error_text(error));
        return exit_without_window;
    }
    const std::unique_ptr<RechenwegWindow> rechenweg =
        asked.rechenweg ? open_rechenweg(instance, F_Quibel, trail, create, tell) : nullptr;
    ShowWindow(F_Quibel.window(), show);
    if (rechenweg) {
        ShowWindow(rechenweg->window(), SW_SHOWNOACTIVATE);
    }
    click_at_start(F_Quibel, asked.clicks);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!F_Quibel.take_dialog_message(message) &&
            !(rechenweg && rechenweg->take_dialog_message(message))) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace quibel::win32
