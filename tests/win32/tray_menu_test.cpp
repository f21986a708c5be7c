// The tray menu as the program builds it, read back from the system's menu: captions, order,
// separators, sub-menus, check marks and disabled entries.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/layer_file_menu.h"
#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "win32/shell/menu_ids.h"
#include "win32/shell/tray_menu.h"

namespace {

// Equality is the defaulted member-wise one, so a difference in a single field fails a comparison.
// The expected lists fill items by position: {L"プラグイン", 0, false, true, false, true} is a caption,
// id 0, no separator, a sub-menu, unchecked, disabled. A field inserted in the middle would shift
// the values in those lists.
struct Item {
    std::wstring caption;  // empty for a separator
    UINT id = 0;
    bool separator = false, submenu = false, checked = false, disabled = false;
    bool operator==(const Item&) const = default;
};

// Used by gtest when a comparison fails. Characters outside ASCII print as "?", so "レイヤ名一覧"
// appears as six question marks and the id tells which entry it was.
std::ostream& operator<<(std::ostream& out, const Item& item) {
    out << "{";
    for (wchar_t c : item.caption) out << (c < 128 ? static_cast<char>(c) : '?');
    return out << " id=" << item.id << (item.separator ? " separator" : "") << (item.submenu ? " submenu" : "")
               << (item.checked ? " checked" : "") << (item.disabled ? " disabled" : "") << "}";
}

std::vector<Item> readMenu(HMENU menu) {
    std::vector<Item> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[512] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 511;
        // TRUE makes i a position. Lookup by command id could not reach the separators and
        // sub-menus one by one.
        EXPECT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info)) << i;
        Item item;
        item.caption = text;
        item.separator = (info.fType & MFT_SEPARATOR) != 0;
        item.submenu = info.hSubMenu != nullptr;
        // Sub-menus and separators send no command, so whatever id the system keeps for them is
        // replaced by 0, which the expected lists use.
        item.id = item.submenu || item.separator ? 0 : info.wID;
        item.checked = (info.fState & MFS_CHECKED) != 0;
        // Wine marks separators grayed; for them the state means nothing.
        item.disabled = !item.separator && (info.fState & MFS_DISABLED) != 0;
        items.push_back(item);
    }
    return items;
}

HMENU subMenu(HMENU menu, int position) { return GetSubMenu(menu, position); }

class TrayMenuTest : public CoreTest {};

TEST_F(TrayMenuTest, HasTheEntriesInOrderWithThePlugInsDisabled) {
    TrayMenu menu;
    const std::vector<Item> expected{
        {L"ジェネラルオプション", MenuId::pmOption},
        {L"レイヤ名一覧", MenuId::pmLayerMap},
        {L"レイヤファイル", 0, false, true},
        {L"", 0, true},
        {L"プラグイン", 0, false, true, false, true},
        {L"プラグインオプション", MenuId::pmPluginOption, false, false, false, true},
        {L"", 0, true},
        {L"ヘルプ", MenuId::pmHelp},
        {L"Windows 起動時に自動実行", MenuId::pmStartWithWindows},
        {L"Jw_cad の画面情報をコピー", MenuId::pmJwReport},
        {L"デバッグログを吐出す", MenuId::pmDebugLog},
        {L"", 0, true},
        {L"ウェブサイト", MenuId::pmWebPage},
        {L"バージョン情報", MenuId::pmVerInfo},
        {L"ざぴとEXEの終了", MenuId::pmEnd},
    };
    EXPECT_EQ(readMenu(menu.handle()), expected);

    std::vector<Item> plugins;
    // The plug-in ids are consecutive: n = 1 gives pmPlugin1 and n = 5 gives pmPlugin1 + 4. New
    // ids put between them would break this.
    for (int n = 1; n <= 5; ++n) plugins.push_back({L"プラグイン" + std::to_wstring(n), MenuId::pmPlugin1 + n - 1});
    // Positions count separators too, so the plug-in sub-menu is 4: options, layer names, layer
    // files, separator, plug-ins.
    EXPECT_EQ(readMenu(subMenu(menu.handle(), 4)), plugins);

    // Only one options dialog at a time: its entry is disabled while one is open.
    menu.setOptionEnabled(false);
    EXPECT_TRUE(readMenu(menu.handle())[0].disabled);
    menu.setOptionEnabled(true);
    EXPECT_FALSE(readMenu(menu.handle())[0].disabled);

    // The start-with-Windows entry carries the mark, and only it.
    for (bool on : {true, false}) {
        menu.setStartWithWindowsChecked(on);
        // Starts from the unmarked list in each round, so the comparison also shows that
        // unchecking restores the whole menu and that no other entry changed.
        std::vector<Item> marked = expected;
        marked[8].checked = on;
        EXPECT_EQ(readMenu(menu.handle()), marked) << on;
    }
}

TEST_F(TrayMenuTest, LayerFileEntriesShowThePathsLiterallyAndCheckOnlyTheActiveOne) {
    CM::strLayFile1 = "C:\\jww\\Jw_win.jwf";
    CM::strLayFile2 = "VOID";
    CM::strLayFile3 = "D:\\R&D\\設計&施工.jwf";  // "&" would otherwise underline the next letter
    CM::strLayFile4 = "";
    // Each "&" in a path is doubled for the menu, those already in pairs included: the two here
    // become four in the expected caption.
    CM::strLayFile5 = "E:\\&&\\x.jwf";
    CM::intLayNameNun = 3;
    TrayMenu menu;
    menu.setLayerFileEntries(fcpmLayCaption());
    const std::vector<Item> expected{
        {L"Layer1：C:\\jww\\Jw_win.jwf", MenuId::pmLay1},
        {L"Layer2：VOID", MenuId::pmLay1 + 1},
        {L"Layer3：D:\\R&&D\\設計&&施工.jwf", MenuId::pmLay1 + 2, false, false, true},
        {L"Layer4：", MenuId::pmLay1 + 3},
        {L"Layer5：E:\\&&&&\\x.jwf", MenuId::pmLay1 + 4},
    };
    EXPECT_EQ(readMenu(subMenu(menu.handle(), 2)), expected);

    // Another choice moves the mark; a number outside 1 to 5 leaves none.
    for (int active : {5, 0}) {
        SCOPED_TRACE(active);
        CM::intLayNameNun = active;
        // The captions are asked for again after the number changes, because the menu learns the
        // active entry only from what fcpmLayCaption() returns.
        menu.setLayerFileEntries(fcpmLayCaption());
        const std::vector<Item> items = readMenu(subMenu(menu.handle(), 2));
        // With active = 5 only n = 4 may be checked. With active = 0 the sum n + 1 runs from 1 to
        // 5 and never matches, so all five must be unchecked.
        for (int n = 0; n < 5; ++n) EXPECT_EQ(items[n].checked, n + 1 == active) << n;
    }
}

}  // namespace
