// The layer-name map of the real zapito.exe, opened from its tray icon, searched and copied;
// and the group's scale after the popup's name.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "drawing_folder_setting.h"
#include "support/jww_builder.h"
#include "win32/layer_map/layer_map_window.h"
#include "win32/shell/menu_ids.h"
#include "zapito_session.h"

namespace {

// Opens the layer-name map of a running zapito.exe by tray icon or command, then checks its lists,
// its search, its copied text and the scale shown in popups. One set of small functions gives the
// names and scales both to the drawing written to disk and to the expected texts, so the two sides
// agree by construction. The list views belong to another process, so their cells are read through
// memory allocated there. Each test writes its drawing before starting the programs, and waits for
// names to be noticed before it compares them.
const wchar_t kHexDigits[] = L"0123456789ABCDEF";
// Two polls of the names' once-a-second look, with room for a loaded machine.
constexpr DWORD kNoticeMs = 1300;

// wchar_t is 16 bits wide on Windows, so each unit is copied unchanged, surrogate pairs included.
std::u16string utf16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Group 3 alone has a full-width Latin name, so a search for "plan3" has exactly one hit; group 10
// is 図面群A.
std::wstring mapGroupName(int group) { return group == 3 ? L"ＰＬＡＮ３" : std::wstring(L"図面群") + kHexDigits[group]; }
// Names are unique across the 256 layers: group 5, layer 10 is 層5-A. The two special names in
// group 2 serve the searches, one by kanji and one by half-width katakana.
std::wstring mapLayerName(int group, int layer) {
    if (group == 2 && layer == 3) return L"壁芯";
    if (group == 2 && layer == 4) return L"カベ仕上げ";
    return std::wstring(L"層") + kHexDigits[group] + L"-" + kHexDigits[layer];
}
// Every group's scale: 1/100 mostly; 1/1 for group 0, 1/1.5 for group 5, none usable for 7.
double mapScale(int group) { return group == 0 ? 1.0 : group == 5 ? 1.5 : group == 7 ? 0.0 : 100.0; }
// Must be changed together with mapScale: this is the text expected for the same number, and the
// unusable 0.0 of group 7 becomes an empty text.
std::wstring mapScaleText(int group) { return group == 0 ? L"1/1" : group == 5 ? L"1/1.5" : group == 7 ? L"" : L"1/100"; }

// A drawing as Unicode builds of Jw_cad save it, written to group 2, layer 3.
std::string mapDrawing() {
    jww::Drawing d;
    d.memo = jww::wide(u"");
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) d.layer(g, l) = jww::wide(utf16(mapLayerName(g, l)));
        d.groups[g] = jww::wide(utf16(mapGroupName(g)));
        d.groupFields[g].scale = mapScale(g);
    }
    // Group 2 and its layer 3 are the places where the map must show 書込.
    d.writeGroup = 2;
    d.groupFields[2].writeLayer = 3;
    return d.bytes();
}

// What the copy must give for that drawing.
std::wstring expectedClipboard() {
    // Gives 256 lines of five tab-separated columns, the last line also ending in CRLF; group 2,
    // layer 3 is "2", "3", 図面群2, 壁芯, 1/100. Each line starts from a std::wstring because adding a
    // character to a literal would move a pointer instead of joining text.
    std::wstring text;
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l)
            text += std::wstring(1, kHexDigits[g]) + L"\t" + kHexDigits[l] + L"\t" + mapGroupName(g) + L"\t" +
                    mapLayerName(g, l) + L"\t" + mapScaleText(g) + L"\r\n";
    return text;
}

// Wine's own notification area on a bare X server, and zapito's icon in it (the only one).
HWND trayIconWindow() {
    HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    // The test for null matters: with a null parent FindWindowExW would search the desktop's own
    // children instead of failing.
    return tray ? FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr) : nullptr;
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void postToTrayIcon(UINT message, WPARAM keys) {
    HWND icon = trayIconWindow();
    ASSERT_TRUE(icon) << "no tray icon window";
    RECT r{};
    GetClientRect(icon, &r);
    // The position is in client coordinates, where left and top are 0, so half of right and bottom
    // is the icon's centre.
    PostMessageW(icon, message, keys, MAKELPARAM(r.right / 2, r.bottom / 2));
}

// The text of a list-view cell in another process: the request and the text live in its memory.
std::wstring cellText(HWND list, DWORD processId, int row, int column) {
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return L"<no access>";
    constexpr int kChars = 256;
    // One block holds the request first and the text buffer right behind it. LVITEMW contains
    // pointers, so the test and zapito.exe must have the same pointer size for the layouts to
    // match.
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    std::wstring text(kChars, L'\0');
    if (remote) {
        LVITEMW item{};
        item.iSubItem = column;
        item.cchTextMax = kChars;
        // An address in the other process: it is computed here but must not be dereferenced on
        // this side.
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
        // List-view messages are not marshalled between processes, hence the remote block. The
        // call returns after the text is written, with its length without the terminator, so the
        // read below is in time and the resize cuts off the unused rest.
        const auto length = SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(process, remote + sizeof(LVITEMW), text.data(), kChars * sizeof(wchar_t), nullptr);
        text.resize(static_cast<std::size_t>(length));
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

int rowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

// Press and release go in as one SendInput call, so no other input falls between them. They reach
// whichever window is in the foreground, which the caller must have made sure of; the pause lets
// the key take effect before the next one.
void pressKey(WORD key) {
    INPUT keys[2]{};
    for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = key;
    keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    pumpFor(100);
}

// Ctrl encloses the key: it goes down first and up last, or the key would arrive without it. There
// is no pause here, so the caller polls for the effect.
void pressCtrl(WORD key) {
    INPUT keys[4]{};
    for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = key;
    keys[2].ki.wVk = key;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
}

// Lines of a clipboard text that differ from the expected one, for a readable failure.
std::string firstDifference(const std::wstring& seen, const std::wstring& expected) {
    // Counts from 0 and stops at the end of the shorter text, so a text that was cut off reports
    // its own length as the position.
    std::size_t at = 0;
    while (at < seen.size() && at < expected.size() && seen[at] == expected[at]) ++at;
    return "first difference at character " + std::to_string(at) + " of " + std::to_string(expected.size()) +
           " (seen " + std::to_string(seen.size()) + ")";
}

}  // namespace

class LayerMapTest : public ZapitoSession {
protected:
    // A hidden map counts as closed. The window is looked up afresh each time, so no test relies
    // on a handle from before a close.
    HWND mapWindow() const {
        HWND map = topLevelWindow(zapito->id(), kLayerMapWindowClass);
        return map && IsWindowVisible(map) ? map : nullptr;
    }
    HWND mapControl(int id) const { return GetDlgItem(mapWindow(), id); }
    std::wstring cell(int listId, int row, int column) const {
        return cellText(mapControl(listId), zapito->id(), row, column);
    }
    void openByCommand() {
        PostMessageW(topLevelWindow(zapito->id(), kMainWindowClass), WM_COMMAND, MenuId::pmLayerMap, 0);
        ASSERT_TRUE(waitUntil([&] { return mapWindow() != nullptr; }, 5000)) << "the map did not open";
    }
    // Names read: the group list shows the name of group 2 as the drawing has it.
    bool showsDrawing() const { return mapWindow() && cell(LayerMapWindow::lvGroups, 2, 1) == mapGroupName(2); }

    // The base fixture is constructed first, so folder is ready here. Its path ends in a
    // backslash, which the substr removes.
    DrawingFolderSetting registry{folder.path().substr(0, folder.path().size() - 1)};
};

TEST_F(LayerMapTest, OpensFromTheTrayMenuAndByDoubleClickAndEscClosesIt) {
    ASSERT_NO_FATAL_FAILURE(startZapito());
    ASSERT_TRUE(waitUntil([] { return trayIconWindow() != nullptr; }, 5000));

    // Right-click, then the entry right below ジェネラルオプション with the keyboard, as a user
    // would (the menu is zapito's, in front).
    ASSERT_NO_FATAL_FAILURE(postToTrayIcon(WM_RBUTTONDOWN, MK_RBUTTON));
    ASSERT_NO_FATAL_FAILURE(postToTrayIcon(WM_RBUTTONUP, 0));
    HWND menu = nullptr;
    // The handle is assigned inside the condition, so each try looks for the menu again; #32768 is
    // the system's window class for menus.
    ASSERT_TRUE(waitUntil([&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); }, 5000));
    // The keys go to the foreground: zapito takes it before it opens the menu, and under load
    // that can reach the window system after the menu shows.
    ASSERT_TRUE(waitUntil(
        [&] {
            DWORD owner = 0;
            GetWindowThreadProcessId(GetForegroundWindow(), &owner);
            return owner == zapito->id();
        },
        5000))
        << "zapito never came to the front for its menu";
    pumpFor(200);
    // The first Down marks the top entry, the second the one below it, and Return chooses that; a
    // change in the menu's order breaks this step.
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) pressKey(key);
    ASSERT_TRUE(waitUntil([&] { return mapWindow() != nullptr; }, 5000)) << "the menu entry opened no map";
    HWND map = mapWindow();
    EXPECT_EQ(windowText(map), L"レイヤ名一覧");
    // The window exists a moment before it is activated.
    EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == map; }, 3000)) << "opened by the user, it comes forward";
    ASSERT_EQ(rowCount(mapControl(LayerMapWindow::lvGroups)), 16);
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 3, 1), groupName(3));
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 3, 2), L"") << "no scale for a settings file's names";
    // Nothing has been chosen yet, so the layer list shows group 0.
    EXPECT_EQ(cell(LayerMapWindow::lvLayers, 5, 1), layerName(0, 5));

    // Esc closes it.
    PostMessageW(mapControl(LayerMapWindow::txSearch), WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(waitUntil([&] { return mapWindow() == nullptr; }, 5000)) << "Esc left the map open";

    ASSERT_NO_FATAL_FAILURE(postToTrayIcon(WM_LBUTTONDBLCLK, MK_LBUTTON));
    ASSERT_TRUE(waitUntil([&] { return mapWindow() != nullptr; }, 5000)) << "a double-click opened no map";
    EXPECT_EQ(mapWindow(), map) << "the same window, shown again";
}

TEST_F(LayerMapTest, AFollowedDrawingIsSearchedAcrossWidthsAndCopiedWithItsScales) {
    folder.writeFile(L"平面図.jww", mapDrawing());
    ASSERT_NO_FATAL_FAILURE(startZapito({.followDrawing = true}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0, L"平面図.jww"));
    pumpFor(kNoticeMs);
    ASSERT_NO_FATAL_FAILURE(openByCommand());
    ASSERT_TRUE(waitUntil([&] { return showsDrawing(); }, 3000)) << "the map shows no drawing names";

    // The window writes "S=" before the scale, while the copied text has the bare 1/100.
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 2, 2), L"S=1/100");
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 5, 2), L"S=1/1.5");
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 7, 2), L"") << "an unusable scale shows none";
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 2, 3), L"書込") << "the write group is marked";

    // A half-width query finds the full-width name; choosing the result shows its group.
    HWND search = mapControl(LayerMapWindow::txSearch);
    HWND results = mapControl(LayerMapWindow::lvResults);
    // Unlike the list-view messages, WM_SETTEXT is marshalled by the system, so a pointer into
    // this process will do.
    SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"plan3"));
    ASSERT_TRUE(waitUntil([&] { return rowCount(results) == 1; }, 2000)) << rowCount(results);
    EXPECT_EQ(cell(LayerMapWindow::lvResults, 0, 0), L"3 ＰＬＡＮ３");
    EXPECT_TRUE(IsWindowVisible(results));
    EXPECT_FALSE(IsWindowVisible(mapControl(LayerMapWindow::lvGroups))) << "the results take the groups' place";

    // Three half-width characters, the voiced mark being one of its own, must match the two
    // full-width characters カベ. A layer hit is listed as group-layer and name, a group hit with
    // the group's digit alone.
    SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ｶﾍﾞ"));
    ASSERT_TRUE(waitUntil([&] { return rowCount(results) == 1; }, 2000)) << rowCount(results);
    EXPECT_EQ(cell(LayerMapWindow::lvResults, 0, 0), L"2-4 カベ仕上げ");
    SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"芯"));
    ASSERT_TRUE(waitUntil([&] { return rowCount(results) == 1; }, 2000)) << rowCount(results);
    EXPECT_EQ(cell(LayerMapWindow::lvResults, 0, 0), L"2-3 壁芯");
    LVITEMW chosen{};
    // LVM_SETITEMSTATE takes the row from wParam and reads just state and stateMask, so this
    // request needs no text buffer behind it.
    chosen.stateMask = chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, zapito->id());
    ASSERT_TRUE(process);
    void* remote = VirtualAllocEx(process, nullptr, sizeof chosen, MEM_COMMIT, PAGE_READWRITE);
    WriteProcessMemory(process, remote, &chosen, sizeof chosen, nullptr);
    // Sent, not posted: the list has finished with the remote block before it is freed.
    SendMessageW(results, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(remote));
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    EXPECT_EQ(cell(LayerMapWindow::lvLayers, 3, 1), L"壁芯") << "group 2's layers are listed";
    EXPECT_EQ(cell(LayerMapWindow::lvLayers, 3, 2), L"書込") << "the write layer is marked";
    SendMessageW(search, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(mapControl(LayerMapWindow::lvGroups)) != FALSE; }, 2000));

    // Ctrl+C (the focus in the search box, nothing marked there), then the button: the whole map as text.
    emptyClipboard();
    // pressCtrl types into the foreground window, so the map must be there before the keys are
    // sent.
    SetForegroundWindow(mapWindow());
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == mapWindow(); }, 2000));
    pressCtrl('C');
    std::optional<std::wstring> copied;
    EXPECT_TRUE(waitUntil([&] { return (copied = clipboardText()).has_value(); }, 3000)) << "Ctrl+C copied nothing";
    if (copied) {
        // EXPECT_TRUE on the comparison instead of EXPECT_EQ: a failure then prints the position
        // and not two texts of 256 lines.
        EXPECT_TRUE(*copied == expectedClipboard()) << firstDifference(*copied, expectedClipboard());
    }

    // Without this the text left by Ctrl+C would let a button that does nothing pass.
    emptyClipboard();
    SendMessageW(mapControl(LayerMapWindow::btCopy), BM_CLICK, 0, 0);
    copied = clipboardText();
    ASSERT_TRUE(copied) << "the copy button copied nothing";
    EXPECT_TRUE(*copied == expectedClipboard()) << firstDifference(*copied, expectedClipboard());
}

TEST_F(LayerMapTest, TheMapFollowsARegisteredDrawingAndItsChanges) {
    folder.writeFile(L"plan.jww", mapDrawing());
    ASSERT_NO_FATAL_FAILURE(startZapito({.secondLayerFile = L"plan.jww"}));
    ASSERT_NO_FATAL_FAILURE(openByCommand());
    // Registering the drawing as the second file is not enough to show it: the first file's names
    // are in use until the switch.
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 2, 1), groupName(2));
    // Switching to the drawing as the layer-name file refreshes the open map.
    SendMessageW(topLevelWindow(zapito->id(), kMainWindowClass), WM_COMMAND, MenuId::pmLay1 + 1, 0);
    ASSERT_TRUE(waitUntil([&] { return showsDrawing(); }, 3000)) << "the open map kept the old names";
    EXPECT_EQ(cell(LayerMapWindow::lvGroups, 5, 2), L"S=1/1.5");
    emptyClipboard();
    SendMessageW(mapControl(LayerMapWindow::btCopy), BM_CLICK, 0, 0);
    const std::optional<std::wstring> copied = clipboardText();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(*copied == expectedClipboard()) << firstDifference(*copied, expectedClipboard());
}

TEST_F(LayerMapTest, ThePopupAddsTheGroupsScaleOnlyWithTheOptionAndADrawing) {
    folder.writeFile(L"平面図.jww", mapDrawing());
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000, .followDrawing = true, .showGroupScale = true}));
    // A settings file's names: the name alone.
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));
    ASSERT_TRUE(hoverAndExpect(layerButton(6), layerName(0, 6)));

    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 2, L"平面図.jww"));
    pumpFor(kNoticeMs);
    // A layer's popup carries the scale of the current group, here 2, joined by a full-width
    // space; a group's popup carries that group's own scale.
    ASSERT_TRUE(hoverAndExpect(layerButton(3), L"壁芯　S=1/100"));
    ASSERT_TRUE(hoverAndExpect(groupButton(5), mapGroupName(5) + L"　S=1/1.5"));
    ASSERT_TRUE(hoverAndExpect(groupButton(0), mapGroupName(0) + L"　S=1/1"));
    // Group 7 has the unusable scale 0.0, so neither the scale nor the full-width space may follow
    // the name.
    ASSERT_TRUE(hoverAndExpect(groupButton(7), mapGroupName(7))) << "no scale to add";
}

// The counterpart of the test above: same drawing and same group, with showGroupScale left out.
TEST_F(LayerMapTest, WithoutTheOptionThePopupShowsTheNameAlone) {
    folder.writeFile(L"平面図.jww", mapDrawing());
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000, .followDrawing = true}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 2, L"平面図.jww"));
    pumpFor(kNoticeMs);
    ASSERT_TRUE(hoverAndExpect(layerButton(3), L"壁芯"));
    ASSERT_TRUE(hoverAndExpect(groupButton(5), mapGroupName(5)));
}
