#include "win32/system/dialog_libraries.h"

#include <commctrl.h>

#include "core/app_error.h"

namespace {

// A function of a system DLL. The DLL stays loaded for the run, as an import would; a name
// without a path goes through the manifest's redirection (comctl32 version 6) like an import.
template <typename Function>
Function* systemFunction(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryW(library);
    FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    if (!found) throw AppError("システムの機能を読み込めません: " + std::string(name));
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

void loadCommonControls() {
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                                         ICC_LISTVIEW_CLASSES};
        return systemFunction<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx")(&controls) != 0;
    }();
    (void)loaded;
}

BOOL showOpenFileDialog(OPENFILENAMEW& dialog) {
    static const auto open = systemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    return open(&dialog);
}

BOOL showColourDialog(CHOOSECOLORW& dialog) {
    static const auto choose = systemFunction<decltype(ChooseColorW)>(L"comdlg32.dll", "ChooseColorW");
    return choose(&dialog);
}
