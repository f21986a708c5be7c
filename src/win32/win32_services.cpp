#include "win32/win32_services.h"

#include <windows.h>
#include <shellapi.h>

#include "app/app_texts.h"
#include "core/services.h"
#include "win32/cp932.h"
#include "win32/folder_paths.h"
#include "win32/win32_file_store.h"
#include "win32/win32_system_lookups.h"
#include "win32/win32_window_system.h"

UtcTime Win32UtcClock::nowUtc() {
    SYSTEMTIME t{};
    GetSystemTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

namespace {

// A message box owned by the window the user works with, so that it comes up in front of it.
int showMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    // The tray menu makes our hidden main window active; a box owned by it stays in front.
    HWND owner = GetActiveWindow();
    if (!owner) type |= MB_TASKMODAL;
    return MessageBoxW(owner, cp932ToWide(text).c_str(), cp932ToWide(caption).c_str(), type | MB_SETFOREGROUND);
}

}  // namespace

void Win32Dialogs::showMessage(const std::string& text) { showMessageBox(text, kApplicationTitle, MB_OK); }

bool Win32Dialogs::askYesNo(const std::string& text) {
    return showMessageBox(text, "", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Win32Dialogs::showError(const std::string& text) {
    showMessageBox(text, kApplicationTitle, MB_OK | MB_ICONERROR);
}

void Win32Shell::openDocument(const std::string& path) {
    ShellExecuteW(nullptr, nullptr, pathToWide(path).c_str(), nullptr, nullptr, SW_SHOW);
}

void Win32Shell::openAddress(const std::string& address) {
    ShellExecuteW(nullptr, L"open", pathToWide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Shell::startProgram(const std::string& program, const std::string& parameters) {
    ShellExecuteW(nullptr, nullptr, pathToWide(program).c_str(), pathToWide(parameters).c_str(), nullptr,
                  SW_SHOWNORMAL);
}

std::wstring executablePathWide() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

void installWin32Services() {
    static Win32WindowSystem windows;
    static Win32UtcClock utcClock;
    static Win32Dialogs dialogs;
    static Win32Shell shell;
    static Win32FileStore files;
    static Win32SystemLookups lookups;
    Services& s = services();
    s.windows = &windows;
    s.utcClock = &utcClock;
    s.dialogs = &dialogs;
    s.shell = &shell;
    s.files = &files;
    s.lookups = &lookups;
    // Split before the conversion: in code page 932 a backslash byte can be half of a character (ソ).
    const std::wstring path = executablePathWide();
    s.executableFolder = adoptExecutableFolder(path.substr(0, path.find_last_of(L'\\') + 1));
}
