// The options dialog's controls and where they sit, laid out for the default dialog font.
#include "win32/options/options_dialog.h"

#include <commctrl.h>

#include <array>

#include "options/option_rules.h"
#include "settings/settings.h"
#include "settings/settings_place.h"
#include "win32/control_helpers.h"
#include "win32/options/control_host.h"
#include "win32/options/options_artwork.h"
#include "win32/options/style_preview.h"
#include "win32/system/cp932.h"

namespace {

// Each title is used twice, as the tab's caption and as the caption of the group box framing that
// page, so the order here must match the order in which createControls hands the pages to the
// create functions. The fifth title reaches only its tab.
const std::array<const char*, TfmOption::kPageCount> kPageTitles{
    "【レイヤー名の取得】",           "【ポップアップ動作設定】",         "【ポップアップスタイルの設定】",
    "【ポップアップ表示位置の設定①】", "【マウスからの相対座標指定】", "【その他の設定】"};

}  // namespace

// Makes one control in font_ and records it in controls_ when its id is positive. Controls made
// with -1 can be reached only through the returned handle, and a second control with the same id
// would replace the first in the map.
HWND TfmOption::add(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id, int x,
                    int y, int width, int height) {
    // The std::wstring makes this a comparison of class names by content; two plain pointers would
    // compare addresses. Edit and list boxes get the sunken edge.
    const DWORD exStyle = windowClass == std::wstring(WC_EDITW) || windowClass == std::wstring(WC_LISTBOXW)
                              ? WS_EX_CLIENTEDGE
                              : 0;
    HWND control =
        createControl(parent, windowClass, text, style, id, {x, y, x + width, y + height}, font_.get(), exStyle);
    // Throwing here lets the page functions use every returned handle without testing it.
    if (!control) throw WindowCreationError("オプションダイアログの部品を作成できません");
    if (id > 0) controls_[id] = control;
    return control;
}

// The label starts one unit square because its text is measured on the control itself, once add
// has given it font_. It is then resized to the measured extent plus 2, its position untouched.
HWND TfmOption::addLabel(HWND parent, const std::string& text, int x, int y, int id) {
    HWND label = add(parent, WC_STATICW, text, SS_LEFT | SS_NOPREFIX, id, x, y, 1, 1);
    const Size size = textExtent(label, cp932ToWide(text));
    SetWindowPos(label, nullptr, 0, 0, size.width + 2, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return label;
}

HWND TfmOption::addNote(HWND parent, const std::string& text, int x, int y) {
    HWND note = add(parent, WC_STATICW, text, SS_LEFT | SS_NOPREFIX, -1, x, y, 1, 1);
    // The font has to change before the text is measured, or the note would be sized for font_ and
    // could be cut off. The handle also goes into redNotes_, which sets notes apart from ordinary
    // labels.
    SendMessageW(note, WM_SETFONT, reinterpret_cast<WPARAM>(noteFont_.get()), FALSE);
    const Size size = textExtent(note, cp932ToWide(text));
    SetWindowPos(note, nullptr, 0, 0, size.width + 2, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    redNotes_.push_back(note);
    return note;
}


// Builds the tab control, then the six page hosts, then their contents and the bottom buttons. The
// fonts and canvas_ must exist beforehand, since add reads font_ and createStylePage dereferences
// canvas_.
void TfmOption::createControls(HINSTANCE instance) {
    HWND tab = add(hwnd(), WC_TABCONTROLW, "", WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE, pageControl, 6, 6,
                   kClientWidth - 12, 339);
    for (int i = 0; i < kPageCount; ++i) {
        // A writable local copy, because pszText is a non-const pointer. The tab control copies
        // the text while handling the message, so the string may go at the end of the pass.
        std::wstring title = cp932ToWide(kPageTitles[static_cast<size_t>(i)]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT display{};
    GetClientRect(tab, &display);
    // Asked only after all the tabs are in, because TCS_MULTILINE may wrap them into several rows
    // and each row takes height from the display area.
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The pages are children of the dialog, not of the tab control, so the rectangle is moved into
    // dialog coordinates. The count of 2 converts both of its corners.
    MapWindowPoints(tab, hwnd(), reinterpret_cast<POINT*>(&display), 2);
    const Rect pageRect{display.left, display.top, display.right, display.bottom};
    const int pageWidth = pageRect.right - pageRect.left, pageHeight = pageRect.bottom - pageRect.top;

    for (int i = 0; i < kPageCount; ++i) {
        pages_.push_back(std::make_unique<ControlHost>(instance, hwnd(), hwnd(), pageRect));
        HWND p = pages_.back()->hwnd();
        // Page 5 is its folding group alone.
        if (i != 4)
            add(p, WC_BUTTONW, kPageTitles[static_cast<size_t>(i)], BS_GROUPBOX, -1, 4, 2, pageWidth - 8,
                pageHeight - 6);
    }
    createLayerFilePage(instance, page(0));
    createActionPage(page(1));
    createStylePage(instance, page(2));
    createPositionPage(page(3));
    createRelativePage(instance, page(4));
    createOthersPage(page(5));

    // None of them is the default or cancel button: Enter and Esc act on the focused control.
    const int buttonTop = kClientHeight - 8 - 25;
    // With a client area of 666 by 384 the buttons stand at x = 423, 504 and 585 and y = 351. That
    // leaves 6 units between them, 6 at the right edge and 6 below the tab control, which ends at
    // 345.
    add(hwnd(), WC_BUTTONW, "OK", BS_PUSHBUTTON | WS_TABSTOP, btOK, kClientWidth - 3 * 81, buttonTop, 75, 25);
    add(hwnd(), WC_BUTTONW, "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, btCancel, kClientWidth - 2 * 81, buttonTop, 75,
        25);
    add(hwnd(), WC_BUTTONW, "ヘルプ", BS_PUSHBUTTON | WS_TABSTOP, btHelp, kClientWidth - 81, buttonTop, 75, 25);
    // The tab control paints its whole body: it goes under the pages.
    SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Lays out five rows 28 units apart, each with a radio button, a path box and a reference button.
// Row n uses the first id of each kind plus n, so the ids in each run must stay consecutive.
void TfmOption::createLayerFilePage(HINSTANCE, HWND p) {
    addLabel(p, "適用No.", 14, 22);
    HWND pathHeader = addLabel(p, "レイヤ名取得用パス+ファイル名", 80, 22);
    addNote(p, "jwfファイル直読みでもレイヤ名取得は可能です。", rightOf(pathHeader, p) + 16, 22);
    addLabel(p, "参照", 578, 22);
    // The radio buttons come one after another so that they form one group for the arrow keys.
    for (int n = 0; n < 5; ++n)
        add(p, WC_BUTTONW, "No." + std::to_string(n + 1),
            BS_AUTORADIOBUTTON | (n == 0 ? WS_GROUP | WS_TABSTOP : 0), rbLname1 + n, 14, 44 + n * 28, 60, 20);
    // WS_GROUP on the first path box ends the radio group before it; the first reference button
    // likewise starts a group of its own.
    for (int n = 0; n < 5; ++n)
        add(p, WC_EDITW, "VOID", ES_AUTOHSCROLL | WS_TABSTOP | (n == 0 ? WS_GROUP : 0), txLname1 + n, 80,
            42 + n * 28, 490, 23);
    for (int n = 0; n < 5; ++n)
        add(p, WC_BUTTONW, "ref", BS_PUSHBUTTON | WS_TABSTOP | (n == 0 ? WS_GROUP : 0), btLfileRef1 + n, 576,
            41 + n * 28, 50, 25);
    HWND folder = add(p, WC_BUTTONW, "jwwフォルダを開く", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, btOpenjwwHolder, 14,
                      190, 1, 25);
    // The width must be settled here, because the note that follows is placed from the button's
    // right edge.
    fitWidth(folder, textExtent(folder, windowTextWide(folder)).width + 24);
    addNote(p, "右のコマンドボタンはjwfファイルのバックアップにお使いください。", rightOf(folder, p) + 10, 196);
    HWND follow = add(p, WC_BUTTONW, "Jw_cadで開いている図面(.jww)のレイヤ名を表示する",
                      BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, ckFollowDrawing, 14, 228, 1, 20);
    fitWidth(follow, buttonWidthFor(follow));
    HWND scale = add(p, WC_BUTTONW, "グループの縮尺も表示する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
                     ckShowGroupScale, 14, 254, 1, 20);
    fitWidth(scale, buttonWidthFor(scale));
    // Where OK saves: beside the exe, or the user's own folder when the exe's is read-only. A long
    // path is cut in its middle, its file name kept.
    const int placeLeft = rightOf(scale, p) + 24;
    // The path can be of any length, so this line gets a fixed width instead of addLabel's fitted
    // one. It ends at 626, level with the reference buttons (576 + 50).
    add(p, WC_STATICW, settingsPlaceLine(settingsFilePath()), SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS,
        lbSettingsPlace, placeLeft, 257, 626 - placeLeft, 16);
}

void TfmOption::createActionPage(HWND p) {
    RECT client;
    GetClientRect(p, &client);
    struct Bar {
        const char* caption;
        int bar, label, low, high, tick;
    };
    // Each row gives a bar, its value label and its range and tick spacing in the bar's own units.
    // The first runs from 200 to 10000 with a tick every 200.
    const Bar bars[] = {{"ポップアップヒント表示時間[ms]", tbPopHider, lbPopHider, 200, 10000, 200},
                        {"ポップアップヒント遅延時間[ms]", tbPopDelay, lbPopDelay, 0, kPopupDelayMaxMs, 200},
                        {"ポップアップヒント透明度の設定", tbTransparency, lbTransparency, 0, 100, 2}};
    int top = 22;
    for (const Bar& b : bars) {
        HWND caption = addLabel(p, b.caption, 14, top);
        // Room for any value, even one far outside the bar's range.
        fitWidth(addLabel(p, transparencyLabel(-2000000000), rightOf(caption, p) + 16, top, b.label), 140);
        HWND bar = add(p, TRACKBAR_CLASSW, "", TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP | WS_GROUP, b.bar, 14, top + 18,
                       client.right - 28, 30);
        SendMessageW(bar, TBM_SETRANGEMIN, FALSE, b.low);
        SendMessageW(bar, TBM_SETRANGEMAX, FALSE, b.high);
        // The tick spacing takes effect only on a bar created with TBS_AUTOTICKS.
        SendMessageW(bar, TBM_SETTICFREQ, static_cast<WPARAM>(b.tick), 0);
        top += 56;
    }
    // After three rows of 56 from 22, top is 190, so this check box sits at 202.
    HWND fade = add(p, WC_BUTTONW, "ポップアップヒントを隠すとき、フェードアウトアニメーションとする。",
                    BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, ckPopFadeOut, 14, top + 12, 1, 20);
    fitWidth(fade, buttonWidthFor(fade));
    setChecked(fade, true);
    HWND label = addLabel(p, "フェードアウト時間[ms]", rightOf(fade, p) + 10, top + 15);
    // For a drop-down list the height of 300 includes the opened list; the closed box takes its
    // height from the font.
    HWND list = add(p, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, cbfmShowFadeOutAnimationTime,
                    rightOf(label, p) + 6, top + 11, 64, 300);
    for (int ms : fadeTimeEntries())
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideDecimal(ms).c_str()));
}

// Puts the font and colour groups side by side with the preview below them. The font name and size
// lists are left empty here.
void TfmOption::createStylePage(HINSTANCE instance, HWND p) {
    add(p, WC_BUTTONW, "フォント設定", BS_GROUPBOX, -1, 12, 20, 300, 170);
    addLabel(p, "フォント名", 22, 38);
    add(p, WC_LISTBOXW, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_GROUP, lsFontName, 22,
        56, 177, 113);
    addLabel(p, "フォントサイズ", 210, 38);
    HWND sizes = add(p, WC_LISTBOXW, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, lsFontSize,
                     210, 56, 70, 113);
    SendMessageW(sizes, WM_SETFONT, reinterpret_cast<WPARAM>(sizeListFont_.get()), FALSE);

    add(p, WC_BUTTONW, "各種カラー設定", BS_GROUPBOX, -1, 320, 20, 310, 170);
    struct Row {
        const char* caption;
        int box, button;
    };
    const Row rows[] = {{"フォントカラー", txFontColor, btFontColor},
                        {"バックグランドカラー", txBuckGroundColor, btBuckGroundColor},
                        {"ボーダーカラー", txBorderColor, btBorderColor}};
    int top = 42;
    for (const Row& r : rows) {
        addLabel(p, r.caption, 330, top + 4);
        addLabel(p, "#", 462, top + 4);
        HWND box = add(p, WC_EDITW, "FFFFFF", ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP | WS_GROUP, r.box, 474, top,
                       64, 23);
        // Holds typed or pasted text to six characters, room for RRGGBB without the # shown beside
        // the box. Text set by the program is not limited by this.
        SendMessageW(box, EM_LIMITTEXT, 6, 0);
        add(p, WC_BUTTONW, "ref", BS_PUSHBUTTON | WS_TABSTOP, r.button, 544, top - 1, 50, 25);
        top += 30;
    }
    addLabel(p, "デフォルトカラー", 330, top + 12);
    const auto& presets = colourPresets();
    for (int n = 0; n < 5; ++n) {
        const ColourPreset& preset = presets[static_cast<size_t>(n)];
        HWND button = add(p, WC_BUTTONW, "", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP | (n == 0 ? WS_GROUP : 0),
                          bbtDefColor1 + n, 444 + n * 31, top + 6, 25, 25);
        // BM_SETIMAGE leaves the bitmap with the caller, so presetPictures_ must keep it for as
        // long as the button shows it. A 19 by 19 picture leaves 3 units around it in the 25 by 25
        // button.
        presetPictures_.push_back(makePresetPicture({19, 19}, fcHexToColor(preset.font),
                                                    fcHexToColor(preset.background), fcHexToColor(preset.border)));
        SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(presetPictures_.back().get()));
    }

    add(p, WC_BUTTONW, "ポップアップスタイルプレビュー", BS_GROUPBOX, gbStyleSample, 12, 198, kPreviewGroup.width,
        kPreviewGroup.height);
    // The preview refers to canvas_ without owning it. canvas_ is declared before preview_ in the
    // class, so it is destroyed after it.
    preview_ = std::make_unique<StylePreview>(instance, p, imgPreveiw, *canvas_);
    // Entered by hand because this window is not made through add.
    controls_[imgPreveiw] = preview_->hwnd();
}

void TfmOption::createPositionPage(HWND p) {
    const char* modes[] = {"マウスカーソルによる相対位置に表示する。（次項要設定）", "デスクトップ中央に表示する",
                           "任意の位置に表示する"};
    // The ids follow the loop index, so the captions must stay in the order of rbMousePos,
    // rbCenterPos and rbVoluntaryPos.
    for (int m = 0; m < 3; ++m) {
        HWND radio = add(p, WC_BUTTONW, modes[m], BS_AUTORADIOBUTTON | (m == 0 ? WS_GROUP | WS_TABSTOP : 0),
                         rbMousePos + m, 14, 24 + m * 26, 1, 20);
        fitWidth(radio, buttonWidthFor(radio));
    }
    HWND group = add(p, WC_BUTTONW, "任意の位置に表示する座標", BS_GROUPBOX | WS_GROUP, gbVoluntaryPos, 14, 108, 420,
                     92);
    // Everything belonging to the fixed position is gathered here, so that it can be treated as
    // one: the frame, then a caption, a list and a unit label for each axis, seven windows in all.
    fixedPointGroup_.push_back(group);
    struct Row {
        const char* caption;
        int list;
    };
    const Row rows[] = {{"Ｘ座標（スクリーン左から右へ）", cbVoluntaryXPos}, {"Ｙ座標（スクリーン上から下へ）", cbVoluntaryYPos}};
    int top = 130;
    for (const Row& r : rows) {
        fixedPointGroup_.push_back(addLabel(p, r.caption, 26, top + 4));
        fixedPointGroup_.push_back(add(p, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                                       r.list, 250, top, 80, 300));
        fixedPointGroup_.push_back(addLabel(p, "px", 336, top + 4));
        top += 32;
    }
}

// Builds the group in a host of its own inside the page. The diagram and the eight lists over it
// share the origin diagramAt, so moving that moves them together.
void TfmOption::createRelativePage(HINSTANCE instance, HWND p) {
    constexpr Point diagramAt{16, 40};
    relativeGroup_ = std::make_unique<ControlHost>(
        instance, p, hwnd(), Rect{8, 4, 8 + 609, 4 + kOffsetsGroupDesigned},
        [](HDC dc) { drawOffsetsDiagram(dc, diagramAt); });
    HWND host = relativeGroup_->hwnd();
    ShowWindow(host, SW_SHOW);
    controls_[gbShowRelative] = host;
    relativeFrame_ = add(host, WC_BUTTONW, "マウスからの相対座標指定", BS_GROUPBOX, -1, 0, 0, 609,
                         kOffsetsGroupDesigned);
    addNote(host, "デスクトップ中央で表示位置が変化します。", 12, 18);
    std::vector<HWND> lists;
    for (int i = 0; i < 8; ++i) {
        HWND list = add(host, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                        cb1H + i, 0, 0, 56, 300);
        // Gives 201 entries in ascending order, so an entry's index is its value plus 100: -100 is
        // at 0, 0 at 100 and 100 at 200.
        for (int v = -100; v <= 100; ++v)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideDecimal(v).c_str()));
        lists.push_back(list);
    }
    RECT listRect;
    // The lists are created at 0, 0 and placed afterwards, because their places depend on the real
    // closed size, which the window rectangle gives without the drop-down part.
    GetWindowRect(lists[0], &listRect);
    const auto places = offsetListPlaces({listRect.right - listRect.left, listRect.bottom - listRect.top});
    // The ids alternate between H and V, so the places must come in the order cb1H, cb1V, cb2H and
    // so on.
    for (int i = 0; i < 8; ++i)
        SetWindowPos(lists[static_cast<size_t>(i)], nullptr, diagramAt.x + places[static_cast<size_t>(i)].x,
                     diagramAt.y + places[static_cast<size_t>(i)].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfmOption::createOthersPage(HWND p) {
    HWND check = add(p, WC_BUTTONW, "実行中のJw_winのファイル名を設定する。", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
                     ckJwFileName, 14, 26, 1, 20);
    // Fitted first, since the file name box starts 8 units past the check box's right edge.
    fitWidth(check, buttonWidthFor(check));
    add(p, WC_EDITW, "Jw_win.exe", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, txJwFileName, rightOf(check, p) + 8, 24,
        180, 23);
}
