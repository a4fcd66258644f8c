/*
 * Registers the common controls, then builds the Win32 window and passes its handle to the
 * first-paint timing, whose result becomes the exit code.
 */
#include "first_paint.hpp"
#include "tf_quibel.hpp"

#include <quibel/system_currency.hpp>

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    quibel::win32::TF_Quibel F_Quibel(instance, quibel::SystemCurrencyFormat{});
    return show_until_first_paint(F_Quibel.window());
}
