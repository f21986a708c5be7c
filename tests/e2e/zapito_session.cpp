#include "zapito_session.h"

#include <sstream>

#include "standin/toolbar_grid.h"
#include "win32/system/cp932.h"

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

// The value must be 0 to 15; it is not checked. 10 gives "A".
std::wstring hexDigit(int value) { return std::wstring(1, kHexDigits[value]); }

std::string describe(const RECT& r) {
    std::ostringstream text;
    text << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    return text.str();
}

// Used in failure messages. An alpha that was never set is told apart from any number.
std::string describe(const std::optional<PopupView>& view) {
    if (!view) return "no popup window";
    std::ostringstream text;
    text << (view->visible ? "visible" : "hidden") << " \"" << wideToCp932(view->title) << "\" at "
         << describe(view->rect) << ", alpha " << (view->alpha ? std::to_string(*view->alpha) : std::string("unset"));
    return text.str();
}

}  // namespace

std::wstring groupName(int group) {
    static const wchar_t* const names[16] = {
        L"基本図", L"平面図・一階", L"平面図・二階", L"立面図",
        L"断面図", L"設備図", L"電気設備", L"ｶﾞｲｺｳ",
        L"構造", L"詳細図その一", L"外構計画図面一式", L"仮設",
        L"解体", L"家具", L"植栽", L"注記・寸法"};
    return names[group];
}

// Group 0 has the bare names and the others add their digit, so layerName(10, 1) is 壁（A）. A name
// taken from the wrong group therefore fails the title comparison.
std::wstring layerName(int group, int layer) {
    static const wchar_t* const names[16] = {
        L"通り芯", L"壁", L"柱・間柱", L"建具", L"寸法線", L"文字", L"ハッチング", L"補助線",
        L"家具配置図", L"設備", L"ｼﾝﾎﾞﾙ", L"屋根", L"階段", L"手摺", L"仕上げ表記", L"その他"};
    return group == 0 ? names[layer] : names[layer] + (L"（" + hexDigit(group) + L"）");
}

// The folder is joined to the file names as it is, so it must end in a backslash. With
// relativeLayerFiles only the bare names are written. Optional keys are left out altogether when
// their setting is off or empty.
std::string settingsText(const std::wstring& testFolder, const PopupSettings& s) {
    const std::wstring folder = s.relativeLayerFiles ? L"" : testFolder;
    std::wostringstream ini;
    ini << L"[JwInfo]\r\njwfLayerNameNum=1\r\njwfLayerName1=" << folder << L"layers.jwf\r\n";
    if (!s.secondLayerFile.empty()) ini << L"jwfLayerName2=" << folder << s.secondLayerFile << L"\r\n";
    ini << L"[PopupStyle]\r\nFontName=" << kFontFace << L"\r\nFontSize=" << s.fontSize << L"\r\n"
        << L"16FontColor=000000\r\n16BorderColor=0000FF\r\n16BuckGroundColor=FFFFE1\r\n"
        << L"[PopupAciton]\r\nPopupHiderTime=" << s.hiderTimeMs << L"\r\nPopupDelayTime=" << s.delayMs
        << L"\r\nPopFadeOut=" << (s.fadeOut ? 1 : 0)
        << L"\r\nPopupFadeOutAnimationTime=" << s.fadeTimeMs << L"\r\nPopupWindowTransparency=" << s.transparency
        << L"\r\n[PopupPosition]\r\n";
    // The table counts from 0 and the keys from 1: entry 0 becomes PopShow1Hpos and PopShow1Vpos.
    // expectedPopupRect reads the same table, so the expected places follow what is written here.
    for (int q = 0; q < 4; ++q) {
        ini << L"PopShow" << q + 1 << L"Hpos=" << kQuadrantOffsets[q].horizontal << L"\r\n"
            << L"PopShow" << q + 1 << L"Vpos=" << kQuadrantOffsets[q].vertical << L"\r\n";
    }
    ini << L"PosType=0\r\n";
    if (s.followDrawing) ini << L"[JwDrawing]\r\nFollowOpenDrawing=1\r\n";
    if (s.showGroupScale) ini << L"[LayerMap]\r\nShowGroupScale=1\r\n";
    return wideToCp932(ini.str());
}

std::string layerFileText() {
    // Shaped like a Jw_cad settings file: other lines around the layer-name lines.
    std::wostringstream file;
    file << L"# Jw_cad 環境設定\r\nFILEVER=800\r\n";
    for (int group = 0; group < 16; ++group) {
        // Each line holds 17 names separated by commas: the group's own, then those of its layers
        // 0 to F.
        file << L"    LAYNAM_" << kHexDigits[group] << L"=" << groupName(group);
        for (int layer = 0; layer < 16; ++layer) file << L"," << layerName(group, layer);
        file << L"\r\n";
    }
    file << L"LAYCOLOR=1\r\n";
    return wideToCp932(file.str());
}

// The files must be there before the launch, as zapito reads them when it starts.
void ZapitoSession::startZapito(const PopupSettings& popupSettings) {
    writeZapitoFiles(popupSettings);
    launchZapito();
}

void ZapitoSession::writeZapitoFiles(const PopupSettings& popupSettings) {
    // Kept for hoverAndExpect, which works out the popup's size from this font size. A test that
    // changes setting.ini by itself has to change this too.
    settings = popupSettings;
    folder.writeFile(L"setting.ini", settingsText(folder.path(), settings));
    folder.writeFile(L"layers.jwf", layerFileText());
}

void ZapitoSession::launchZapito() {
    zapito = std::make_unique<Process>(folder.zapitoExe(), L"", folder.path());
    // Its main window shows the title logo once start-up is done.
    const bool ready = waitUntil(
        [&] {
            HWND main = topLevelWindow(zapito->id(), L"TfmMain");
            // Both windows are required; the visible main window alone does not count as ready.
            return main && IsWindowVisible(main) && topLevelWindow(zapito->id(), L"TfmShow");
        },
        15000);
    ASSERT_TRUE(ready) << "zapito.exe did not show its main window";
}

void ZapitoSession::startJw10StandIn(const Jw10& options) {
    jw10 = options;
    std::wostringstream arguments;
    arguments << L"--scale " << options.scale << L" --layer " << options.layerLayout << L" --group "
              << options.groupLayout << L" --current " << options.currentGroup << L" --float-group "
              << (options.floatGroup ? 1 : 0) << L" --group-caption " << (options.digitCaption ? L"digit" : L"name");
    if (!options.controlFile.empty()) arguments << L" --control " << folder.path() << options.controlFile;
    launchStandIn(arguments.str());
}

HWND ZapitoSession::jw10Bar(bool layerBar) const {
    if (layerBar) return findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
    // A floating group bar sits in a top-level window of its own, where a search from the main
    // window would not find it.
    HWND frame = jw10.floatGroup ? topLevelWindow(standIn->id(), L"StandInMiniFrame") : standInWindow;
    if (HWND named = findDescendant(frame, L"ToolbarWindow32", L"レイヤグループ")) return named;
    // Otherwise the caption is a group's digit. Every digit is tried, so the bar is still found
    // after the current group changes.
    for (int group = 0; group < 16; ++group) {
        if (HWND toolbar = findDescendant(frame, L"ToolbarWindow32", hexDigit(group).c_str())) return toolbar;
    }
    return nullptr;
}

POINT ZapitoSession::jw10Place(bool layerBar, int slot) const {
    const RECT r = jw10_grid::slotRect(layerBar ? jw10.layerLayout : jw10.groupLayout, jw10_grid::cellSize(jw10.scale), slot);
    POINT point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(jw10Bar(layerBar), &point);
    return point;
}

void ZapitoSession::startStandIn(int layer, int group, int currentGroup, const std::wstring& drawing) {
    layerLayout = layer;
    groupLayout = group;
    // Put back to 100, because an earlier start in the same test may have left another factor that
    // would misplace the button centres.
    stretch = 100;
    std::wostringstream arguments;
    arguments << L"--layer " << layer << L" --group " << group << L" --current " << currentGroup;
    if (!drawing.empty()) arguments << L" --drawing " << drawing;
    launchStandIn(arguments.str());
}

void ZapitoSession::launchStandIn(const std::wstring& arguments) {
    // Lets go of the old process before the new one is made; assignment alone would create the new
    // one first and have both for a moment.
    standIn.reset();
    // Off the stand-in's window, so no button of the new toolbars is under the cursor before the
    // test puts it there.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    standIn = std::make_unique<Process>(folder.standInExe(), arguments, folder.path());
    const bool ready = waitUntil(
        [&] {
            standInWindow = topLevelWindow(standIn->id(), L"JwStandIn");
            return standInWindow && IsWindowVisible(standInWindow) &&
                   findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
        },
        15000);
    ASSERT_TRUE(ready) << "Jw_win.exe did not show its window";
    bringStandInToFront();
}

void ZapitoSession::bringStandInToFront() {
    // A new window often comes to the front by itself, so it gets 300 ms before it is pushed
    // there.
    if (!waitUntil([&] { return GetForegroundWindow() == standInWindow; }, 300)) {
        SetForegroundWindow(standInWindow);
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == standInWindow; }, 3000))
            << "the stand-in does not come to the front";
    }
}

void ZapitoSession::waitForTitleLogoToGo() {
    HWND logo = topLevelWindow(zapito->id(), L"TfmMain");
    // A window that has been destroyed counts as not visible too, so hiding and closing both end
    // the wait.
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(logo); }, 5000)) << "the title logo stayed";
    ASSERT_NO_FATAL_FAILURE(bringStandInToFront());
}

// The caption is the current group's digit, which may change during a test, so all 16 are tried.
HWND ZapitoSession::groupToolbar() const {
    for (int group = 0; group < 16; ++group) {
        if (HWND toolbar = findDescendant(standInWindow, L"ToolbarWindow32", hexDigit(group).c_str())) return toolbar;
    }
    return nullptr;
}

// Measured from the window's outer corner and not its client area, unlike jw10Place.
POINT ZapitoSession::onScreen(HWND toolbar, POINT inToolbar) {
    RECT r{};
    GetWindowRect(toolbar, &r);
    return {r.left + inToolbar.x, r.top + inToolbar.y};
}

POINT ZapitoSession::layerButton(int index) const {
    HWND toolbar = findDescendant(standInWindow, L"ToolbarWindow32", L"レイヤ");
    return onScreen(toolbar, toolbar_grid::buttonCentre(layerLayout, index, stretch));
}

POINT ZapitoSession::groupButton(int index) const {
    return onScreen(groupToolbar(), toolbar_grid::buttonCentre(groupLayout, index, stretch));
}

POINT ZapitoSession::awayFromButtons() const {
    RECT client{};
    GetClientRect(standInWindow, &client);
    POINT point{client.right / 2, client.bottom - 60};
    ClientToScreen(standInWindow, &point);
    return point;
}

// The popup lies on the side of the cursor towards the middle. On a 1024 x 768 screen with the
// cursor at (900, 100), an 80 x 30 popup has its left edge at 820 less the horizontal offset and
// its top at 100 plus the vertical one. A cursor exactly in the middle counts as lower left.
RECT ZapitoSession::expectedPopupRect(POINT cursor, SIZE size) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const bool upper = cursor.y < screenHeight / 2, right = cursor.x > screenWidth / 2;
    // Quadrants are numbered clockwise from the upper right; the popup faces the screen's middle.
    const int quadrant = upper ? (right ? 0 : 3) : (right ? 1 : 2);
    const QuadrantOffset offset = kQuadrantOffsets[quadrant];
    const int left = right ? cursor.x - size.cx - offset.horizontal : cursor.x + offset.horizontal;
    const int top = upper ? cursor.y + offset.vertical : cursor.y - size.cy - offset.vertical;
    return {left, top, left + size.cx, top + size.cy};
}

SIZE ZapitoSession::expectedPopupSize(const std::wstring& text, int fontSize) {
    const SIZE extent = textExtent(text, kFontFace, fontSize);
    // The text's extent plus 6 px across and 8 px down: a text of 60 x 16 gives 66 x 24.
    return {extent.cx + 6, extent.cy + 8};
}

// A miss is a non-fatal failure and returns nothing, so the test goes on unless the caller
// asserts. A popup already there with the same title and place matches at the first poll, so a new
// showing needs another one, or none, before it.
std::optional<ZapitoSession::Shown> ZapitoSession::hoverAndExpect(POINT at, const std::wstring& text) {
    SetCursorPos(at.x, at.y);
    const DWORD start = GetTickCount();
    const RECT want = expectedPopupRect(at, expectedPopupSize(text, settings.fontSize));
    std::optional<PopupView> last;
    const bool seen = waitUntil(
        [&] {
            // Title and rectangle must match in the same view. The last view is kept for the
            // failure message.
            last = viewPopup(zapito->id());
            return last && showsOnScreen(*last) && last->title == text && EqualRect(&last->rect, &want);
        },
        kShowDeadlineMs);
    if (!seen) {
        ADD_FAILURE() << "no popup titled \"" << wideToCp932(text) << "\" at " << describe(want) << " within "
                      << kShowDeadlineMs << " ms of the cursor reaching (" << at.x << ", " << at.y << "); saw "
                      << describe(last);
        return std::nullopt;
    }
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps. A later hover in the same
    // test overwrites the value, so the last one is what gets reported.
    RecordProperty("show_latency_ms", static_cast<int>(now - start));
    return Shown{*last, now};
}

// Looks once without waiting; callers poll it through waitUntil.
bool ZapitoSession::popupOnScreen() const {
    const auto view = viewPopup(zapito->id());
    return view && showsOnScreen(*view);
}
