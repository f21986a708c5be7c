#include "win32/system/win32_window_system.h"

#include <windows.h>

#include <exception>
#include <optional>

#include "text/cp932_text.h"
#include "tracking/cell_read.h"
#include "win32/dpi_scaling.h"
#include "win32/handles.h"
#include "win32/system/cp932.h"
#include "win32/system/folder_paths.h"
#include "win32/system/process_image.h"

namespace {

// What a 254-byte buffer of GetClassNameA holds at most.
constexpr std::size_t kTextBytes = 253;
// Enough UTF-16 units for 253 bytes: every unit becomes at least one byte.
constexpr int kTextUnits = 256;

HWND toHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// An exception must not unwind through EnumChildWindows: it stops the enumeration here and
// is thrown again once the system has returned.
struct Enumeration {
    WindowSystem::ChildVisitor& visitor;
    std::exception_ptr error;
};

BOOL CALLBACK visitChild(HWND child, LPARAM param) {
    auto& enumeration = *reinterpret_cast<Enumeration*>(param);
    try {
        return enumeration.visitor.visit(reinterpret_cast<WindowHandle>(child));
    } catch (...) {
        enumeration.error = std::current_exception();
        return FALSE;
    }
}

std::string cutToAnsiBuffer(const wchar_t* text, int length) { return cutCp932(wideToCp932(text, length), kTextBytes); }

// Exact; where the code page lacks a character of the folder (C:\Users\José), the folder's
// exact short form and the exact file name. Failing that, the "?" in it matches no executable
// name and opens no folder.
void imagePathInto(const wchar_t* text, DWORD length, std::string& path) {
    if (wideToCp932Into(text, static_cast<int>(length), path)) return;
    const std::wstring whole(text, length);
    const std::size_t fileStart = whole.find_last_of(L'\\') + 1;
    std::string name;
    if (fileStart == 0 || !wideToCp932Into(whole.data() + fileStart, static_cast<int>(whole.size() - fileStart), name))
        return;
    if (std::optional<std::string> folder = exactShortPath(whole.substr(0, fileStart))) path = *folder + name;
}

}  // namespace

WindowHandle Win32WindowSystem::foregroundWindow() { return reinterpret_cast<WindowHandle>(GetForegroundWindow()); }

std::uint32_t Win32WindowSystem::windowProcessId(WindowHandle window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(toHwnd(window), &processId);
    return processId;
}

WindowSystem::ImageResult Win32WindowSystem::processImage(std::uint32_t processId, std::string& path) {
    path.clear();
    const KernelHandle process = openProcessForQuery(processId);
    if (!process) return ImageResult::cannotOpen;
    const ProcessImagePath image(process.get());
    if (image.text().empty()) return ImageResult::cannotRead;
    imagePathInto(image.text().data(), static_cast<DWORD>(image.text().size()), path);
    return ImageResult::ok;
}

void Win32WindowSystem::enumChildWindows(WindowHandle parent, ChildVisitor& visitor) {
    Enumeration enumeration{visitor, nullptr};
    EnumChildWindows(toHwnd(parent), &visitChild, reinterpret_cast<LPARAM>(&enumeration));
    if (enumeration.error) std::rethrow_exception(enumeration.error);
}

void Win32WindowSystem::enumTopLevelWindows(ChildVisitor& visitor) {
    Enumeration enumeration{visitor, nullptr};
    EnumWindows(&visitChild, reinterpret_cast<LPARAM>(&enumeration));
    if (enumeration.error) std::rethrow_exception(enumeration.error);
}

std::optional<Rect> Win32WindowSystem::liveWindowRect(WindowHandle window) {
    RECT r{};
    if (!GetWindowRect(toHwnd(window), &r)) return std::nullopt;
    return Rect{r.left, r.top, r.right, r.bottom};
}

bool Win32WindowSystem::windowVisible(WindowHandle window) { return IsWindowVisible(toHwnd(window)) != FALSE; }

int Win32WindowSystem::controlId(WindowHandle window) { return GetDlgCtrlID(toHwnd(window)); }

std::uint32_t Win32WindowSystem::windowStyle(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongW(toHwnd(window), GWL_STYLE));
}

namespace {

HWND noticeWindow = nullptr;
UINT noticeMessage = 0;

// Called by the system on this thread, from inside whichever message loop is running (ours, a
// menu's, a message box's), once Jw_cad has handled the question: only the answer is taken here.
void CALLBACK pushAnswerArrived(HWND window, UINT, ULONG_PTR tag, LRESULT state) {
    try {
        const auto cell = reinterpret_cast<WindowHandle>(window);
        const auto tag32 = static_cast<std::uint32_t>(tag);
        if (cellAnswerArrived(tag32, cell, (state & BST_PUSHED) != 0) && noticeWindow)
            PostMessageW(noticeWindow, noticeMessage, static_cast<WPARAM>(channelOfTag(tag32)), 0);
    } catch (...) {
        // Nothing may unwind into the system; an answer lost counts as none.
    }
}

}  // namespace

void setCellAnswerNotice(HWND window, UINT message) {
    noticeWindow = window;
    noticeMessage = message;
}

bool Win32WindowSystem::askPushed(WindowHandle window, std::uint32_t tag) {
    // Queued to Jw_cad's thread, never waited for: a Jw_cad busy for seconds holds nothing of
    // ours up. A Jw_cad run as administrator refuses it at once.
    return SendMessageCallbackW(toHwnd(window), BM_GETSTATE, 0, 0, &pushAnswerArrived, tag) != FALSE;
}

std::string Win32WindowSystem::className(WindowHandle window) {
    wchar_t name[kTextUnits];
    return cutToAnsiBuffer(name, GetClassNameW(toHwnd(window), name, kTextUnits));
}

std::string Win32WindowSystem::windowText(WindowHandle window) {
    // Whole: a long drawing name must keep the " - jw_win" that ends Jw_cad's title. Called for
    // every toolbar on every poll, so the usual short text needs no allocation.
    wchar_t text[kTextUnits];
    const int length = GetWindowTextW(toHwnd(window), text, kTextUnits);
    if (length < kTextUnits - 1) return wideToCp932(text, length);
    std::wstring whole;
    // The text may grow between asking its length and reading it.
    for (int size = GetWindowTextLengthW(toHwnd(window)) + 2;; size *= 2) {
        whole.assign(static_cast<std::size_t>(size), L'\0');
        const int read = GetWindowTextW(toHwnd(window), whole.data(), size);
        if (read < size - 1) return wideToCp932(whole.data(), read);
    }
}

Rect Win32WindowSystem::windowRect(WindowHandle window) {
    RECT r{};
    GetWindowRect(toHwnd(window), &r);
    return {r.left, r.top, r.right, r.bottom};
}

WindowScaling Win32WindowSystem::windowScaling(WindowHandle window) {
    const KernelHandle process = openProcessForQuery(windowProcessId(window));
    return windowScalingOf(toHwnd(window), process.get());
}

Point Win32WindowSystem::cursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

WindowHandle Win32WindowSystem::windowAt(Point point) {
    return reinterpret_cast<WindowHandle>(WindowFromPoint(POINT{point.x, point.y}));
}

Size Win32WindowSystem::screenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
