/*
 * Runs the options dialog from creation to the closing message. The constructor makes the fonts
 * and the preview canvas, builds the controls, has FormCreate copy the stored options into them
 * and only then shows the window. From there handleMessage passes commands, track bar moves and
 * tab changes to small handlers that keep labels, enabled states and the preview in step with the
 * controls. OK reads the controls back into one OptionControls and hands it to fcOptionOK; the
 * window closes only when no choice is missing. Closing destroys the window, while the object
 * waits for its owner to release it.
 */
#include "win32/options_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <exception>

#include "core/services.h"
#include "core/shared_state.h"
#include "options/option_population.h"
#include "options/option_rules.h"
#include "popup/popup_surface.h"
#include "settings/settings.h"
#include "win32/control_host.h"
#include "win32/cp932.h"
#include "win32/menu_ids.h"
#include "win32/options_artwork.h"
#include "win32/popup_canvas.h"

namespace {

constexpr wchar_t kClassName[] = L"TfmOption";
constexpr wchar_t kPreviewClass[] = L"ZapitoStylePreview";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr COLORREF kNoteColour = RGB(0xFF, 0x00, 0x00);

const std::array<const char*, TfmOption::kPageCount> kPageTitles{
    "【レイヤー名の取得】",           "【ポップアップ動作設定】",         "【ポップアップスタイルの設定】",
    "【ポップアップ表示位置の設定①】", "【マウスからの相対座標指定】", "【その他の設定】"};

// The one open dialog, for the message loop.
HWND openDialog = nullptr;

// A DC from the window does not come with the control's font, so the font is fetched and selected
// first. Call this only after the control has its final font, or the measured width is wrong. A
// failed measurement leaves the extent at 0.
Size textExtent(HWND control, const std::wstring& text) {
    WindowDc dc(control);
    Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return {extent.cx, extent.cy};
}

std::wstring windowTextWide(HWND window) {
    // One extra character for the terminator GetWindowTextW writes; the resize then cuts to what
    // was really copied. The text OK gives a buffer of 3 and a result of 2.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Code page 932 bytes of a box's text, or nothing when a character has no place in that code page.
std::optional<std::string> exactText(HWND window) {
    const std::wstring wide = windowTextWide(window);
    BOOL lossy = FALSE;
    // With no output buffer the call only measures, but it still reports replaced characters.
    // WC_NO_BEST_FIT_CHARS makes a look-alike count as a replacement too, instead of slipping
    // through. For an empty text the call fails at once and lossy stays FALSE, so an empty box is
    // accepted.
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                        &lossy);
    if (lossy) return std::nullopt;
    return wideToCp932(wide);
}

// On a single-line edit box this raises EN_CHANGE just as typing does, so setting a colour box
// also leads to the preview through onCommand.
void setText(HWND window, const std::string& text) { SetWindowTextW(window, cp932ToWide(text).c_str()); }

bool isChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Sends no BN_CLICKED and leaves the other radio buttons of a group alone, so callers set each
// button and run the follow-up themselves.
void setChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Serves list boxes and combo boxes alike: LB_ERR and CB_ERR are both -1, and either becomes an
// empty result.
std::optional<int> chosenIndex(HWND list, UINT getMessage) {
    const LRESULT index = SendMessageW(list, getMessage, 0, 0);
    if (index < 0) return std::nullopt;
    return static_cast<int>(index);
}

// An empty index is sent as -1, which clears the selection. Setting it from code sends no change
// notification.
void choose(HWND list, UINT setMessage, std::optional<int> index) {
    SendMessageW(list, setMessage, static_cast<WPARAM>(index.value_or(-1)), 0);
}

}  // namespace

// The style preview: a copy of the preview surface, as big as the picture but never bigger
// than the surface.
class PreviewImage final : public WindowBase {
public:
    // Keeps a reference, so the canvas must live longer than this window; TfmOption owns both and
    // declares canvas_ first, which makes it go last.
    PreviewImage(HINSTANCE instance, HWND parent, int id, const PopupCanvas& canvas) : canvas_(canvas) {
        registerClass(instance, kPreviewClass);
        CreateWindowExW(0, kPreviewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, static_cast<WindowBase*>(this));
    }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND) return 1;
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd(), &ps);
            RECT client;
            GetClientRect(hwnd(), &client);
            // Copies from the canvas's top left corner; fcfmOptionPreview keeps the window no
            // larger than the surface, so the copy stays inside it.
            BitBlt(dc, 0, 0, client.right, client.bottom, canvas_.dc(), 0, 0, SRCCOPY);
            EndPaint(hwnd(), &ps);
            return 0;
        }
        return WindowBase::handleMessage(message, wParam, lParam);
    }

private:
    const PopupCanvas& canvas_;
};

// The order matters: controls need the fonts for their measurements and the canvas for the
// preview, FormCreate needs the controls, and place needs the window's final size. Throws when the
// window or a control cannot be created.
TfmOption::TfmOption(HINSTANCE instance, HWND owner) : owner_(owner) {
    registerClass(instance, kClassName, 0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    noteFont_.reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック"));
    sizeListFont_.reset(CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                    L"ＭＳ Ｐゴシック"));
    canvas_ = std::make_unique<PopupCanvas>(kPreviewSurface);

    // Starts from the wanted client area and grows it by frame and caption, so that the client
    // area comes out at 666 by 384.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    if (!createWindow(kExStyle, kClassName, L"fmOption", kStyle, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, owner, instance))
        throw std::runtime_error("オプションダイアログを作成できません");
    SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    createControls(instance);
    FormCreate();
    place();
    showPage(1);
    // Set only when the dialog is filled and placed; until then preTranslate lets its messages
    // pass.
    openDialog = hwnd();
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(hwnd());
}

TfmOption::~TfmOption() {
    if (openDialog == hwnd()) openDialog = nullptr;
    // The controls go with the window, before the fonts and pictures they use.
    if (hwnd()) {
        HWND window = hwnd();
        // With the pointer cleared, a lookup through GWLP_USERDATA, as in preTranslate, no longer
        // finds this half-destroyed object while the window goes down.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

// Null for an unregistered id. add enters ids above 0; the preview and the offsets host are
// entered by their page builders.
HWND TfmOption::control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

HWND TfmOption::page(int index) const { return pages_.at(static_cast<size_t>(index))->hwnd(); }

int TfmOption::currentPage() const {
    return static_cast<int>(SendMessageW(control(pageControl), TCM_GETCURSEL, 0, 0));
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are switched here too. That lets the tab
// click, Ctrl+Tab and focusControl share this one path, with no recursion when the notification
// itself calls it.
void TfmOption::showPage(int index) {
    SendMessageW(control(pageControl), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (int i = 0; i < kPageCount; ++i) ShowWindow(page(i), i == index ? SW_SHOW : SW_HIDE);
}

bool TfmOption::preTranslate(MSG& message) {
    // Messages for other windows go back to the loop untouched, as do all messages while no dialog
    // is open.
    if (!openDialog || (message.hwnd != openDialog && !IsChild(openDialog, message.hwnd))) return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        auto* self = reinterpret_cast<TfmOption*>(GetWindowLongPtrW(openDialog, GWLP_USERDATA));
        if (self) {
            // Going back is written as adding 5, which avoids a negative remainder: from page 0,
            // (0 + 5) % 6 = 5; from page 3, 8 % 6 = 2.
            const int step = GetKeyState(VK_SHIFT) < 0 ? kPageCount - 1 : 1;
            self->showPage((self->currentPage() + step) % kPageCount);
            // The old focus may sit on the page just hidden, so it moves to the tab control, which
            // stays visible.
            SetFocus(self->control(pageControl));
            return true;
        }
    }
    return IsDialogMessageW(openDialog, &message) != FALSE;
}

// ---- Controls --------------------------------------------------------------------------

HWND TfmOption::add(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id, int x,
                    int y, int width, int height) {
    // Compared as strings, since comparing the two pointers would compare addresses. Only edit and
    // list boxes get the sunken edge.
    const DWORD exStyle = windowClass == std::wstring(WC_EDITW) || windowClass == std::wstring(WC_LISTBOXW)
                              ? WS_EX_CLIENTEDGE
                              : 0;
    // For a child window the menu argument carries the control id. An id of -1 would arrive in
    // WM_COMMAND as 65535, which onCommand matches to nothing.
    HWND control = CreateWindowExW(exStyle, windowClass, cp932ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, x,
                                   y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd(), GWLP_HINSTANCE)), nullptr);
    if (!control) throw std::runtime_error("オプションダイアログの部品を作成できません");
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    if (id > 0) controls_[id] = control;
    return control;
}

HWND TfmOption::addLabel(HWND parent, const std::string& text, int x, int y, int id) {
    HWND label = add(parent, WC_STATICW, text, SS_LEFT | SS_NOPREFIX, id, x, y, 1, 1);
    const Size size = textExtent(label, cp932ToWide(text));
    SetWindowPos(label, nullptr, 0, 0, size.width + 2, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return label;
}

// add has already given the dialog font, so the note font is set before measuring; with the order
// reversed the window would fit the wrong font.
HWND TfmOption::addNote(HWND parent, const std::string& text, int x, int y) {
    HWND note = add(parent, WC_STATICW, text, SS_LEFT | SS_NOPREFIX, -1, x, y, 1, 1);
    SendMessageW(note, WM_SETFONT, reinterpret_cast<WPARAM>(noteFont_.get()), FALSE);
    const Size size = textExtent(note, cp932ToWide(text));
    SetWindowPos(note, nullptr, 0, 0, size.width + 2, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    redNotes_.push_back(note);
    return note;
}

namespace {

// A check box or radio button as wide as its text needs.
int buttonWidthFor(HWND button) {
    // Text width plus the system's check mark width plus 8 to spare: a text of 100 with a mark of
    // 15 needs 123.
    return textExtent(button, windowTextWide(button)).width + GetSystemMetrics(SM_CXMENUCHECK) + 8;
}

// In the coordinates of parent, so the result can be used directly as an x for the next control
// there. Resize a control before asking, as the value is its right edge at this moment.
int rightOf(HWND control, HWND parent) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect.right;
}

void fitWidth(HWND control, int width) {
    RECT rect;
    GetWindowRect(control, &rect);
    SetWindowPos(control, nullptr, 0, 0, width, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void TfmOption::createControls(HINSTANCE instance) {
    HWND tab = add(hwnd(), WC_TABCONTROLW, "", WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE, pageControl, 6, 6,
                   kClientWidth - 12, 339);
    for (int i = 0; i < kPageCount; ++i) {
        // pszText is not const, hence a modifiable string; the tab control copies the text, so the
        // local may go.
        std::wstring title = cp932ToWide(kPageTitles[static_cast<size_t>(i)]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(tab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    RECT display{};
    GetClientRect(tab, &display);
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MapWindowPoints(tab, hwnd(), reinterpret_cast<POINT*>(&display), 2);
    const Rect pageRect{display.left, display.top, display.right, display.bottom};
    const int pageWidth = pageRect.right - pageRect.left, pageHeight = pageRect.bottom - pageRect.top;

    for (int i = 0; i < kPageCount; ++i) {
        // The hosts share one rectangle and lie on top of one another; showPage leaves one
        // visible.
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
    add(hwnd(), WC_BUTTONW, "OK", BS_PUSHBUTTON | WS_TABSTOP, btOK, kClientWidth - 3 * 81, buttonTop, 75, 25);
    add(hwnd(), WC_BUTTONW, "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, btCancel, kClientWidth - 2 * 81, buttonTop, 75,
        25);
    add(hwnd(), WC_BUTTONW, "ヘルプ", BS_PUSHBUTTON | WS_TABSTOP, btHelp, kClientWidth - 81, buttonTop, 75, 25);
    // The tab control paints its whole body: it goes under the pages.
    SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfmOption::createLayerFilePage(HINSTANCE, HWND p) {
    addLabel(p, "適用No.", 14, 22);
    HWND pathHeader = addLabel(p, "レイヤ名取得用パス+ファイル名", 80, 22);
    addNote(p, "jwfファイル直読みでもレイヤ名取得は可能です。", rightOf(pathHeader, p) + 16, 22);
    addLabel(p, "参照", 578, 22);
    // The radio buttons come one after another so that they form one group for the arrow keys.
    for (int n = 0; n < 5; ++n)
        add(p, WC_BUTTONW, "No." + std::to_string(n + 1),
            BS_AUTORADIOBUTTON | (n == 0 ? WS_GROUP | WS_TABSTOP : 0), rbLname1 + n, 14, 44 + n * 28, 60, 20);
    // VOID is only the initial text; FormCreate replaces it with the stored paths.
    for (int n = 0; n < 5; ++n)
        add(p, WC_EDITW, "VOID", ES_AUTOHSCROLL | WS_TABSTOP | (n == 0 ? WS_GROUP : 0), txLname1 + n, 80,
            42 + n * 28, 490, 23);
    for (int n = 0; n < 5; ++n)
        add(p, WC_BUTTONW, "ref", BS_PUSHBUTTON | WS_TABSTOP | (n == 0 ? WS_GROUP : 0), btLfileRef1 + n, 576,
            41 + n * 28, 50, 25);
    HWND folder = add(p, WC_BUTTONW, "jwwフォルダを開く", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, btOpenjwwHolder, 14,
                      190, 1, 25);
    fitWidth(folder, textExtent(folder, windowTextWide(folder)).width + 24);
    addNote(p, "右のコマンドボタンはjwfファイルのバックアップにお使いください。", rightOf(folder, p) + 10, 196);
}

// The table drives caption, value label and bar together; a new bar also needs its own branch in
// onTrackBar and its own lines in FormCreate and readControls.
void TfmOption::createActionPage(HWND p) {
    RECT client;
    GetClientRect(p, &client);
    struct Bar {
        const char* caption;
        int bar, label, low, high, tick;
    };
    const Bar bars[] = {{"ポップアップヒント表示時間[ms]", tbPopHider, lbPopHider, 200, 10000, 200},
                        {"ポップアップヒント遅延時間[ms]", tbPopDelay, lbPopDelay, 0, 5000, 200},
                        {"ポップアップヒント透明度の設定", tbTransparency, lbTransparency, 0, 100, 2}};
    int top = 22;
    for (const Bar& b : bars) {
        HWND caption = addLabel(p, b.caption, 14, top);
        // Room for any value, even one far outside the bar's range.
        fitWidth(addLabel(p, transparencyLabel(-2000000000), rightOf(caption, p) + 16, top, b.label), 140);
        HWND bar = add(p, TRACKBAR_CLASSW, "", TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP | WS_GROUP, b.bar, 14, top + 18,
                       client.right - 28, 30);
        // The ranges are set before FormCreate sets positions, because a track bar clamps a
        // position to the range it has at that time.
        SendMessageW(bar, TBM_SETRANGEMIN, FALSE, b.low);
        SendMessageW(bar, TBM_SETRANGEMAX, FALSE, b.high);
        SendMessageW(bar, TBM_SETTICFREQ, static_cast<WPARAM>(b.tick), 0);
        top += 56;
    }
    HWND fade = add(p, WC_BUTTONW, "ポップアップヒントを隠すとき、フェードアウトアニメーションとする。",
                    BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, ckPopFadeOut, 14, top + 12, 1, 20);
    fitWidth(fade, buttonWidthFor(fade));
    setChecked(fade, true);
    HWND label = addLabel(p, "フェードアウト時間[ms]", rightOf(fade, p) + 10, top + 15);
    HWND list = add(p, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, cbfmShowFadeOutAnimationTime,
                    rightOf(label, p) + 6, top + 11, 64, 300);
    for (int ms : fadeTimeEntries())
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(ms).c_str()));
}

void TfmOption::createStylePage(HINSTANCE instance, HWND p) {
    add(p, WC_BUTTONW, "フォント設定", BS_GROUPBOX, -1, 12, 20, 300, 170);
    addLabel(p, "フォント名", 22, 38);
    // No LBS_SORT: FormCreate adds the names in the order of fontNames_, and the index chosen here
    // is used to look the name up there.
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
        // Limits typing to six hex digits; text set by setText is not limited.
        SendMessageW(box, EM_LIMITTEXT, 6, 0);
        add(p, WC_BUTTONW, "ref", BS_PUSHBUTTON | WS_TABSTOP, r.button, 544, top - 1, 50, 25);
        top += 30;
    }
    addLabel(p, "デフォルトカラー", 330, top + 12);
    const auto& presets = colourPresets();
    for (int n = 0; n < 5; ++n) {
        const ColourPreset& preset = presets[static_cast<size_t>(n)];
        // Buttons at 444 to 568 in steps of 31. A picture of 19 in a button of 25 leaves 3 units
        // on each side for the button's own edge.
        HWND button = add(p, WC_BUTTONW, "", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP | (n == 0 ? WS_GROUP : 0),
                          bbtDefColor1 + n, 444 + n * 31, top + 6, 25, 25);
        presetPictures_.push_back(makePresetPicture({19, 19}, fcHexToColor(preset.font),
                                                    fcHexToColor(preset.background), fcHexToColor(preset.border)));
        SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(presetPictures_.back().get()));
    }

    add(p, WC_BUTTONW, "ポップアップスタイルプレビュー", BS_GROUPBOX, gbStyleSample, 12, 198, kPreviewGroup.width,
        kPreviewGroup.height);
    preview_ = std::make_unique<PreviewImage>(instance, p, imgPreveiw, *canvas_);
    controls_[imgPreveiw] = preview_->hwnd();
}

void TfmOption::createPositionPage(HWND p) {
    const char* modes[] = {"マウスカーソルによる相対位置に表示する。（次項要設定）", "デスクトップ中央に表示する",
                           "任意の位置に表示する"};
    for (int m = 0; m < 3; ++m) {
        HWND radio = add(p, WC_BUTTONW, modes[m], BS_AUTORADIOBUTTON | (m == 0 ? WS_GROUP | WS_TABSTOP : 0),
                         rbMousePos + m, 14, 24 + m * 26, 1, 20);
        fitWidth(radio, buttonWidthFor(radio));
    }
    HWND group = add(p, WC_BUTTONW, "任意の位置に表示する座標", BS_GROUPBOX | WS_GROUP, gbVoluntaryPos, 14, 108, 420,
                     92);
    // Seven windows end up in this list: the group box and, for both rows, a caption, a list and a
    // unit label.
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
    // The ids alternate between H and V: cb1H + 0 is cb1H, + 1 is cb1V, + 2 is cb2H. FormCreate
    // and readControls step through them two at a time.
    for (int i = 0; i < 8; ++i) {
        HWND list = add(host, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                        cb1H + i, 0, 0, 56, 300);
        for (int v = -100; v <= 100; ++v)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(v).c_str()));
        lists.push_back(list);
    }
    RECT listRect;
    GetWindowRect(lists[0], &listRect);
    const auto places = offsetListPlaces({listRect.right - listRect.left, listRect.bottom - listRect.top});
    for (int i = 0; i < 8; ++i)
        SetWindowPos(lists[static_cast<size_t>(i)], nullptr, diagramAt.x + places[static_cast<size_t>(i)].x,
                     diagramAt.y + places[static_cast<size_t>(i)].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfmOption::createOthersPage(HWND p) {
    HWND check = add(p, WC_BUTTONW, "実行中のJw_winのファイル名を設定する。", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
                     ckJwFileName, 14, 26, 1, 20);
    // Fitted first, since the text box takes its x from the check box's right edge.
    fitWidth(check, buttonWidthFor(check));
    add(p, WC_EDITW, "Jw_win.exe", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, txJwFileName, rightOf(check, p) + 8, 24,
        180, 23);
}

// ---- Population, placement, preview ------------------------------------------------------

void TfmOption::FormCreate() {
    // populateOptions works out positions, labels and indexes; the lines below only carry them
    // into the controls.
    const OptionPopulation p = populateOptions(services().fonts->installedFamilies());
    // A stored time of 20000 would put the bar at its maximum of 10000, and OK would then read
    // 10000 back; the label text is set separately and is not bound to the bar.
    SendMessageW(control(tbPopHider), TBM_SETPOS, TRUE, p.hiderPosition);
    setText(control(lbPopHider), p.hiderLabel);
    SendMessageW(control(tbPopDelay), TBM_SETPOS, TRUE, p.delayPosition);
    setText(control(lbPopDelay), p.delayLabel);
    SendMessageW(control(tbTransparency), TBM_SETPOS, TRUE, p.transparencyPosition);
    setText(control(lbTransparency), p.transparencyLabel);

    // Marks the radio button only: the active-file choice is not run.
    for (int n = 1; n <= 5; ++n) setChecked(control(rbLname1 + n - 1), n == p.activeLayerFile);
    // Remembered so that a click on the button already active does not store the choice again.
    checkedLayerFile_ = p.activeLayerFile;
    for (int n = 0; n < 5; ++n) setText(control(txLname1 + n), p.layerFiles[static_cast<size_t>(n)]);

    setChecked(control(ckPopFadeOut), p.fadeOut);
    EnableWindow(control(cbfmShowFadeOutAnimationTime), p.fadeOut);
    choose(control(cbfmShowFadeOutAnimationTime), CB_SETCURSEL, p.fadeTimeIndex);

    HWND sizes = control(lsFontSize);
    // Size n sits at index n - 1, so the preview and readControls add 1 to the index.
    for (int size = 1; size <= kFontSizeEntryCount; ++size)
        SendMessageW(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
    // Kept as code page 932 text in list order; the chosen index leads back to the exact name
    // without reading the list box.
    fontNames_ = p.fontNames;
    HWND names = control(lsFontName);
    int widest = 0;
    for (const std::string& name : fontNames_) {
        const std::wstring wide = cp932ToWide(name);
        SendMessageW(names, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        // A list box does not work out its horizontal extent itself, so the widest name is tracked
        // while filling.
        widest = std::max(widest, textExtent(names, wide).width);
    }
    // A long family name can be scrolled into view.
    SendMessageW(names, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 6), 0);
    choose(names, LB_SETCURSEL, p.fontNameIndex);
    choose(sizes, LB_SETCURSEL, p.fontSizeIndex);

    for (int q = 0; q < 4; ++q) {
        choose(control(cb1H + 2 * q), CB_SETCURSEL, p.horizontalOffsetIndex[static_cast<size_t>(q)]);
        choose(control(cb1V + 2 * q), CB_SETCURSEL, p.verticalOffsetIndex[static_cast<size_t>(q)]);
    }

    // One entry per pixel; a screen's worth is added in one go without redrawing.
    for (auto [id, count, index] : {std::tuple{cbVoluntaryXPos, p.xEntryCount, p.xIndex},
                                    std::tuple{cbVoluntaryYPos, p.yEntryCount, p.yIndex}}) {
        HWND list = control(id);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        // Room for all entries up front. 12 bytes hold five digits and the terminator in UTF-16;
        // 1919 needs 10.
        SendMessageW(list, CB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(count) * 12);
        // The entry's index is the coordinate itself: 1920 entries run from 0 to 1919.
        for (int i = 0; i < count; ++i)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(i).c_str()));
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        choose(list, CB_SETCURSEL, index);
    }

    if (p.position.checkedMode) {
        setChecked(control(rbMousePos + *p.position.checkedMode), true);
        applyPositionGroups(*p.position.checkedMode);
    }
    // Otherwise both groups stay as designed: enabled, the offsets group at its designed height.

    setText(control(txFontColor), p.colours[0]);
    setText(control(txBuckGroundColor), p.colours[1]);
    setText(control(txBorderColor), p.colours[2]);
    // Setting the three boxes above raises EN_CHANGE, and a preview drawn then would mix stored
    // and initial colours. The flag holds fcfmOptionPreview back until the boxes and both font
    // lists are filled.
    populated_ = true;
    fcfmOptionPreview();

    EnableWindow(control(txJwFileName), p.jwFileNameChange);
    setChecked(control(ckJwFileName), p.jwFileNameChange);
    setText(control(txJwFileName), p.jwFileName);
}

// Moves the window without resizing it. The virtual screen's origin is passed because it can be
// negative when a monitor lies left of or above the main one.
void TfmOption::place() {
    RECT owner{}, dialog{};
    GetWindowRect(owner_, &owner);
    GetWindowRect(hwnd(), &dialog);
    const Point at = dialogPlace({owner.left, owner.top, owner.right, owner.bottom},
                                 {dialog.right - dialog.left, dialog.bottom - dialog.top},
                                 {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)});
    SetWindowPos(hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Redraws the canvas from what the controls show now, not from stored settings, and then fits the
// preview window to the picture. It also runs while a colour is being typed, so a box may hold a
// half-finished value.
void TfmOption::fcfmOptionPreview() {
    if (!populated_) return;
    PopupStyle style;
    style.fontColour = fcHexToColor(wideToCp932(windowTextWide(control(txFontColor))));
    style.backgroundColour = fcHexToColor(wideToCp932(windowTextWide(control(txBuckGroundColor))));
    style.borderColour = fcHexToColor(wideToCp932(windowTextWide(control(txBorderColor))));
    // Without a chosen size or face the preview uses 12 points and the system's default face.
    const auto size = chosenIndex(control(lsFontSize), LB_GETCURSEL);
    style.fontSize = size ? *size + 1 : 12;
    const auto name = chosenIndex(control(lsFontName), LB_GETCURSEL);
    // The bound check covers a list index with no name behind it; style.fontName then keeps its
    // default.
    if (name && *name < static_cast<int>(fontNames_.size())) style.fontName = fontNames_[static_cast<size_t>(*name)];

    const Size picture = canvas_->draw(style, kPreviewSample);
    const Point at = previewPlace(picture);
    RECT group;
    GetWindowRect(control(gbStyleSample), &group);
    // The preview is a child of page 2, so the group box's screen rectangle is brought into that
    // page's coordinates before the offset from previewPlace is added.
    MapWindowPoints(nullptr, page(2), reinterpret_cast<POINT*>(&group), 2);
    SetWindowPos(preview_->hwnd(), nullptr, group.left + at.x, group.top + at.y,
                 std::min(picture.width, kPreviewSurface.width), std::min(picture.height, kPreviewSurface.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The size may be the same as before, and then moving the window repaints nothing; the new
    // picture needs this call.
    InvalidateRect(preview_->hwnd(), nullptr, FALSE);
}

// Folding works by clipping: the lists stay where they are, and the shorter host cuts them off.
// The frame gets the same height so that its bottom line stays visible.
void TfmOption::fcfmOptionShowRelative(bool open) {
    const int height = open ? kOffsetsGroupOpen : kOffsetsGroupFolded;
    SetWindowPos(control(gbShowRelative), nullptr, 0, 0, 609, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(relativeFrame_, nullptr, 0, 0, 609, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfmOption::applyPositionGroups(int mode) {
    const PositionGroups groups = positionGroups(mode);
    for (HWND member : fixedPointGroup_) EnableWindow(member, groups.fixedPointEnabled);
    HWND relative = control(gbShowRelative);
    EnableWindow(relative, groups.offsetsEnabled);
    // Disabling the host already blocks input to its children, but they would still look enabled,
    // so each is disabled as well.
    for (HWND child = GetWindow(relative, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EnableWindow(child, groups.offsetsEnabled);
    fcfmOptionShowRelative(groups.offsetsHeight == kOffsetsGroupOpen);
}

// ---- Live controls ------------------------------------------------------------------------

void TfmOption::checkLayerFileRadio(int number) {
    // BM_SETCHECK causes no click, so the follow-up of a click is run here, and only when the
    // active number really changes.
    for (int n = 1; n <= 5; ++n) setChecked(control(rbLname1 + n - 1), n == number);
    if (checkedLayerFile_ != number) rbLnameClick(number);
}

void TfmOption::rbLnameClick(int number) {
    checkedLayerFile_ = number;
    // The path is taken from the box as it stands, edited or not, and stored with the choice at
    // once. A path that code page 932 cannot express is reported and not passed on.
    const auto text = exactText(control(txLname1 + number - 1));
    if (!text) {
        services().dialogs->showError("No." + std::to_string(number) +
                                      " のパスに使えない文字が含まれているため、登録しませんでした。");
        return;
    }
    fcChooseLayerFile(number, *text);
}

void TfmOption::btLfileRefClick(int number) {
    const std::optional<std::string> path = services().pickers->pickFile();
    // A cancelled picker leaves box and radio buttons as they were.
    if (!path) return;
    if (number == 5) fcPickLayerFile5(*path);
    // The box is filled first, because rbLnameClick reads the path from it.
    setText(control(txLname1 + number - 1), *path);
    checkLayerFileRadio(number);
}

void TfmOption::pickColour(int button) {
    struct Row {
        int button, box;
        Colour stored;
    };
    const Row rows[] = {{btFontColor, txFontColor, CM::colFontColor},
                        {btBuckGroundColor, txBuckGroundColor, CM::colBuckGroundColor},
                        {btBorderColor, txBorderColor, CM::colBorderColor}};
    for (const Row& r : rows) {
        if (r.button != button) continue;
        // Starts on the stored colour, not on the box's text.
        const std::optional<Colour> chosen = services().pickers->pickColour(r.stored);
        if (!chosen) return;
        // Keeps the 24 colour bits: 0xFF112233 becomes 0x112233, which fits the six digits of the
        // box.
        setText(control(r.box), fcColorToHex(*chosen & 0xFFFFFF));
        fcfmOptionPreview();
    }
}

void TfmOption::presetClick(int number) {
    const ColourPreset& preset = colourPresets().at(static_cast<size_t>(number - 1));
    setText(control(txFontColor), preset.font);
    setText(control(txBuckGroundColor), preset.background);
    setText(control(txBorderColor), preset.border);
    fcfmOptionPreview();
}

void TfmOption::onTrackBar(HWND bar) {
    // The position is asked from the bar, as WM_HSCROLL carries it only for thumb moves. Only the
    // label changes here; the value is taken on OK.
    const int position = static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0));
    if (bar == control(tbPopHider)) setText(control(lbPopHider), millisecondsLabel(position));
    if (bar == control(tbPopDelay)) setText(control(lbPopDelay), millisecondsLabel(position));
    if (bar == control(tbTransparency)) setText(control(lbTransparency), transparencyLabel(position));
}

void TfmOption::onCommand(int id, int code, HWND from) {
    if (id >= rbLname1 && id < rbLname1 + 5) {
        const int number = id - rbLname1 + 1;
        // Runs only when the button has just become checked.
        if (code == BN_CLICKED && isChecked(from) && number != checkedLayerFile_) rbLnameClick(number);
        return;
    }
    if (id >= btLfileRef1 && id < btLfileRef1 + 5) {
        if (code == BN_CLICKED) btLfileRefClick(id - btLfileRef1 + 1);
        return;
    }
    if (id >= bbtDefColor1 && id < bbtDefColor1 + 5) {
        if (code == BN_CLICKED) presetClick(id - bbtDefColor1 + 1);
        return;
    }
    // The notification code is tested along with the id, because the same controls also send other
    // codes, such as focus changes.
    switch (id) {
        case btOpenjwwHolder:
            if (code == BN_CLICKED) fcOpenJwwFolder();
            break;
        case lsFontName:
        case lsFontSize:
            if (code == LBN_SELCHANGE) fcfmOptionPreview();
            break;
        case txFontColor:
        case txBuckGroundColor:
        case txBorderColor:
            if (code == EN_CHANGE) fcfmOptionPreview();
            break;
        case btFontColor:
        case btBuckGroundColor:
        case btBorderColor:
            if (code == BN_CLICKED) pickColour(id);
            break;
        case rbMousePos:
        case rbCenterPos:
        case rbVoluntaryPos:
            // The mode is the distance from rbMousePos, 0 to 2.
            if (code == BN_CLICKED && isChecked(from)) applyPositionGroups(id - rbMousePos);
            break;
        case ckPopFadeOut:
            // The automatic check box has already toggled when BN_CLICKED arrives, so isChecked
            // gives the new state.
            if (code == BN_CLICKED) EnableWindow(control(cbfmShowFadeOutAnimationTime), isChecked(from));
            break;
        case ckJwFileName:
            if (code == BN_CLICKED) EnableWindow(control(txJwFileName), isChecked(from));
            break;
        case btOK:
            if (code == BN_CLICKED) btOKClick();
            break;
        case btCancel:
            if (code == BN_CLICKED) close();
            break;
    }
}

// ---- OK, Cancel, closing ----------------------------------------------------------------

std::optional<OptionControls> TfmOption::readControls() {
    // Lists without a selection leave their field as constructed; whether that matters is decided
    // by fcOptionOK. An unusable text, by contrast, stops the reading here.
    OptionControls c;
    c.hiderTime = static_cast<int>(SendMessageW(control(tbPopHider), TBM_GETPOS, 0, 0));
    c.delayTime = static_cast<int>(SendMessageW(control(tbPopDelay), TBM_GETPOS, 0, 0));
    c.transparency = static_cast<int>(SendMessageW(control(tbTransparency), TBM_GETPOS, 0, 0));
    // A text with a character the settings file cannot hold is refused, not stored with a '?'.
    auto text = [&](int id, std::string& into) {
        const auto exact = exactText(control(id));
        if (!exact) {
            services().dialogs->showError("使えない文字が含まれています。入力し直してください。");
            // Brings up the page of the refused box, which may not be the one in view.
            focusControl(id);
            return false;
        }
        into = *exact;
        return true;
    };
    for (int n = 0; n < 5; ++n)
        if (!text(txLname1 + n, c.layerFiles[static_cast<size_t>(n)])) return std::nullopt;
    if (!text(txFontColor, c.colours[0]) || !text(txBuckGroundColor, c.colours[1]) ||
        !text(txBorderColor, c.colours[2]) || !text(txJwFileName, c.jwFileName))
        return std::nullopt;
    for (int n = 1; n <= 5 && !c.checkedLayerFile; ++n)
        if (isChecked(control(rbLname1 + n - 1))) c.checkedLayerFile = n;
    c.fadeOut = isChecked(control(ckPopFadeOut));
    // The index is looked up in fadeTimeEntries, the same list that filled the box, so the entries
    // must keep one order.
    if (const auto i = chosenIndex(control(cbfmShowFadeOutAnimationTime), CB_GETCURSEL))
        c.fadeTime = fadeTimeEntries().at(static_cast<size_t>(*i));
    if (const auto i = chosenIndex(control(lsFontName), LB_GETCURSEL)) c.fontName = fontNames_.at(static_cast<size_t>(*i));
    if (const auto i = chosenIndex(control(lsFontSize), LB_GETCURSEL)) c.fontSize = *i + 1;
    for (int q = 0; q < 4; ++q) {
        if (const auto i = chosenIndex(control(cb1H + 2 * q), CB_GETCURSEL))
            c.horizontalOffsets[static_cast<size_t>(q)] = offsetAt(*i);
        if (const auto i = chosenIndex(control(cb1V + 2 * q), CB_GETCURSEL))
            c.verticalOffsets[static_cast<size_t>(q)] = offsetAt(*i);
    }
    // The index is the pixel coordinate, so it is stored as it comes.
    c.fixedX = chosenIndex(control(cbVoluntaryXPos), CB_GETCURSEL);
    c.fixedY = chosenIndex(control(cbVoluntaryYPos), CB_GETCURSEL);
    for (int m = 0; m < 3 && !c.positionMode; ++m)
        if (isChecked(control(rbMousePos + m))) c.positionMode = m;
    c.jwFileNameChange = isChecked(control(ckJwFileName));
    return c;
}

void TfmOption::btOKClick() {
    const std::optional<OptionControls> controls = readControls();
    if (!controls) return;
    // A failed save throws: the error is shown and the dialog stays open with the values taken.
    if (const auto missing = fcOptionOK(*controls)) {
        // Indexed by the numeric value of the missing choice, so the order must follow that
        // enumeration; here the H lists come before the V lists, unlike in the ids.
        static constexpr int kListOf[] = {cbfmShowFadeOutAnimationTime, lsFontName, lsFontSize, cb1H, cb2H, cb3H,
                                          cb4H, cb1V, cb2V, cb3V, cb4V, cbVoluntaryXPos, cbVoluntaryYPos};
        services().dialogs->showError(missingChoiceMessage(*missing));
        const int list = kListOf[static_cast<int>(*missing)];
        // The user must be able to choose there, even in a group that is folded or disabled now.
        if (IsChild(control(gbShowRelative), control(list))) {
            // The host has to be enabled too: a list enabled inside a disabled parent still gets
            // no input.
            EnableWindow(control(gbShowRelative), TRUE);
            fcfmOptionShowRelative(true);
        }
        EnableWindow(control(list), TRUE);
        focusControl(list);
        return;
    }
    close();
}

void TfmOption::focusControl(int id) {
    HWND target = control(id);
    // The page is shown before the focus moves, so that the focus does not land on a hidden
    // control; -1 means the control lies outside the pages.
    const int pageIndex = pageOf(target);
    if (pageIndex >= 0) showPage(pageIndex);
    SetFocus(target);
}

// IsChild finds descendants at any depth, so a list in the nested offsets host still counts for
// its page.
int TfmOption::pageOf(HWND control) const {
    for (int i = 0; i < kPageCount; ++i)
        if (IsChild(page(i), control)) return i;
    return -1;
}

void TfmOption::close() {
    if (closed_ || !hwnd()) return;
    // DestroyWindow sends WM_DESTROY before it returns, so the flag is set first and a second call
    // during that time does nothing.
    closed_ = true;
    DestroyWindow(hwnd());
}

// Exceptions are caught here because they must not pass through the system code that called the
// window procedure. They end as an error message, and the window message counts as handled.
LRESULT TfmOption::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
            case WM_COMMAND:
                onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
                return 0;
            case WM_HSCROLL:
                // A window's own scroll bars send a null handle; a track bar sends its own.
                if (lParam) onTrackBar(reinterpret_cast<HWND>(lParam));
                return 0;
            case WM_NOTIFY: {
                const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                if (header->idFrom == pageControl && header->code == TCN_SELCHANGE) showPage(currentPage());
                return 0;
            }
            case WM_CTLCOLORSTATIC: {
                HDC dc = reinterpret_cast<HDC>(wParam);
                if (std::find(redNotes_.begin(), redNotes_.end(), reinterpret_cast<HWND>(lParam)) != redNotes_.end())
                    SetTextColor(dc, kNoteColour);
                else
                    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                // The text background must match the returned brush, or each label would show a
                // box behind its text. A system colour brush needs no deleting.
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            case WM_ACTIVATE:
                // Like a dialog: the focus comes back to the control that had it.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    HWND focus = GetFocus();
                    if (focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
                } else {
                    // The remembered control may have been destroyed, or lie on a page hidden
                    // since; IsWindowVisible also looks at the parents. In that case, and on the
                    // first activation, the first tab stop gets the focus.
                    HWND focus = lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_)
                                     ? lastFocus_
                                     : GetNextDlgTabItem(hwnd(), nullptr, FALSE);
                    if (focus) SetFocus(focus);
                }
                return 0;
            case WM_CLOSE:
                close();
                return 0;
            case WM_DESTROY:
                // Cleared here so that preTranslate stops using the window even while the object
                // still exists.
                if (openDialog == hwnd()) openDialog = nullptr;
                // Posted, not sent: the owner releases this object, whose handler is still running.
                PostMessageW(owner_, kMsgOptionsClosed, 0, 0);
                break;
        }
    } catch (const std::exception& e) {
        services().dialogs->showError(e.what());
        return 0;
    } catch (...) {
        services().dialogs->showError("");
        return 0;
    }
    return WindowBase::handleMessage(message, wParam, lParam);
}
