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

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner)
        : open_(OpenClipboard(owner) != FALSE) {}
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

} // namespace

bool put_on_clipboard(HWND owner, std::wstring_view text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    unique_global memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) {
        return false;
    }
    auto* target = static_cast<wchar_t*>(GlobalLock(memory.get()));
    if (target == nullptr) {
        return false;
    }
    std::memcpy(target, text.data(), text.size() * sizeof(wchar_t));
    target[text.size()] = L'\0';
    GlobalUnlock(memory.get());
    const OpenedClipboard clipboard(owner);
    if (!clipboard.is_open() || EmptyClipboard() == FALSE ||
        SetClipboardData(CF_UNICODETEXT, memory.get()) == nullptr) {
        return false;
    }
    memory.release(); // the clipboard owns it now
    return true;
}

void copy_or_beep(HWND owner, std::string_view utf8) {
    if (!put_on_clipboard(owner, widen(utf8))) {
        MessageBeep(MB_ICONWARNING);
    }
}

} // namespace quibel::win32
