// Program entry: one instance only; settings and layer names in place before any window exists.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "app/app_texts.h"
#include "core/debug_log.h"
#include "core/services.h"
#include "layers/layer_file.h"
#include "settings/settings.h"
#include "win32/modeless_window.h"
#include "win32/popup/popup_window.h"
#include "win32/shell/instance_name.h"
#include "win32/shell/main_window.h"
#include "win32/system/cp932.h"
#include "win32/system/executable_path.h"
#include "win32/system/win32_services.h"

namespace {

// Windows starts what the Run key names with System32 as the current folder, a shortcut in its
// "Start in" folder, a command prompt wherever it is: a relative name the user gives (a
// layer-name file) means the exe's folder, and so does one a file dialog or a shell call meets.
// Where the folder's path is too long for the current folder (beyond MAX_PATH without long-path
// support), its short form may fit; where neither does, every path the program uses is built
// from the exe's folder all the same (setting.ini, DebugLog.txt, relative layer-name files).
void enterExecutableFolder() {
    const std::wstring exe = executablePath();
    const std::size_t separator = exe.find_last_of(L'\\');
    if (separator == std::wstring::npos) return;
    const std::wstring folder = exe.substr(0, separator + 1);
    if (SetCurrentDirectoryW(folder.c_str())) return;
    std::wstring shortFolder(folder.size() + 1, L'\0');
    const DWORD length = GetShortPathNameW(folder.c_str(), shortFolder.data(), static_cast<DWORD>(shortFolder.size()));
    if (length > 0 && length < shortFolder.size()) {
        shortFolder.resize(length);
        if (SetCurrentDirectoryW(shortFolder.c_str())) return;
    }
    fcAddDebugLog("実行ファイルのフォルダをカレントフォルダにできませんでした。");
}

// True when another copy runs. A copy started elevated holds the mutex so that this one may not
// open it: that is another copy too, not a missing mutex.
bool anotherInstanceRuns() {
    // Never closed: the system releases it when the process ends, which is what keeps a
    // second instance out for the whole run.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    const DWORD error = GetLastError();
    if (!mutex) return error == ERROR_ACCESS_DENIED;
    if (error != ERROR_ALREADY_EXISTS) return false;
    CloseHandle(mutex);
    return true;
}

int runProgram(HINSTANCE instance) {
    fcLoadSetting();
    fcReadLayName();

    TfmMain main(instance);
    PopupWindow popup(instance);
    main.show(popup);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The options dialog and the layer-name map get their keys as dialogs do.
        if (ModelessWindow::preTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

// The library's own handler prints the exception's type, demangled, to a standard error stream
// that a windowed program does not have, and brings 45 KB of demangler into the exe for it.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (anotherInstanceRuns()) {
        MessageBoxW(nullptr, cp932ToWide("二重起動なので終了します。").c_str(), cp932ToWide("ざぴとEXE").c_str(),
                    MB_OK | MB_ICONSTOP);
        return -1;
    }

    installWin32Services();
    enterExecutableFolder();
    try {
        return runProgram(instance);
    } catch (const std::exception& e) {
        services().dialogs->showError(e.what());
    } catch (...) {
        services().dialogs->showError("");
    }
    return 0;
}
