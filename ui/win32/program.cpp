/*
 * Makes the machine's window, shows it and handles messages until WM_QUIT, whose wParam becomes
 * the exit code.
 */
#include "program.hpp"

#include "text.hpp"

#include <quibel/layout.hpp>

namespace quibel::win32 {

void tell_in_message_box(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), widen(layout::window_look().caption).c_str(),
                MB_OK | MB_ICONERROR);
}

int run_program(HINSTANCE instance, int show, CreateWindowFunction create, TellFunction tell) {
    TF_Quibel F_Quibel(instance, create);
    if (F_Quibel.window() == nullptr) {
        // Read at once, since later Windows calls may overwrite it.
        const DWORD error = GetLastError();
        tell(L"Das Fenster des Fahrkartenautomaten lässt sich nicht öffnen (Fehler " +
             std::to_wstring(error) + L").");
        return exit_without_window;
    }
    ShowWindow(F_Quibel.window(), show);
    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!F_Quibel.take_dialog_message(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace quibel::win32
