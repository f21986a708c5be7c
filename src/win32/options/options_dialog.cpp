#include "win32/options/options_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "core/mul_div.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "options/option_population.h"
#include "options/option_rules.h"
#include "popup/popup_logic.h"
#include "popup/popup_surface.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "win32/app_messages.h"
#include "win32/control_helpers.h"
#include "win32/dpi_scaling.h"
#include "win32/options/control_host.h"
#include "win32/options/options_artwork.h"
#include "win32/options/style_preview.h"
#include "win32/popup/popup_canvas.h"
#include "win32/system/cp932.h"
#include "win32/system/dialog_libraries.h"

namespace {

constexpr wchar_t kClassName[] = L"TfmOption";
// The same styles must go to createWindow and to both frame calculations, or the client area would
// get the wrong size. WS_VISIBLE is left out, so the window stays hidden until it is filled and
// placed.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr COLORREF kNoteColour = RGB(0xFF, 0x00, 0x00);

// The red notes and the font-size list, in "ＭＳ Ｐゴシック".
constexpr int kNoteFontUnits = 12, kSizeListFontUnits = 16;

// `units` is a height at 96 DPI: 12 becomes 18 pixels at 144 DPI. The minus sign asks for that
// height in the characters themselves, without the cell's leading.
FontHandle gothicFont(int units, int dpi) {
    return FontHandle(CreateFontW(-scaled(units, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック"));
}

}  // namespace

TfmOption::TfmOption(HINSTANCE instance, HWND owner) : owner_(owner) {
    loadCommonControls();
    registerClass(instance, kClassName, 0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
    // Laid out at 96 DPI first, then brought to the DPI of the monitor it opens on.
    font_ = messageFont(dpi_);
    noteFont_ = gothicFont(kNoteFontUnits, dpi_);
    sizeListFont_ = gothicFont(kSizeListFontUnits, dpi_);
    canvas_ = std::make_unique<PopupCanvas>(kPreviewSurface);

    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    if (!createWindow(kExStyle, kClassName, L"fmOption", kStyle, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, owner, instance))
        throw WindowCreationError("オプションダイアログを作成できません");
    SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    createControls(instance);
    FormCreate();
    place();
    rescale(windowDpi(hwnd()));
    place();
    showPage(1);
    takeKeys();
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    SetForegroundWindow(hwnd());
}

TfmOption::~TfmOption() {
    // The controls go with the window, before the fonts and pictures they use.
    destroyWindow();
}

// An id that is not in the map gives nullptr, unlike page below, where at() throws for an index
// out of range.
HWND TfmOption::control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

HWND TfmOption::page(int index) const { return pages_.at(static_cast<size_t>(index))->hwnd(); }

int TfmOption::currentPage() const {
    return static_cast<int>(SendMessageW(control(pageControl), TCM_GETCURSEL, 0, 0));
}

// Selecting a tab by message sends no TCN_SELCHANGE, so the pages are switched here as well. For
// the same reason the WM_NOTIFY handler can call this method without setting off another
// notification.
void TfmOption::showPage(int index) {
    SendMessageW(control(pageControl), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (int i = 0; i < kPageCount; ++i) ShowWindow(page(i), i == index ? SW_SHOW : SW_HIDE);
}

bool TfmOption::onShortcut(const MSG& message) {
    if (message.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0) return false;
    const int step = GetKeyState(VK_SHIFT) < 0 ? kPageCount - 1 : 1;
    showPage((currentPage() + step) % kPageCount);
    SetFocus(control(pageControl));
    return true;
}

HWND TfmOption::firstFocus() const { return GetNextDlgTabItem(hwnd(), nullptr, FALSE); }

void TfmOption::onDpiChanged(int dpi, const RECT& suggested) {
    // Its size is its own at the new scaling; only the place is the one Windows suggests.
    rescale(dpi);
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Population, placement, preview ------------------------------------------------------

void TfmOption::FormCreate() {
    // The fixed point's lists cover the monitor the dialog opens on, over its owner.
    RECT owner{};
    GetWindowRect(owner_, &owner);
    const Monitor monitor =
        monitorAt(currentMonitors(), {owner.left + (owner.right - owner.left) / 2, owner.top + (owner.bottom - owner.top) / 2});
    const OptionPopulation p = populateOptions(
        services().fonts->installedFamilies(),
        {monitor.bounds.right - monitor.bounds.left, monitor.bounds.bottom - monitor.bounds.top});
    SendMessageW(control(tbPopHider), TBM_SETPOS, TRUE, p.hiderPosition);
    setText(control(lbPopHider), p.hiderLabel);
    SendMessageW(control(tbPopDelay), TBM_SETPOS, TRUE, p.delayPosition);
    setText(control(lbPopDelay), p.delayLabel);
    SendMessageW(control(tbTransparency), TBM_SETPOS, TRUE, p.transparencyPosition);
    setText(control(lbTransparency), p.transparencyLabel);

    // Marks the radio button only: the active-file choice is not run.
    for (int n = 1; n <= 5; ++n) setChecked(control(rbLname1 + n - 1), n == p.activeLayerFile);
    checkedLayerFile_ = p.activeLayerFile;
    for (int n = 0; n < 5; ++n) setText(control(txLname1 + n), p.layerFiles[static_cast<size_t>(n)]);
    setChecked(control(ckFollowDrawing), p.followDrawing);
    setChecked(control(ckShowGroupScale), p.showGroupScale);

    setChecked(control(ckPopFadeOut), p.fadeOut);
    EnableWindow(control(cbfmShowFadeOutAnimationTime), p.fadeOut);
    choose(control(cbfmShowFadeOutAnimationTime), CB_SETCURSEL, p.fadeTimeIndex);

    HWND sizes = control(lsFontSize);
    for (int size = 1; size <= kFontSizeEntryCount; ++size)
        SendMessageW(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideDecimal(size).c_str()));
    fontNames_ = p.fontNames;
    HWND names = control(lsFontName);
    int widest = 0;
    for (const std::string& name : fontNames_) {
        const std::wstring wide = cp932ToWide(name);
        SendMessageW(names, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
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
        SendMessageW(list, CB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(count) * 12);
        for (int i = 0; i < count; ++i)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideDecimal(i).c_str()));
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
    populated_ = true;
    fcfmOptionPreview();

    EnableWindow(control(txJwFileName), p.jwFileNameChange);
    setChecked(control(ckJwFileName), p.jwFileNameChange);
    setText(control(txJwFileName), p.jwFileName);
}

void TfmOption::place() {
    RECT owner{}, dialog{};
    GetWindowRect(owner_, &owner);
    GetWindowRect(hwnd(), &dialog);
    // The virtual screen's origin can be negative, when a monitor stands to the left of the
    // primary one or above it.
    const Point at = dialogPlace({owner.left, owner.top, owner.right, owner.bottom},
                                 {dialog.right - dialog.left, dialog.bottom - dialog.top},
                                 {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)});
    SetWindowPos(hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TfmOption::px(int units) const { return scaled(units, dpi_); }

void TfmOption::rescale(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    const int from = dpi_;
    dpi_ = dpi;
    scaleChildWindows(hwnd(), from, dpi);

    FontHandle font = messageFont(dpi), note = gothicFont(kNoteFontUnits, dpi), sizes = gothicFont(kSizeListFontUnits, dpi);
    replaceFont(hwnd(), font_.get(), font.get());
    replaceFont(hwnd(), noteFont_.get(), note.get());
    replaceFont(hwnd(), sizeListFont_.get(), sizes.get());
    SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font);  // no control uses the former fonts any more
    noteFont_ = std::move(note);
    sizeListFont_ = std::move(sizes);
    widenToFitTexts(hwnd(), dpi);

    RECT frame{0, 0, px(kClientWidth), px(kClientHeight)};
    adjustWindowRectForDpi(frame, kStyle, kExStyle, dpi);
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The pages fill what the tab control leaves for them with its tabs in the new font.
    HWND tab = control(pageControl);
    RECT display{};
    GetClientRect(tab, &display);
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MapWindowPoints(tab, hwnd(), reinterpret_cast<POINT*>(&display), 2);
    for (const auto& host : pages_)
        SetWindowPos(host->hwnd(), nullptr, display.left, display.top, display.right - display.left,
                     display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);

    const auto& presets = colourPresets();
    for (std::size_t n = 0; n < presetPictures_.size() && n < presets.size(); ++n) {
        BitmapHandle picture = makePresetPicture(scaledToDpi({19, 19}, dpi), fcHexToColor(presets[n].font),
                                                 fcHexToColor(presets[n].background), fcHexToColor(presets[n].border));
        SendMessageW(control(bbtDefColor1 + static_cast<int>(n)), BM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(picture.get()));
        presetPictures_[n] = std::move(picture);
    }
    HWND names = control(lsFontName);
    const auto extent = static_cast<int>(SendMessageW(names, LB_GETHORIZONTALEXTENT, 0, 0));
    SendMessageW(names, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(mulDiv(extent, dpi, from)), 0);
    canvas_->setFixedSize(scaledToDpi(kPreviewSurface, dpi));
    fcfmOptionPreview();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// Builds a style from what the controls show now, not from the stored settings, so changes can be
// seen before OK. Until FormCreate has filled the controls it does nothing.
void TfmOption::fcfmOptionPreview() {
    if (!populated_) return;
    PopupStyle style;
    style.dpi = dpi_;
    style.fontColour = fcHexToColor(wideToCp932(windowTextWide(control(txFontColor))));
    style.backgroundColour = fcHexToColor(wideToCp932(windowTextWide(control(txBuckGroundColor))));
    style.borderColour = fcHexToColor(wideToCp932(windowTextWide(control(txBorderColor))));
    // Without a chosen size or face the preview uses 12 points and the system's default face.
    const auto size = chosenIndex(control(lsFontSize), LB_GETCURSEL);
    style.fontSize = size ? *size + 1 : 12;
    const auto name = chosenIndex(control(lsFontName), LB_GETCURSEL);
    // With no row chosen, the name keeps whatever PopupStyle starts with.
    if (name && *name < static_cast<int>(fontNames_.size())) style.fontName = fontNames_[static_cast<size_t>(*name)];

    const Size picture = canvas_->draw(style, kPreviewSample);
    const Point at = previewPlace(picture, dpi_);
    const Size surface = scaledToDpi(kPreviewSurface, dpi_);
    RECT group;
    // The group's rectangle comes in screen coordinates. It is mapped to page 2, because the
    // preview is positioned relative to that page.
    GetWindowRect(control(gbStyleSample), &group);
    MapWindowPoints(nullptr, page(2), reinterpret_cast<POINT*>(&group), 2);
    // The picture can be larger than the room set aside for it; the window is then held to that
    // room and shows only a part.
    SetWindowPos(preview_->hwnd(), nullptr, group.left + at.x, group.top + at.y,
                 std::min(picture.width, surface.width), std::min(picture.height, surface.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(preview_->hwnd(), nullptr, FALSE);
}

// Folds or opens the offsets group by its height alone. The group and its frame are separate
// windows and must be given the same size.
void TfmOption::fcfmOptionShowRelative(bool open) {
    const int height = open ? kOffsetsGroupOpen : kOffsetsGroupFolded;
    SetWindowPos(control(gbShowRelative), nullptr, 0, 0, px(609), px(height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(relativeFrame_, nullptr, 0, 0, px(609), px(height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfmOption::applyPositionGroups(int mode) {
    const PositionGroups groups = positionGroups(mode);
    for (HWND member : fixedPointGroup_) EnableWindow(member, groups.fixedPointEnabled);
    HWND relative = control(gbShowRelative);
    EnableWindow(relative, groups.offsetsEnabled);
    // Disabling the group already blocks input to its children, but each child has to be disabled
    // itself to be drawn greyed.
    for (HWND child = GetWindow(relative, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EnableWindow(child, groups.offsetsEnabled);
    fcfmOptionShowRelative(groups.offsetsHeight == kOffsetsGroupOpen);
}

// ---- Live controls ------------------------------------------------------------------------

void TfmOption::checkLayerFileRadio(int number) {
    for (int n = 1; n <= 5; ++n) setChecked(control(rbLname1 + n - 1), n == number);
    // Marking a button from code is not a click, so the choice is run here, and only if the number
    // has changed.
    if (checkedLayerFile_ != number) rbLnameClick(number);
}

void TfmOption::rbLnameClick(int number) {
    checkedLayerFile_ = number;
    const auto text = pathBoxText(txLname1 + number - 1);
    if (!text) {
        services().dialogs->showError("No." + std::to_string(number) +
                                      " のパスに使えない文字が含まれているため、登録しませんでした。");
        return;
    }
    chooseLayerFile(number, *text);
}

void TfmOption::btLfileRefClick(int number) {
    // A drawing's own names can be shown as well as a .jwf's; anything else is the user's choice.
    static const std::vector<FileFilter> kLayerFileTypes{{"Jw_cadファイル (*.jwf;*.jww)", "*.jwf;*.jww"},
                                                         {"すべてのファイル (*.*)", "*.*"}};
    const std::optional<std::string> path = services().pickers->pickFile(kLayerFileTypes);
    if (!path) return;
    if (number == 5) pickLayerFile5(*path);
    setText(control(txLname1 + number - 1), *path);
    checkLayerFileRadio(number);
}

void TfmOption::pickColour(int button) {
    struct Row {
        int button, box;
        Colour stored;
    };
    // The rows are built anew at each click, so the stored colours are the current ones.
    const Row rows[] = {{btFontColor, txFontColor, CM::colFontColor},
                        {btBuckGroundColor, txBuckGroundColor, CM::colBuckGroundColor},
                        {btBorderColor, txBorderColor, CM::colBorderColor}};
    for (const Row& r : rows) {
        if (r.button != button) continue;
        // Starts on the stored colour, not on the box's text.
        const std::optional<Colour> chosen = services().pickers->pickColour(r.stored);
        if (!chosen) return;
        // The mask keeps the 24 bits of red, green and blue and drops anything above them.
        setText(control(r.box), fcColorToHex(*chosen & 0xFFFFFF));
        fcfmOptionPreview();
    }
}

// Numbers start at 1 and the list at 0, so preset 1 is entry 0; at() throws for a number beyond
// the list.
void TfmOption::presetClick(int number) {
    const ColourPreset& preset = colourPresets().at(static_cast<size_t>(number - 1));
    setText(control(txFontColor), preset.font);
    setText(control(txBuckGroundColor), preset.background);
    setText(control(txBorderColor), preset.border);
    // Each box may already have redrawn the preview with a mix of old and new colours; this call
    // comes when all three are in place.
    fcfmOptionPreview();
}

void TfmOption::onTrackBar(HWND bar) {
    // The position is read from the bar itself, so the same code serves dragging, keys and clicks.
    // Only the label changes here; readControls fetches the value on OK.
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
    switch (id) {
        case btOpenjwwHolder:
            if (code == BN_CLICKED) openJwwFolder();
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
            if (code == BN_CLICKED && isChecked(from)) applyPositionGroups(id - rbMousePos);
            break;
        case ckPopFadeOut:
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
    // Collects the controls without storing anything. An empty result means that a text was
    // refused and the user has been told. A list with no choice is no failure here: its field is
    // left unset and fcOptionOK reports it.
    OptionControls c;
    c.hiderTime = static_cast<int>(SendMessageW(control(tbPopHider), TBM_GETPOS, 0, 0));
    c.delayTime = static_cast<int>(SendMessageW(control(tbPopDelay), TBM_GETPOS, 0, 0));
    c.transparency = static_cast<int>(SendMessageW(control(tbTransparency), TBM_GETPOS, 0, 0));
    // A text with a character the settings file cannot hold is refused, not stored with a '?'.
    auto text = [&](int id, std::string& into) {
        // Paths and names go through pathBoxText, which can rewrite the box; the colours are taken
        // just as typed.
        const bool path = (id >= txLname1 && id < txLname1 + 5) || id == txJwFileName;
        const auto exact = path ? pathBoxText(id) : exactText(control(id));
        if (!exact) {
            services().dialogs->showError("使えない文字が含まれています。入力し直してください。");
            focusControl(id);
            return false;
        }
        into = *exact;
        return true;
    };
    for (int n = 0; n < 5; ++n)
        if (!text(txLname1 + n, c.layerFiles[static_cast<size_t>(n)])) return std::nullopt;
    // The || stops at the first refused text, so the user sees one message and the focus stays on
    // that box.
    if (!text(txFontColor, c.colours[0]) || !text(txBuckGroundColor, c.colours[1]) ||
        !text(txBorderColor, c.colours[2]) || !text(txJwFileName, c.jwFileName))
        return std::nullopt;
    // Ends at the first marked button. If none is marked, the field stays empty.
    for (int n = 1; n <= 5 && !c.checkedLayerFile; ++n)
        if (isChecked(control(rbLname1 + n - 1))) c.checkedLayerFile = n;
    c.fadeOut = isChecked(control(ckPopFadeOut));
    if (const auto i = chosenIndex(control(cbfmShowFadeOutAnimationTime), CB_GETCURSEL))
        c.fadeTime = fadeTimeEntries().at(static_cast<size_t>(*i));
    if (const auto i = chosenIndex(control(lsFontName), LB_GETCURSEL)) c.fontName = fontNames_.at(static_cast<size_t>(*i));
    // Row 11 is size 12, the reverse of how FormCreate filled the list.
    if (const auto i = chosenIndex(control(lsFontSize), LB_GETCURSEL)) c.fontSize = *i + 1;
    for (int q = 0; q < 4; ++q) {
        if (const auto i = chosenIndex(control(cb1H + 2 * q), CB_GETCURSEL))
            c.horizontalOffsets[static_cast<size_t>(q)] = offsetAt(*i);
        if (const auto i = chosenIndex(control(cb1V + 2 * q), CB_GETCURSEL))
            c.verticalOffsets[static_cast<size_t>(q)] = offsetAt(*i);
    }
    // The row number is the pixel coordinate, as the entries count up from 0.
    c.fixedX = chosenIndex(control(cbVoluntaryXPos), CB_GETCURSEL);
    c.fixedY = chosenIndex(control(cbVoluntaryYPos), CB_GETCURSEL);
    for (int m = 0; m < 3 && !c.positionMode; ++m)
        if (isChecked(control(rbMousePos + m))) c.positionMode = m;
    c.jwFileNameChange = isChecked(control(ckJwFileName));
    c.followDrawing = isChecked(control(ckFollowDrawing));
    c.showGroupScale = isChecked(control(ckShowGroupScale));
    return c;
}

// A path or a name is taken as setting.ini's reader would give it back after a restart, and
// shown so: a path copied with Explorer's "Copy as path" comes in quotes.
std::optional<std::string> TfmOption::pathBoxText(int id) {
    std::optional<std::string> text = exactText(control(id));
    if (!text) return text;
    std::string value = iniValueAsRead(*text);
    // Writes to the box only if the value differs, so an unchanged text is not set again.
    if (value != *text) setText(control(id), value);
    return value;
}

void TfmOption::btOKClick() {
    const std::optional<OptionControls> controls = readControls();
    if (!controls) return;
    // A failed save throws: the error is shown and the dialog stays open with the values taken.
    if (const auto missing = acceptOptions(*controls)) {
        static constexpr int kListOf[] = {cbfmShowFadeOutAnimationTime, lsFontName, lsFontSize, cb1H, cb2H, cb3H,
                                          cb4H, cb1V, cb2V, cb3V, cb4V, cbVoluntaryXPos, cbVoluntaryYPos};
        services().dialogs->showError(missingChoiceMessage(*missing));
        const int list = kListOf[static_cast<int>(*missing)];
        // The user must be able to choose there, even in a group that is folded or disabled now.
        if (IsChild(control(gbShowRelative), control(list))) {
            EnableWindow(control(gbShowRelative), TRUE);
            fcfmOptionShowRelative(true);
        }
        EnableWindow(control(list), TRUE);
        focusControl(list);
        return;
    }
    close();
}

// Brings the control's page to the front first, so the focus does not land on something hidden. A
// control outside the pages has index -1 and leaves the shown page as it is.
void TfmOption::focusControl(int id) {
    HWND target = control(id);
    const int pageIndex = pageOf(target);
    if (pageIndex >= 0) showPage(pageIndex);
    SetFocus(target);
}

// IsChild also finds controls nested deeper, such as those inside a group on the page.
int TfmOption::pageOf(HWND control) const {
    for (int i = 0; i < kPageCount; ++i)
        if (IsChild(page(i), control)) return i;
    return -1;
}

void TfmOption::close() {
    if (closed_ || !hwnd()) return;
    // Set before DestroyWindow, which runs the WM_DESTROY handler before it returns, so a second
    // call in the meantime stops at the test above.
    closed_ = true;
    DestroyWindow(hwnd());
}

LRESULT TfmOption::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // What escapes a handler is shown by the window procedure's guard and ends the event.
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_HSCROLL:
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
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_CLOSE:
            close();
            return 0;
        case WM_DESTROY:
            // Posted, not sent: the owner releases this object, whose handler is still running.
            PostMessageW(owner_, kMsgOptionsClosed, 0, 0);
            break;
    }
    return ModelessWindow::handleMessage(message, wParam, lParam);
}
