/*
 * Prepares the common controls, reads the command line without the program's own name, and hands
 * it to run_program with the system's currency format; what that returns is the process's exit
 * code.
 */
#include "command_line.hpp"
#include "program.hpp"

#include <quibel/system_currency.hpp>

#include <commctrl.h>
#include <cstdlib> // __wargv
#include <span>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const quibel::win32::CommandLine asked = quibel::win32::read_command_line(
        std::span<const wchar_t* const>(__wargv, static_cast<std::size_t>(__argc)).subspan(1));
    return quibel::win32::run_program(instance, show, quibel::SystemCurrencyFormat{}, asked);
}
