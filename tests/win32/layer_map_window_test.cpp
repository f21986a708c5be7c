// The layer-name map window in this process: its layout at 96 and 144 DPI and when its monitor's
// scaling changes, the keyboard, the search, following the names without coming forward, and
// the place it remembers.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "message_pump.h"
#include "support/clipboard_text.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "support/held_clipboard.h"
#include "win32/dpi_scaling.h"
#include "win32/handles.h"
#include "win32/layer_map/layer_map_window.h"
#include "win32/shell/main_window.h"
#include "win32/shell/menu_ids.h"
#include "win32/system/clipboard.h"
#include "win32/system/cp932.h"

using M = LayerMapWindow;

namespace {

std::wstring className(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

// Window rectangles come in screen coordinates. A RECT lies in memory as two POINTs, so a count of
// 2 converts both corners to the parent's client coordinates.
RECT rectIn(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE extentIn(HWND control, const std::wstring& text) {
    WindowDc dc(control);
    // A window's DC starts with the system font, not the control's. Without selecting the font
    // from WM_GETFONT, the extent would be that of text the control does not draw.
    Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

std::wstring textOf(HWND window) {
    // The length excludes the terminating NUL, so one more character is made room for.
    // GetWindowTextW returns the count without the NUL, and the resize cuts the string to that.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The row travels in the message's wParam, the column in iSubItem. The text comes back through a
// buffer of 256 characters, NUL included, so a longer cell would be compared cut short.
std::wstring cell(HWND list, int row, int column) {
    wchar_t text[256]{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

int rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring headerText(HWND list, int column) {
    wchar_t text[64]{};
    LVCOLUMNW query{};
    query.mask = LVCF_TEXT;
    query.pszText = text;
    query.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&query));
    return text;
}

// Runs this thread's messages through the map's keyboard handling, as the program's loop does.
void pumpKeys(int ms) {
    // The deadline may wrap past the 32-bit tick count. The loop therefore tests the signed
    // difference: with until at 50 and the count at 4294967290, the subtraction gives 56, still to
    // wait. Comparing the two values directly would end the loop at once.
    const DWORD until = GetTickCount() + ms;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message the map's keyboard handling has taken must not be dispatched as well, or
            // the focused control would act on the same key again.
            if (ModelessWindow::preTranslate(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (static_cast<int>(until - GetTickCount()) > 0);
}

// Sends real keyboard input, which goes to whatever window has the foreground, so the map must be
// in front when this is called. The keys take effect only as the messages are pumped at the end.
void pressKey(WORD key, bool shift = false) {
    std::vector<INPUT> keys;
    auto add = [&](WORD k, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = k;
        input.ki.dwFlags = flags;
        keys.push_back(input);
    };
    if (shift) add(VK_SHIFT, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    // Shift is released after the key, within the same batch. Left out, it would stay down for the
    // key presses that follow.
    if (shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    pumpKeys(150);
}

// Each test starts with the same drawing in the layer name table and no map. A test calls
// openMap() before it uses control(), changeDpi() or the window handle; the member dpi follows the
// open map and is the base for the next change of scaling.
class LayerMapWindowTest : public CoreTest {
protected:
    LayerMapWindowTest() {
        LayerNameRows names;
        // The first index is the group. Column 0 holds the group's own name and column n + 1 the
        // name of layer n, so names[2][4] is layer 3 of group 2, which the search lists as "2-3".
        names[2][0] = "平面図";
        names[2][4] = "壁芯";
        names[9][0] = "ＰＬＡＮ２";
        DrawingGroups groups;
        for (DrawingGroup& g : groups.groups) g.scale = 100.0;
        groups.groups[5].scale = 1.5;
        groups.groups[15].scale = 12345.678;  // a wide scale text
        // Group 2 and its layer 3 are the ones being written to; the tests expect the mark 書込 in
        // those two rows.
        groups.writeGroup = 2;
        groups.groups[2].writeLayer = 3;
        layerNameTable().setDrawingNames(names, groups);
    }
    ~LayerMapWindowTest() override {
        // The window goes first and its leftover messages are handled next, both before the base
        // fixture is torn down.
        map.reset();
        pumpFor(50);
    }
    void openMap() {
        // When a map is already open, as in the loop over the DPIs, the new one is constructed
        // before the assignment destroys the old one.
        map = std::make_unique<LayerMapWindow>(GetModuleHandleW(nullptr), nullptr);
        map->open();
        pumpKeys(100);
        dpi = windowDpi(map->hwnd());
    }
    // What Windows does when the map lands on a monitor with another scaling: suggests its size
    // scaled by the ratio, at the same top left. The suggested rectangle is returned.
    RECT changeDpi(int to) {
        RECT rect;
        GetWindowRect(map->hwnd(), &rect);
        // The ratio is taken from the DPI the map has now, so dpi must be current. A width of 600
        // going from 96 to 144 becomes 600 * 144 / 96 = 900.
        RECT suggested{rect.left, rect.top, rect.left + MulDiv(rect.right - rect.left, to, dpi),
                       rect.top + MulDiv(rect.bottom - rect.top, to, dpi)};
        // The new DPI is passed in both halves of wParam, for x and y, and the suggested rectangle
        // in lParam. SendMessageW returns once the map has handled it, so the local rectangle
        // lives long enough.
        SendMessageW(map->hwnd(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        pumpKeys(50);
        dpi = to;
        return suggested;
    }
    HWND c(int id) const { return map->control(id); }

    std::unique_ptr<LayerMapWindow> map;
    int dpi = 0;  // the map's, as the test last made it
};

// The height of the font a window draws its text in, in pixels.
int fontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
    // lfHeight is negative when it states the character height and positive for the cell height,
    // so the sign is dropped. If the font cannot be read, the zeroed structure gives 0.
    return std::abs(font.lfHeight);
}

// Asks the window the same question Windows asks before it sizes one. A window that leaves the
// minimum unset gives 0 by 0.
SIZE smallestSize(HWND window) {
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.ptMinTrackSize.x, info.ptMinTrackSize.y};
}

// Every visible control inside the client area, none overlapping another, texts and column
// headers fitting.
void expectLaidOut(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    std::vector<HWND> controls;
    // Walks the direct children only; a list's header is a child of the list and so is not counted
    // as a control of its own.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) controls.push_back(child);
    // The groups and the results share one place, so only one of the two lists may be visible. A
    // wrong count leaves this function but not the test that called it.
    ASSERT_EQ(controls.size(), 5u) << "label, box, groups or results, layers, button";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const RECT a = rectIn(controls[i], window);
        const std::string name = wideToCp932(className(controls[i])) + " " + std::to_string(GetDlgCtrlID(controls[i]));
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= client.right && a.bottom <= client.bottom)
            << name << " leaves the window";
        // Starting at i + 1 compares each pair once and no control with itself. Controls that
        // merely touch pass, because right and bottom edges are exclusive: 0 to 100 and 100 to 200
        // have no common area.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            RECT common;
            const RECT b = rectIn(controls[j], window);
            EXPECT_FALSE(IntersectRect(&common, &a, &b)) << name << " overlaps id " << GetDlgCtrlID(controls[j]);
        }
        const std::wstring cls = className(controls[i]);
        RECT inner;
        GetClientRect(controls[i], &inner);
        if (cls == WC_STATICW || cls == WC_BUTTONW) {
            const SIZE text = extentIn(controls[i], textOf(controls[i]));
            // A button needs room for its edges beside the text, so 8 pixels of its width are not
            // counted as usable.
            EXPECT_LE(text.cx, inner.right - (cls == WC_BUTTONW ? 8 : 0)) << name;
            EXPECT_LE(text.cy, inner.bottom) << name;
        }
        if (cls == WC_EDITW) {
            // The box may be empty, so a fixed sample is measured: a capital, a letter with a
            // descender and a kanji, to cover the height that typed text needs.
            EXPECT_LE(extentIn(controls[i], L"Ag漢").cy, inner.bottom) << name;
        }
        if (cls == WC_LISTVIEWW) {
            HWND header = reinterpret_cast<HWND>(SendMessageW(controls[i], LVM_GETHEADER, 0, 0));
            const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
            int total = 0;
            for (int column = 0; column < columns; ++column) {
                const int width = static_cast<int>(SendMessageW(controls[i], LVM_GETCOLUMNWIDTH, column, 0));
                EXPECT_LE(extentIn(controls[i], headerText(controls[i], column)).cx + 8, width)
                    << name << " column " << column;
                total += width;
            }
            // Columns wider than the list's client area would bring up a horizontal scroll bar and
            // hide part of the last column.
            EXPECT_LE(total, inner.right) << name << ": columns wider than the list";
        }
    }
}

}  // namespace

TEST_F(LayerMapWindowTest, EveryPartFitsAt96And144DpiAndAtTheSmallestSize) {
    int screenDpi = 0;
    {
        WindowDc screen(nullptr);
        screenDpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    // Laid out as for each DPI, and for the screen's own (144 in a prefix with LogPixels raised).
    std::printf("screen DPI %d\n", screenDpi);
    for (int wanted : {96, 144, screenDpi}) {
        SCOPED_TRACE(wanted);
        openMap();
        EXPECT_EQ(dpi, screenDpi) << "opened at the scaling of its monitor";
        if (dpi != wanted) changeDpi(wanted);
        HWND w = map->hwnd();
        expectLaidOut(w);
        // The scale and state columns hold their widest texts.
        HWND groups = c(M::lvGroups);
        EXPECT_LE(extentIn(groups, L"S=1/12345.678").cx, SendMessageW(groups, LVM_GETCOLUMNWIDTH, 2, 0));
        EXPECT_LE(extentIn(groups, L"表示のみ").cx, SendMessageW(groups, LVM_GETCOLUMNWIDTH, 3, 0));
        // The window grows with the DPI, the font with it.
        RECT frame;
        GetWindowRect(w, &frame);
        // The opening width is at least 600 at 96 DPI and 900 at 144; the one pixel less allows
        // for rounding.
        EXPECT_GE(frame.right - frame.left, MulDiv(600, wanted, 96) - 1);
        // Made as small as the window allows, and with the results showing.
        SetWindowPos(w, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
        pumpKeys(50);
        expectLaidOut(w);
        // Setting the text of an edit control notifies its parent as typing does, so the search
        // runs and the results list takes the place of the groups.
        SetWindowTextW(c(M::txSearch), L"壁");
        pumpKeys(50);
        expectLaidOut(w);
    }
}

TEST_F(LayerMapWindowTest, AChangeOfScalingRebuildsTheFontsTakesTheSuggestedPlaceAndScalesTheSmallestSize) {
    openMap();
    if (dpi != 96) changeDpi(96);
    HWND w = map->hwnd();
    HWND header = reinterpret_cast<HWND>(SendMessageW(c(M::lvGroups), LVM_GETHEADER, 0, 0));
    const int font96 = fontHeight(c(M::txSearch));
    const int header96 = fontHeight(header);
    ASSERT_GT(font96, 0);
    EXPECT_EQ(smallestSize(w).cx, 600);
    EXPECT_EQ(smallestSize(w).cy, 260);

    const RECT suggested = changeDpi(144);
    RECT frame;
    GetWindowRect(w, &frame);
    EXPECT_TRUE(EqualRect(&frame, &suggested)) << "at " << frame.left << "," << frame.top << " size "
                                               << frame.right - frame.left << "x" << frame.bottom - frame.top;
    // Every part in the new font: the box, the lists' headers, the button.
    EXPECT_NEAR(fontHeight(c(M::txSearch)), font96 * 3 / 2.0, 1.0);
    EXPECT_NEAR(fontHeight(header), header96 * 3 / 2.0, 1.0);
    EXPECT_EQ(fontHeight(c(M::btCopy)), fontHeight(c(M::txSearch)));
    EXPECT_EQ(smallestSize(w).cx, 900);
    EXPECT_EQ(smallestSize(w).cy, 390);
    expectLaidOut(w);
    // Made as small as it can be at the new scaling, everything still fits.
    SetWindowPos(w, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER);
    pumpKeys(50);
    GetWindowRect(w, &frame);
    EXPECT_GE(frame.right - frame.left, 900);
    expectLaidOut(w);

    // And back.
    changeDpi(96);
    // Compared exactly, so a round trip through 144 DPI may not leave the font even one pixel off.
    EXPECT_EQ(fontHeight(c(M::txSearch)), font96);
    EXPECT_EQ(smallestSize(w).cx, 600);
    expectLaidOut(w);
}

TEST_F(LayerMapWindowTest, TabMovesBetweenThePartsArrowsChooseAGroupAndEscCloses) {
    openMap();
    // Everything below depends on this: the simulated keys go to the foreground window, and
    // GetFocus() sees only the focus of this thread.
    ASSERT_EQ(GetForegroundWindow(), map->hwnd());
    EXPECT_EQ(GetFocus(), c(M::txSearch)) << "typing searches at once";
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), c(M::lvGroups));
    pressKey(VK_DOWN);
    pressKey(VK_DOWN);
    EXPECT_EQ(map->shownGroup(), 2) << "from group 0, two down";
    EXPECT_EQ(cell(c(M::lvLayers), 3, 1), L"壁芯");
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), c(M::lvLayers));
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), c(M::btCopy));
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), c(M::txSearch));
    pressKey(VK_TAB, true);
    EXPECT_EQ(GetFocus(), c(M::btCopy)) << "Shift+Tab goes back";
    pressKey(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(map->hwnd()));
}

TEST_F(LayerMapWindowTest, SearchResultsShowTheirGroupAndMarksFollowTheDrawing) {
    openMap();
    HWND groups = c(M::lvGroups), layers = c(M::lvLayers), results = c(M::lvResults);
    ASSERT_EQ(rows(groups), 16);
    EXPECT_EQ(cell(groups, 2, 1), L"平面図");
    EXPECT_EQ(cell(groups, 2, 2), L"S=1/100");
    EXPECT_EQ(cell(groups, 5, 2), L"S=1/1.5");
    EXPECT_EQ(cell(groups, 2, 3), L"書込");
    EXPECT_EQ(cell(groups, 0, 1), L"0ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)") << "a default shows as the popup shows it";

    // The name is stored as full-width capitals, ＰＬＡＮ２, so this hit shows that the search ignores
    // both case and character width.
    SetWindowTextW(c(M::txSearch), L"plan2");
    pumpKeys(50);
    ASSERT_EQ(rows(results), 1);
    EXPECT_EQ(cell(results, 0, 0), L"9 ＰＬＡＮ２");
    EXPECT_TRUE(IsWindowVisible(results));
    EXPECT_FALSE(IsWindowVisible(groups));

    SetWindowTextW(c(M::txSearch), L"壁");
    pumpKeys(50);
    ASSERT_EQ(rows(results), 1);
    EXPECT_EQ(cell(results, 0, 0), L"2-3 壁芯");
    LVITEMW chosen{};
    // Only the bits named in stateMask are changed, so both fields get the same value. The list
    // reports the change to the map as it would for a click.
    chosen.stateMask = chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(results, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&chosen));
    EXPECT_EQ(map->shownGroup(), 2);
    // Starting at -1 searches from the first row on, and the answer is the first selected row, or
    // -1 if there is none. Layer 3 sits in row 3.
    EXPECT_EQ(SendMessageW(layers, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3);
    EXPECT_EQ(cell(layers, 3, 2), L"書込");

    // A character code page 932 lacks is in no name.
    SetWindowTextW(c(M::txSearch), L"\u00E9");
    pumpKeys(50);
    EXPECT_EQ(rows(results), 0);
    SetWindowTextW(c(M::txSearch), L"");
    pumpKeys(50);
    EXPECT_TRUE(IsWindowVisible(groups));
    EXPECT_FALSE(IsWindowVisible(results));
}

TEST_F(LayerMapWindowTest, NewNamesRefillTheOpenMapWithoutBringingItForward) {
    openMap();
    // Another window of this process in front, as Jw_cad would be.
    HWND other = CreateWindowExW(0, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    pumpKeys(50);
    ASSERT_EQ(GetForegroundWindow(), other);

    LayerNameRows names;
    names[2][0] = "改訂平面図";
    // Set without the drawing's groups this time, which is why the scale column is expected to be
    // empty after the refresh.
    layerNameTable().setDrawingNames(names);
    map->refreshIfChanged();
    pumpKeys(50);
    EXPECT_EQ(cell(c(M::lvGroups), 2, 1), L"改訂平面図");
    EXPECT_EQ(cell(c(M::lvGroups), 2, 2), L"") << "this reading has no scales";
    EXPECT_EQ(GetForegroundWindow(), other);

    // Hidden, it does nothing until it is opened again.
    SendMessageW(map->hwnd(), WM_CLOSE, 0, 0);
    names[2][0] = "第三版";
    layerNameTable().setDrawingNames(names);
    map->refreshIfChanged();
    EXPECT_EQ(cell(c(M::lvGroups), 2, 1), L"改訂平面図");
    map->open();
    EXPECT_EQ(cell(c(M::lvGroups), 2, 1), L"第三版");
    DestroyWindow(other);
}

TEST_F(LayerMapWindowTest, ACopyWhileAnotherProgramHoldsTheClipboardSaysSoAndLeavesWhatTheUserCopied) {
    openMap();
    ASSERT_TRUE(putOnClipboard(map->hwnd(), L"what the user copied"));
    // Sends what the button sends its parent when clicked. The call returns after the copy was
    // tried, so the clipboard's holder is still in place for the whole attempt.
    const auto clickCopy = [&] {
        SendMessageW(map->hwnd(), WM_COMMAND, MAKEWPARAM(M::btCopy, BN_CLICKED), reinterpret_cast<LPARAM>(c(M::btCopy)));
    };
    {
        HeldClipboard held;
        ASSERT_TRUE(held.opened());
        clickCopy();
    }
    // Read after the block has ended, since the clipboard cannot be opened here while another
    // holder has it open.
    EXPECT_EQ(clipboardText(), std::optional<std::wstring>(L"what the user copied"));
    EXPECT_EQ(dialogs.errors,
              std::vector<std::string>{"クリップボードに書き込めません。ほかのプログラムが使用中かもしれません。"});
    // Once the other program lets go, the button copies the map.
    clickCopy();
    const std::optional<std::wstring> copied = clipboardText();
    ASSERT_TRUE(copied);
    // One line of the copied table: group 2, layer 3, then the group's and the layer's name,
    // separated by tabs. The line break in front ties the match to the start of a line.
    EXPECT_NE(copied->find(L"\r\n2\t3\t平面図\t壁芯\t"), std::wstring::npos);
}

TEST_F(LayerMapWindowTest, ThePlaceIsRememberedAndAPlaceWhoseCaptionCannotBeReachedIsMovedOnScreen) {
    openMap();
    SetWindowPos(map->hwnd(), nullptr, 40, 50, 1000, 700, SWP_NOZORDER);
    // SetWindowPos does not go through the mouse's move loop, so the message that ends such a move
    // is sent by hand.
    SendMessageW(map->hwnd(), WM_EXITSIZEMOVE, 0, 0);
    SendMessageW(map->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(CM::intMapLeft, 40);
    EXPECT_EQ(CM::intMapTop, 50);
    EXPECT_EQ(CM::intMapWidth, 1000);
    EXPECT_EQ(CM::intMapHeight, 700);

    map.reset();
    openMap();
    RECT at;
    GetWindowRect(map->hwnd(), &at);
    EXPECT_EQ(at.left, 40);
    EXPECT_EQ(at.top, 50);
    EXPECT_EQ(at.right - at.left, 1000);

    // The old map is destroyed before the place is changed, so nothing it does at its end can
    // overwrite the values set here.
    map.reset();
    CM::intMapLeft = -30000;
    CM::intMapTop = -30000;
    openMap();
    GetWindowRect(map->hwnd(), &at);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(at.left, work.left);
    EXPECT_GE(at.top, work.top);
    EXPECT_LE(at.right, work.right);

    // Mostly on the screen, but the caption above it: moved down just enough, at its size.
    map.reset();
    CM::intMapLeft = 100;
    // With a height of 500, the lower 300 pixels lie in the work area while the caption is 200
    // above it. Being partly visible is thus not enough; the map is expected 200 lower, with its
    // left edge and size unchanged.
    CM::intMapTop = work.top - 200;
    CM::intMapWidth = 700;
    CM::intMapHeight = 500;
    openMap();
    GetWindowRect(map->hwnd(), &at);
    EXPECT_EQ(at.left, 100);
    EXPECT_EQ(at.top, work.top);
    EXPECT_EQ(at.right - at.left, 700);
    EXPECT_EQ(at.bottom - at.top, 500);
}

TEST_F(LayerMapWindowTest, AMapLeftOpenKeepsAPlaceItWasMovedToWithoutTheMouseWhenTheProgramEnds) {
    // The fake and the folder are declared before the main window, so they are destroyed after it
    // and are still there when it saves its settings.
    FakeWindowSystem windows;
    services().windows = &windows;
    TempFolder folder;
    services().executableFolder = folder.path();
    CurrentFolder current{folder.path()};
    folder.write("setting.ini", "");  // no first-run dialog
    TfmMain window(GetModuleHandleW(nullptr));
    SendMessageW(window.hwnd(), WM_COMMAND, MenuId::pmLayerMap, 0);
    pumpKeys(100);
    // This map belongs to the main window, not to the fixture, so it is found by its window class.
    HWND opened = FindWindowW(kLayerMapWindowClass, nullptr);
    ASSERT_TRUE(opened && IsWindowVisible(opened));
    // As Win+Shift+Arrow moves it: no end of a move the window hears of.
    SetWindowPos(opened, nullptr, 60, 70, 900, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(opened)) << "the program ended";
    const std::string saved = folder.read("setting.ini");
    // The line end is part of each search text; without it, "WindowLeft=60" would also match a
    // saved 600.
    for (const char* line : {"WindowLeft=60\r\n", "WindowTop=70\r\n", "WindowWidth=900\r\n", "WindowHeight=600\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
}
