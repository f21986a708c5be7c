/*
 * Shows a modal dialog built wholly in memory: a template with no controls gives the frame, title
 * and font, and WM_INITDIALOG then sizes the window and adds the controls. Positions are written
 * for 96 DPI and scaled as each control is made. Clicks come back as WM_COMMAND, where OK and
 * Cancel end the dialog and the other controls start their action and leave it open.
 */
#include "win32/shell/version_dialog.h"

#include <string>
#include <vector>

#include "app/memory_lines.h"
#include "app/shell_commands.h"
#include "core/services.h"
#include "settings/settings.h"
#include "settings/settings_place.h"
#include "win32/control_helpers.h"
#include "win32/dpi_scaling.h"
#include "win32/guarded.h"
#include "win32/resource_ids.h"
#include "win32/shell/version_info.h"

namespace {

// The client area in 96 DPI pixels; placeDialog adds the caption and borders around it.
constexpr int kClientWidth = 483;
constexpr int kClientHeight = 147;

// Kept clear of IDOK (1) and IDCANCEL (2), which share the same switch in onCommand.
enum ControlId : int { Image1 = 1001, lbSettingsPlace = 1002, btSupport = 1010, btHelp = 1011 };

// An empty dialog template: the controls are placed in pixels at WM_INITDIALOG.
std::vector<WORD> dialogTemplate() {
    // The header is 18 bytes, so 9 words; zero-filled, it also states a control count of 0. The
    // words after it must follow in a fixed order: menu, class, title, then point size and
    // typeface.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    // This pointer is good only until the first push_back, which may move the buffer, so the
    // header is filled in before anything is appended.
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    // DS_SETFONT is what makes the system read the point size and typeface after the title; the
    // flag and those words must stay together.
    dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    for (wchar_t c : std::wstring(L"ざぴとEXEバージョン情報")) words.push_back(c);
    words.push_back(0);
    words.push_back(9);  // point size of the dialog font
    for (wchar_t c : std::wstring(L"MS Shell Dlg")) words.push_back(c);
    words.push_back(0);
    return words;
}

// Places and sizes are in units of 96 DPI pixels, scaled to the dialog's DPI as its font is.
HWND addControl(HWND dialog, const wchar_t* windowClass, const std::string& text, DWORD style, int id, int x, int y,
                int width, int height) {
    const int dpi = windowDpi(dialog);
    const int left = scaled(x, dpi), top = scaled(y, dpi);
    // The right and bottom edges are the scaled origin plus the scaled size, so controls of equal
    // width stay equal wherever they stand. The font is the dialog's own, since a control made by
    // hand does not take it over by itself.
    return createControl(dialog, windowClass, text, style, id,
                         {left, top, left + scaled(width, dpi), top + scaled(height, dpi)},
                         reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
}

void addLabel(HWND dialog, const std::string& text, int x, int y, int width) {
    // Labels share the id -1 because nothing looks them up later. SS_NOPREFIX shows "&" as it is
    // instead of underlining the next letter.
    addControl(dialog, L"STATIC", text, SS_LEFT | SS_NOPREFIX, -1, x, y, width, 16);
}

// Exact client size, centred over a visible owner, otherwise on the screen.
void placeDialog(HWND dialog) {
    const int dpi = windowDpi(dialog);
    RECT frame{0, 0, scaled(kClientWidth, dpi), scaled(kClientHeight, dpi)};
    adjustWindowRectForDpi(frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    // Half of the spare space goes on each side: a 500 wide frame on a 1920 wide screen starts at
    // 710. Adding area.left keeps this right for an owner that is not at the screen's origin.
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormCreate(HWND dialog) {
    placeDialog(dialog);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    // Without SS_NOTIFY a static control reports no clicks, and the double-click case in onCommand
    // would never be reached.
    HWND image = addControl(dialog, L"STATIC", "", SS_ICON | SS_NOTIFY, Image1, 8, 8, 32, 32);
    // The icon image made for the size at this DPI, not a stretched 32 px one.
    const int iconSize = scaled(32, windowDpi(dialog));
    // LR_SHARED leaves the icon's lifetime to the system, so nothing here destroys it.
    auto* icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZAPITO), IMAGE_ICON, iconSize, iconSize, LR_SHARED));
    SendMessageW(image, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);

    addLabel(dialog, "Jw_cad レイヤネームポップアップソフト", 48, 8, 330);
    addLabel(dialog, "ざぴとEXE Ver ; " + fcGetVerInfo("FileVersion"), 48, 28, 330);
    addLabel(dialog, "Copyright (C) 2026 ざぴとEXE開発チーム", 48, 48, 330);

    MEMORYSTATUSEX memory{};
    // The size must be set before the call, or GlobalMemoryStatusEx fails.
    memory.dwLength = sizeof(memory);
    GlobalMemoryStatusEx(&memory);
    const MemoryLines lines = memoryLines(memory.ullTotalPhys, memory.ullAvailPhys);
    addLabel(dialog, "【メモリー情報】", 48, 72, 100);
    addLabel(dialog, lines.total, 150, 72, 230);
    addLabel(dialog, lines.used, 150, 88, 230);
    addLabel(dialog, lines.available, 150, 104, 230);

    // Where the settings are kept: beside the exe, or the user's own folder when the exe's is read-only.
    addControl(dialog, L"STATIC", settingsPlaceLine(settingsFilePath()), SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS,
               lbSettingsPlace, 8, 126, kClientWidth - 16, 16);

    addControl(dialog, L"BUTTON", "サポート", BS_PUSHBUTTON | WS_TABSTOP, btSupport, 395, 8, 80, 25);
    addControl(dialog, L"BUTTON", "ヘルプ", BS_PUSHBUTTON | WS_TABSTOP, btHelp, 395, 40, 80, 25);
    HWND ok = addControl(dialog, L"BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 395, 90, 80, 25);
    // Makes Enter press OK while the focus is on something other than a button; the button style
    // alone gives only the look.
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    SetFocus(ok);
}

// `code` is the notification code and matters only for the picture, where a single click does
// nothing.
void onCommand(HWND dialog, int id, int code) {
    switch (id) {
        case IDOK:
        case IDCANCEL:  // Esc and the close box
            EndDialog(dialog, id);
            break;
        case btSupport:
            fcOpenWebPage();
            break;
        case btHelp:
            fcOpenReadme();
            break;
        case Image1:
            if (code == STN_DBLCLK) services().dialogs->showMessage("イースターエッグ予定地なんてね。");
            break;
    }
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return guarded(INT_PTR{FALSE}, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                FormCreate(dialog);
                return FALSE;  // the focus is set already
            case WM_COMMAND:
                onCommand(dialog, LOWORD(wParam), HIWORD(wParam));
                return TRUE;
        }
        return FALSE;
    });
}

}  // namespace

void showVersionDialog(HINSTANCE instance, HWND owner) {
    // The words must outlive the call that reads them. It is modal and returns only after
    // EndDialog, so a local is enough; the id passed there is dropped.
    const std::vector<WORD> words = dialogTemplate();
    DialogBoxIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner, &dialogProc, 0);
}
