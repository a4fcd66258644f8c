#pragma once

// The real program driven from another process, as a user or any tool drives it: started from
// beside the test, its windows found by caption, clicked with real mouse input.
#include <quibel/front_panel.hpp>

#include <array>
#include <string>
#include <string_view>
#include <windows.h>

namespace quibel::win32::testing {

inline constexpr DWORD patience_ms = 10'000;

// The program (QUIBEL_PROGRAM, relative to the test's own folder) as a Windows path.
std::wstring program_path();

// True as soon as the condition holds, false if it does not within patience_ms.
template <typename Condition>
bool eventually(Condition condition) {
    const ULONGLONG end = GetTickCount64() + patience_ms;
    while (!condition()) {
        if (GetTickCount64() > end) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

// The program started from beside the test; ended if it still runs, its handles closed, when
// this goes.
class RemoteProgram {
public:
    RemoteProgram() = default;
    RemoteProgram(const RemoteProgram&) = delete;
    RemoteProgram& operator=(const RemoteProgram&) = delete;
    ~RemoteProgram();

    // Starts it with these arguments and waits for the machine's window, by its caption: false
    // if either fails.
    bool start(std::string_view machine_caption, const std::wstring& arguments = {});
    std::string exit_state() const; // "runs" or "ended with N"
    HANDLE process() const { return process_.hProcess; }
    // The process's visible top-level window with this caption (UTF-8), or nullptr.
    HWND window(std::string_view caption) const;
    HWND machine() const { return machine_; }
    // A control of the machine's window, found by the id the window gives it.
    HWND control(Control) const;

private:
    PROCESS_INFORMATION process_{};
    HWND machine_ = nullptr;
};

// A list view's cell in another process (UTF-8), read as a screen reader reads it: through
// memory of that process, where the list writes its answer.
std::string remote_list_cell(HANDLE process, HWND list, int row, int column);
// The place on the screen of a tab of a tab control in another process.
RECT remote_tab_rect(HANDLE process, HWND tabs, int index);

// A left click at (x, y) in absolute screen coordinates (0 to 65535): every event carries the
// place, so that the press and the release land there whatever moved the pointer in between.
std::array<INPUT, 3> click_events(LONG x, LONG y);

// A real click in the middle of the control.
void click_on(HWND control);
// A real click in the middle of a place on the screen.
void click_at(RECT);

} // namespace quibel::win32::testing
