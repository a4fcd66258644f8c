#include "command_line.hpp"
#include "rechenweg_window.hpp"
#include "tf_quibel.hpp"

#include <commctrl.h>
#include <cstdlib> // __wargv
#include <memory>
#include <span>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const bool with_rechenweg = quibel::win32::rechenweg_asked(
        std::span<const wchar_t* const>(__wargv, static_cast<std::size_t>(__argc)).subspan(1));
    quibel::rechenweg::Trail trail; // heard only with the Rechenweg
    quibel::win32::TF_Quibel F_Quibel(instance, with_rechenweg ? &trail : nullptr);
    std::unique_ptr<quibel::win32::RechenwegWindow> rechenweg;
    if (with_rechenweg) {
        rechenweg =
            std::make_unique<quibel::win32::RechenwegWindow>(instance, trail, F_Quibel.window());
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
