#include "win32/system/win32_services.h"

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <set>

#include "app/app_texts.h"
#include "core/services.h"
#include "win32/handles.h"
#include "win32/system/cp932.h"
#include "win32/system/dialog_libraries.h"
#include "win32/system/executable_path.h"
#include "win32/system/folder_paths.h"
#include "win32/system/win32_clock.h"
#include "win32/system/win32_displays.h"
#include "win32/system/win32_file_store.h"
#include "win32/system/win32_file_worker.h"
#include "win32/system/win32_folders.h"
#include "win32/system/win32_system_lookups.h"
#include "win32/system/win32_window_system.h"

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

int CALLBACK addFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    // A name the program cannot hold is never stored with a '?' in it.
    if (auto name = wideToCp932Exact(font->lfFaceName))
        reinterpret_cast<std::set<std::string>*>(names)->insert(std::move(*name));
    return 1;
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

int Win32Shell::openFolder(const std::string& path) {
    const HINSTANCE result =
        ShellExecuteW(nullptr, nullptr, pathToWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

std::wstring openFileFilter(const std::vector<FileFilter>& filters) {
    std::wstring text;
    for (const FileFilter& f : filters) {
        text += cp932ToWide(f.label);
        text += L'\0';
        text += cp932ToWide(f.patterns);
        text += L'\0';
    }
    // The list ends with an empty pair; no list at all is a null pointer, not "\0".
    text += L'\0';
    return text;
}

std::optional<std::string> Win32Pickers::pickFile(const std::vector<FileFilter>& filters) {
    std::wstring file(32768, L'\0');
    const std::wstring filter = openFileFilter(filters);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filters.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // The current folder stays the exe's: setting.ini's first-run test, DebugLog.txt and relative
    // layer-name paths depend on it.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!showOpenFileDialog(dialog)) return std::nullopt;
    file.resize(wcslen(file.c_str()));
    return pickedFilePath(file);
}

std::optional<std::string> pickedFilePath(const std::wstring& file) {
    if (std::optional<std::string> exact = wideToCp932Exact(file)) return exact;
    if (std::optional<std::string> shortName = exactShortPath(file)) return shortName;
    services().dialogs->showMessage(wideToCp932(
        L"このファイル名には使えない文字が含まれ、このドライブには短い名前 (8.3 形式) もないため、選べません。\n"
        L"ファイルを名前に日本語と英数字だけを使うフォルダに移してから選んでください。\n" + file));
    return std::nullopt;
}

std::optional<Colour> Win32Pickers::pickColour(Colour start) {
    // The user's custom colours last for the run, as in any program.
    static std::array<COLORREF, 16> custom{};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = GetActiveWindow();
    dialog.rgbResult = start & 0xFFFFFF;
    dialog.lpCustColors = custom.data();
    dialog.Flags = CC_RGBINIT;
    if (!showColourDialog(dialog)) return std::nullopt;
    return static_cast<Colour>(dialog.rgbResult & 0xFFFFFF);
}

std::vector<std::string> Win32FontCatalog::installedFamilies() {
    std::set<std::string> names;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    WindowDc screen(nullptr);
    EnumFontFamiliesExW(screen.get(), &wanted, &addFontFamily, reinterpret_cast<LPARAM>(&names), 0);
    return {names.begin(), names.end()};
}

void installWin32Services() {
    static Win32WindowSystem windows;
    static Win32UtcClock utcClock;
    static Win32TickClock tickClock;
    static Win32Dialogs dialogs;
    static Win32Shell shell;
    static Win32FileStore files;
    static Win32Pickers pickers;
    static Win32FontCatalog fonts;
    static Win32SystemLookups lookups;
    static Win32Displays displays;
    static Win32Folders folders;
    static Win32FileWorker fileWorker;
    Services& s = services();
    s.windows = &windows;
    s.utcClock = &utcClock;
    s.tickClock = &tickClock;
    s.dialogs = &dialogs;
    s.shell = &shell;
    s.files = &files;
    s.pickers = &pickers;
    s.fonts = &fonts;
    s.lookups = &lookups;
    s.displays = &displays;
    s.folders = &folders;
    s.fileWorker = &fileWorker;
    // Split before the conversion: in code page 932 a backslash byte can be half of a character (ソ).
    const std::wstring path = executablePath();
    s.executableFolder = adoptExecutableFolder(path.substr(0, path.find_last_of(L'\\') + 1));
    s.perUserFolder = perUserSettingsFolder();
}
