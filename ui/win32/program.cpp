#include "program.hpp"

#include "rechenweg_window.hpp"
#include "text.hpp"

#include <quibel/layout.hpp>
#include <quibel/rechenweg.hpp>

#include <memory>
#include <utility>

namespace quibel::win32 {

void tell_in_message_box(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), widen(layout::window_look().caption).c_str(),
                MB_OK | MB_ICONERROR);
}

int run_program(HINSTANCE instance, int show, std::function<CurrencyFormat()> currency_format,
                bool with_rechenweg, CreateWindowFunction create, TellFunction tell) {
    rechenweg::Trail trail; // heard only with the Rechenweg
    TF_Quibel F_Quibel(instance, std::move(currency_format), with_rechenweg ? &trail : nullptr,
                       create);
    if (F_Quibel.window() == nullptr) {
        const DWORD error = GetLastError();
        tell(L"Das Fenster des Fahrkartenautomaten lässt sich nicht öffnen (Fehler " +
             std::to_wstring(error) + L").");
        return exit_without_window;
    }
    std::unique_ptr<RechenwegWindow> rechenweg;
    if (with_rechenweg) {
        rechenweg = std::make_unique<RechenwegWindow>(instance, trail, F_Quibel.window());
    }
    ShowWindow(F_Quibel.window(), show);
    if (rechenweg) {
        ShowWindow(rechenweg->window(), SW_SHOWNOACTIVATE);
    }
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
