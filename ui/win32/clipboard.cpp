#include "clipboard.hpp"

#include "text.hpp"

#include <cstring>
#include <memory>
#include <type_traits>

namespace quibel::win32 {
namespace {

struct FreeGlobal {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using unique_global = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, FreeGlobal>;

// Another program (a clipboard manager, a remote desktop, a reader of what was copied) may hold
// the clipboard for a moment; as Windows' own frameworks do, try again for a short while before
// giving up.
bool open_clipboard(HWND owner) {
    constexpr int attempts = 10;
    constexpr DWORD pause_ms = 20;
    for (int attempt = 1; attempt < attempts; ++attempt) {
        if (OpenClipboard(owner) != FALSE) {
            return true;
        }
        Sleep(pause_ms);
    }
    return OpenClipboard(owner) != FALSE;
}

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
        : open_(open_clipboard(owner)) {}
    ~OpenedClipboard() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool is_open() const { return open_; }

private:
    bool open_;
};

// A movable block holding the bytes and a terminating zero of `zero` bytes.
unique_global global_copy(const void* data, std::size_t bytes, std::size_t zero) {
    unique_global memory(GlobalAlloc(GMEM_MOVEABLE, bytes + zero));
    if (!memory) {
        return memory;
    }
    auto* target = static_cast<char*>(GlobalLock(memory.get()));
    if (target == nullptr) {
        return {};
    }
    std::memcpy(target, data, bytes);
    std::memset(target + bytes, 0, zero);
    GlobalUnlock(memory.get());
    return memory;
}

} // namespace

bool put_on_clipboard(HWND owner, std::wstring_view text, std::string_view clipboard_html) {
    unique_global unicode =
        global_copy(text.data(), text.size() * sizeof(wchar_t), sizeof(wchar_t));
    unique_global html;
    if (!clipboard_html.empty()) {
        html = global_copy(clipboard_html.data(), clipboard_html.size(), 1);
    }
    const UINT html_format = RegisterClipboardFormatW(html_format_name);
    if (!unicode || (!clipboard_html.empty() && (!html || html_format == 0))) {
        return false;
    }
    const OpenedClipboard clipboard(owner);
    if (!clipboard.is_open() || EmptyClipboard() == FALSE ||
        SetClipboardData(CF_UNICODETEXT, unicode.get()) == nullptr) {
        return false;
    }
    unicode.release(); // the clipboard owns it now
    if (html) {
        if (SetClipboardData(html_format, html.get()) == nullptr) {
            return false;
        }
        html.release();
    }
    return true;
}

void copy_or_beep(HWND owner, std::string_view utf8, std::string_view clipboard_html) {
    if (!put_on_clipboard(owner, widen(utf8), clipboard_html)) {
        MessageBeep(MB_ICONWARNING);
    }
}

} // namespace quibel::win32
