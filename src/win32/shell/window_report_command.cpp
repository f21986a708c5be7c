#include "win32/shell/window_report_command.h"

#include <cstring>

#include "core/services.h"
#include "tracking/detection.h"
#include "tracking/window_report.h"
#include "win32/system/cp932.h"
#include "win32/system/win32_process_facts.h"

namespace {

constexpr int kClipboardTries = 5;
constexpr DWORD kClipboardRetryMs = 20;

class ClipboardLock {
public:
    explicit ClipboardLock(HWND owner) {
        for (int i = 0; i < kClipboardTries && !open_; ++i) {
            if (i > 0) Sleep(kClipboardRetryMs);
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

std::wstring clipboardText(const std::string& report) {
    const std::wstring wide = cp932ToWide(report);
    std::wstring text;
    text.reserve(wide.size() + wide.size() / 16);
    for (const wchar_t c : wide) {
        if (c == L'\n') text += L'\r';
        text += c;
    }
    return text;
}

bool putOnClipboard(HWND owner, const std::wstring& text) {
    const ClipboardLock clipboard(owner);
    if (!clipboard.open() || !EmptyClipboard()) return false;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    // The clipboard owns the memory once it took it.
    if (SetClipboardData(CF_UNICODETEXT, memory)) return true;
    GlobalFree(memory);
    return false;
}

ReportCopy copyJwWindowReport(HWND owner, CursorSource source) {
    Win32ProcessFacts facts;
    const std::string report =
        buildWindowReport(*services().windows, services().displays, facts, lastJwSighting(), jwExecutableName()) +
        trackingReportLine(source);
    if (putOnClipboard(owner, clipboardText(report))) return {true, L"Jw_cad の画面情報をコピーしました"};
    return {false, L"クリップボードが使えないため、Jw_cad の画面情報をコピーできませんでした。"
                   L"しばらくしてからもう一度お試しください。"};
}
