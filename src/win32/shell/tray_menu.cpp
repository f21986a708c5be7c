/*
 * Builds the tray menu once in the constructor, with the layer files and the plug-ins as submenus,
 * and afterwards edits items in place by command id. The setters go through the top-level handle,
 * because a lookup by command also searches the submenus. Showing the menu only delivers the
 * choice to the owner window as a message; no command is carried out here.
 */
#include "win32/shell/tray_menu.h"

#include <string>

#include "win32/shell/menu_ids.h"
#include "win32/system/cp932.h"

namespace {

// Menus take "&" as the mark of an access key; a path may hold one, and must show it.
std::wstring literalMenuText(const std::string& text) {
    std::wstring wide;
    for (wchar_t c : cp932ToWide(text)) {
        // A doubled mark is drawn as one plain character: "A&B" becomes "A&&B" and shows as "A&B".
        if (c == L'&') wide += L'&';
        wide += c;
    }
    return wide;
}

}  // namespace

TrayMenu::TrayMenu() : menu_(CreatePopupMenu()) {
    // Once attached with MF_POPUP, a submenu belongs to its parent and is destroyed with it, so no
    // separate handle is kept.
    HMENU layers = CreatePopupMenu();
    for (int n = 0; n < kLayerFileSlots; ++n) {
        const std::wstring caption = L"レイヤ名ファイル" + wideDecimal(n + 1);
        AppendMenuW(layers, MF_STRING, MenuId::pmLay1 + n, caption.c_str());
    }
    HMENU plugins = CreatePopupMenu();
    for (int n = 0; n < 5; ++n) {
        const std::wstring caption = L"プラグイン" + wideDecimal(n + 1);
        AppendMenuW(plugins, MF_STRING, MenuId::pmPlugin1 + n, caption.c_str());
    }

    HMENU m = menu_.get();
    AppendMenuW(m, MF_STRING, MenuId::pmOption, L"ジェネラルオプション");
    AppendMenuW(m, MF_STRING, MenuId::pmLayerMap, L"レイヤ名一覧");
    AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(layers), L"レイヤファイル");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    // Plug-ins are not there yet; their entries show what is to come.
    AppendMenuW(m, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(plugins), L"プラグイン");
    AppendMenuW(m, MF_STRING | MF_GRAYED, MenuId::pmPluginOption, L"プラグインオプション");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING, MenuId::pmHelp, L"ヘルプ");
    AppendMenuW(m, MF_STRING, MenuId::pmStartWithWindows, L"Windows 起動時に自動実行");
    AppendMenuW(m, MF_STRING, MenuId::pmJwReport, L"Jw_cad の画面情報をコピー");
    AppendMenuW(m, MF_STRING, MenuId::pmDebugLog, L"デバッグログを吐出す");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING, MenuId::pmWebPage, L"ウェブサイト");
    AppendMenuW(m, MF_STRING, MenuId::pmVerInfo, L"バージョン情報");
    AppendMenuW(m, MF_STRING, MenuId::pmEnd, L"ざぴとEXEの終了");
}

void TrayMenu::setLayerFileEntries(const LayerFileEntries& entries) {
    for (int n = 0; n < kLayerFileSlots; ++n) {
        std::wstring caption = literalMenuText(entries.captions[n]);
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STRING | MIIM_STATE;
        // `checked` counts from 1, so 2 marks the item at n = 1, and 0 marks none. MIIM_STATE
        // replaces the item's whole state, not just the check mark.
        item.fState = entries.checked == n + 1 ? MFS_CHECKED : MFS_UNCHECKED;
        item.dwTypeData = caption.data();
        SetMenuItemInfoW(menu_.get(), MenuId::pmLay1 + n, FALSE, &item);
    }
}

void TrayMenu::setOptionEnabled(bool enabled) {
    EnableMenuItem(menu_.get(), MenuId::pmOption, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool TrayMenu::optionEnabled() const {
    // GetMenuState gives -1 for an id it can't find; with all bits set, that too reads as
    // disabled.
    return !(GetMenuState(menu_.get(), MenuId::pmOption, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

void TrayMenu::setStartWithWindowsChecked(bool checked) {
    CheckMenuItem(menu_.get(), MenuId::pmStartWithWindows, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TrayMenu::show(HWND owner) {
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere,
    // and without the posted message a second opening could fail.
    SetForegroundWindow(owner);
    // Returns only after the menu has closed. Without TPM_RETURNCMD the choice is sent to `owner`
    // instead of being returned.
    TrackPopupMenuEx(menu_.get(), TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
}
