/*
 * Starts the program as a process of its own, finds its windows by caption, reads from its lists
 * and tabs and clicks on it with mouse input. start() has to succeed first, because control()
 * looks below the machine window it found. List and tab messages carry pointers that hold only in
 * the receiving process, so the answer is written to memory reserved there and then copied back.
 * Clicks go to a place on the screen, not to a window, so they reach whatever lies on top there.
 */
#include "remote_program.hpp"

#include "text.hpp"
#include "tf_quibel.hpp"

#include <quibel/layout.hpp>

#include <commctrl.h>
#include <cstring>
#include <string>

namespace quibel::win32::testing {
namespace {

// Carries the question into the enumeration and the answer out of it. The caption is only a view,
// so its text must last until EnumWindows returns.
struct Search {
    DWORD process;
    std::string_view caption;
    HWND found = nullptr;
};

BOOL CALLBACK find_by_caption(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process is compared first, so another program's window with the same caption is not
    // taken, and hidden windows are passed over.
    if (process == search->process && narrow(window_text(window)) == search->caption &&
        IsWindowVisible(window)) {
        search->found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

// Memory in another process, freed with this.
class RemoteMemory {
public:
    // A failed reservation leaves a null address, on which write() and read() return false.
    RemoteMemory(HANDLE process, std::size_t bytes)
        : process_(process)
        , address_(
              VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteMemory() {
        if (address_ != nullptr) {
            // MEM_RELEASE asks for a size of 0 and frees the whole reservation.
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }
    // A copy would free the same block a second time.
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // The result is an address in the other process: it may be sent there but not dereferenced
    // here.
    char* at(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
    bool write(std::size_t offset, const void* data, std::size_t bytes) const {
        return address_ != nullptr &&
               WriteProcessMemory(process_, at(offset), data, bytes, nullptr) != FALSE;
    }
    bool read(std::size_t offset, void* data, std::size_t bytes) const {
        return address_ != nullptr &&
               ReadProcessMemory(process_, at(offset), data, bytes, nullptr) != FALSE;
    }

private:
    // Borrowed, not closed here; it must stay open until the destructor has freed the memory.
    HANDLE process_;
    void* address_;
};

} // namespace

std::string remote_list_cell(HANDLE process, HWND list, int row, int column) {
    constexpr std::size_t characters = 1024;
    // One block holds the request and, right behind it, the room for the text. LVITEMW has this
    // process's layout, so both processes need pointers of the same width.
    const RemoteMemory memory(process, sizeof(LVITEMW) + characters * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(memory.at(sizeof(LVITEMW)));
    item.cchTextMax = static_cast<int>(characters);
    std::array<wchar_t, characters> text{};
    // Write, ask, read, in this order; the first step that fails skips the rest. The list answers
    // with the text's length, so 0 is an empty cell and not a failure.
    if (!memory.write(0, &item, sizeof(item)) ||
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(memory.at(0))) < 0 ||
        !memory.read(sizeof(LVITEMW), text.data(), sizeof(text))) {
        return "(not readable)";
    }
    // Ends the text even if it fills the whole buffer.
    text.back() = L'\0';
    return narrow(text.data());
}

RECT remote_tab_rect(HANDLE process, HWND tabs, int index) {
    const RemoteMemory memory(process, sizeof(RECT));
    RECT rect{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(memory.at(0)));
    memory.read(0, &rect, sizeof(rect));
    // From the tabs' own coordinates to the screen's, which click_at() takes; the rectangle counts
    // as two points.
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring program_path() {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring program(path.data(), length);
    // Changes the test's own file name for the program's, so both have to lie in the same
    // directory.
    program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos, QUIBEL_PROGRAM);
    return program;
}

RemoteProgram::~RemoteProgram() {
    // Nothing was started, so there is nothing to end or close.
    if (process_.hProcess == nullptr) {
        return;
    }
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited, though not
        // without limit.
        WaitForSingleObject(process_.hProcess, patience_ms);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool RemoteProgram::start(std::string_view machine_caption, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    const std::wstring program = program_path();
    // The quotes keep a path with blanks in one piece. The string is not const because
    // CreateProcessW may write into its command line.
    std::wstring command = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" ") + arguments;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
        return false;
    }
    // The process exists before its window does, so the search is repeated until the window is
    // visible or the patience runs out.
    return eventually([&] {
        machine_ = window(machine_caption);
        return machine_ != nullptr;
    });
}

std::string RemoteProgram::exit_state() const {
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code == STILL_ACTIVE ? "runs" : "ended with " + std::to_string(code);
}

HWND RemoteProgram::window(std::string_view caption) const {
    // Stays null if no window fits.
    Search search{process_.dwProcessId, caption};
    EnumWindows(find_by_caption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RemoteProgram::control(Control c) const {
    // A control's id is the first id plus its row in the layout.
    return GetDlgItem(machine_, TF_Quibel::first_control_id + static_cast<int>(layout::row_of(c)));
}

std::array<INPUT, 3> click_events(LONG x, LONG y) {
    // With ABSOLUTE, the coordinates run from 0 to 65535 across the primary screen and are not
    // pixels.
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
    click_at(rect);
}

void click_at(RECT rect) {
    // Less 1, so the last pixel becomes 65535: on a screen 1920 wide, a centre at 960 gives 960 ×
    // 65535 / 1919, rounded 32785.
    const LONG x = MulDiv((rect.left + rect.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    const LONG y = MulDiv((rect.top + rect.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    std::array<INPUT, 3> events = click_events(x, y);
    // One call keeps other input from coming between press and release. It returns before the
    // program has handled the click, so a caller has to wait for the effect.
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

} // namespace quibel::win32::testing
