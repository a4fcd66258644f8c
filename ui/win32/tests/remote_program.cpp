#include "remote_program.hpp"

#include "text.hpp"

namespace quibel::win32::testing {
namespace {

struct Search {
    DWORD process;
    std::string_view caption;
    HWND found = nullptr;
};

BOOL CALLBACK find_by_caption(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::array<wchar_t, 64> caption{};
    GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()));
    if (process == search->process && narrow(caption.data()) == search->caption &&
        IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::wstring program_path() {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring program(path.data(), length);
    program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos, QUIBEL_PROGRAM);
    return program;
}

HWND window_of(DWORD process, std::string_view caption) {
    Search search{process, caption};
    EnumWindows(find_by_caption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::array<INPUT, 3> click_events(LONG x, LONG y) {
    constexpr DWORD at = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    std::array<INPUT, 3> events{};
    const std::array<DWORD, 3> flags{at, at | MOUSEEVENTF_LEFTDOWN, at | MOUSEEVENTF_LEFTUP};
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].type = INPUT_MOUSE;
        events[i].mi.dx = x;
        events[i].mi.dy = y;
        events[i].mi.dwFlags = flags[i];
    }
    return events;
}

void click_on(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const LONG x = MulDiv((rect.left + rect.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    const LONG y = MulDiv((rect.top + rect.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    std::array<INPUT, 3> events = click_events(x, y);
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

} // namespace quibel::win32::testing
