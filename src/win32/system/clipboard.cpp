#include "win32/system/clipboard.h"

#include <algorithm>

namespace {

constexpr int kOpenTries = 5;
constexpr DWORD kOpenRetryMs = 20;

// The text in a global memory block, as the clipboard takes it; freed unless the clipboard took it.
class ClipboardBlock {
public:
    explicit ClipboardBlock(const std::wstring& text)
        : memory_(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (!memory_) return;
        auto* target = static_cast<wchar_t*>(GlobalLock(memory_));
        if (!target) {
            GlobalFree(memory_);
            memory_ = nullptr;
            return;
        }
        std::copy(text.begin(), text.end(), target);
        target[text.size()] = L'\0';
        GlobalUnlock(memory_);
    }
    ~ClipboardBlock() {
        if (memory_) GlobalFree(memory_);
    }
    ClipboardBlock(const ClipboardBlock&) = delete;
    ClipboardBlock& operator=(const ClipboardBlock&) = delete;
    HGLOBAL get() const { return memory_; }
    void handOver() { memory_ = nullptr; }

private:
    HGLOBAL memory_;
};

// The clipboard opened for this thread while it lives.
class ClipboardLock {
public:
    explicit ClipboardLock(HWND owner) {
        for (int i = 0; i < kOpenTries && !open_; ++i) {
            if (i > 0) Sleep(kOpenRetryMs);
            open_ = OpenClipboard(owner) != FALSE;
        }
    }
    ~ClipboardLock() {
        if (open_) CloseClipboard();
    }
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;
    bool open() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

bool putOnClipboard(HWND owner, const std::wstring& text) {
    ClipboardBlock block(text);
    if (!block.get()) return false;
    const ClipboardLock clipboard(owner);
    if (!clipboard.open() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, block.get())) return false;
    // The clipboard owns the memory once it took it.
    block.handOver();
    return true;
}
