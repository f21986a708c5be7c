#include "win32/layer_map/layer_map_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "core/services.h"
#include "core/shared_state.h"
#include "map/map_place.h"
#include "win32/control_helpers.h"
#include "win32/dpi_scaling.h"
#include "win32/resource_ids.h"
#include "win32/system/clipboard.h"
#include "win32/system/cp932.h"
#include "win32/system/dialog_libraries.h"
#include "win32/system/win32_displays.h"

namespace {

constexpr int kDefaultWidth = 660, kDefaultHeight = 480;
// Room for every column with its header, and a few rows.
constexpr int kMinimumWidth = 600, kMinimumHeight = 260;
constexpr int kMargin = 8, kGap = 6;

// Columns of the group list. The layer list has no scale, so its state stands in column 2, which
// is scaleColumn here.
enum Column : int { numberColumn, nameColumn, scaleColumn, stateColumn };

HWND makeControl(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id, HFONT font,
                 DWORD exStyle = 0) {
    // Placed by layout().
    HWND control = createControl(parent, windowClass, text, style, id, {}, font, exStyle);
    if (!control) throw WindowCreationError("レイヤ名一覧の部品を作成できません");
    return control;
}

HWND makeList(HWND parent, int id, HFONT font, const std::vector<std::string>& headers) {
    HWND list = makeControl(parent, WC_LISTVIEWW, "",
                            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP, id, font,
                            WS_EX_CLIENTEDGE);
    // The extended style makes a click anywhere in a row select it, not only one on the first
    // column's text.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t c = 0; c < headers.size(); ++c) {
        std::wstring text = cp932ToWide(headers[c]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text.data();
        // A provisional width; fitColumns sets the real one once the texts can be measured.
        column.cx = 10;
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

// Column 0 inserts the row and the other columns fill it in, so a row's column 0 must come first
// and rows must be added in ascending order. A second call for column 0 would insert another row
// instead of changing the text.
void setCell(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = cp932ToWide(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = wide.data();
    if (column == 0)
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    else
        SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// Emptying the list loses its selection, so a caller that wants one sets it again afterwards.
// Callers hold filling_ meanwhile. Redrawing is off until the last row is in, then the whole list
// is invalidated once.
void fillRows(HWND list, const std::array<MapRow, kLayerGroups>& rows, bool withScale) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (int r = 0; r < kLayerGroups; ++r) {
        const MapRow& row = rows[r];
        setCell(list, r, numberColumn, row.number);
        setCell(list, r, nameColumn, row.name);
        if (withScale) setCell(list, r, scaleColumn, row.scale);
        setCell(list, r, withScale ? stateColumn : scaleColumn, row.state);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The list reports the change before SendMessageW returns, hence filling_ is set around the calls.
// The row must be a real one: -1 would address every item.
void select(HWND list, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
}

// The widest of the texts in the list's font, with the padding a list view puts around a cell.
int columnWidthFor(HWND list, const std::vector<std::string>& texts) {
    int widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, textExtent(list, cp932ToWide(text)).width);
    return widest + 16;
}

// The name column takes what the other columns leave.
void fitColumns(HWND list, const std::vector<int>& fixedWidths, int nameColumnIndex, int dpi) {
    RECT client;
    GetClientRect(list, &client);
    // Room for the vertical scroll bar stays free, so its appearing does not force sideways
    // scrolling. With a client width of 360, a 17 pixel bar and fixed columns of 40, 80 and 70,
    // the name column gets 360 - 17 - 190 = 153.
    int rest = client.right - client.left - metricForDpi(SM_CXVSCROLL, dpi);
    for (std::size_t c = 0; c < fixedWidths.size(); ++c) {
        // The name column's entry in fixedWidths is only a placeholder that keeps the indexes in
        // step with the columns.
        if (static_cast<int>(c) == nameColumnIndex) continue;
        SendMessageW(list, LVM_SETCOLUMNWIDTH, c, fixedWidths[c]);
        rest -= fixedWidths[c];
    }
    // Never narrower than its header; the list scrolls sideways when it must.
    wchar_t header[64]{};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = header;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, nameColumnIndex, reinterpret_cast<LPARAM>(&column));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, nameColumnIndex, std::max(rest, textExtent(list, header).width + 16));
}

// The dialogs' font at `dpi`, and its bold form for the rows written to.
std::pair<FontHandle, FontHandle> mapFonts(int dpi) {
    // The font is created from the description as it stands, so changing the weight afterwards
    // affects only the second font.
    LOGFONTW font = messageLogFont(dpi);
    FontHandle normal(CreateFontIndirectW(&font));
    font.lfWeight = FW_BOLD;
    return {std::move(normal), FontHandle(CreateFontIndirectW(&font))};
}

}  // namespace

LayerMapWindow::LayerMapWindow(HINSTANCE instance, HWND owner) {
    auto* icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZAPITO), IMAGE_ICON, 32, 32, LR_SHARED));
    registerClass(instance, kLayerMapWindowClass, 0, icon, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    loadCommonControls();
    // WS_EX_APPWINDOW: a taskbar button although its owner is the hidden main window. Sized when opened.
    if (!createWindow(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kLayerMapWindowClass, L"レイヤ名一覧",
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, kDefaultWidth,
                      kDefaultHeight, owner, instance))
        throw WindowCreationError("レイヤ名一覧を作成できません");
    dpi_ = windowDpi(hwnd());
    std::tie(font_, boldFont_) = mapFonts(dpi_);
    createControls(instance);
}

LayerMapWindow::~LayerMapWindow() {
    // The controls go with the window, before the fonts they use.
    destroyWindow();
}

// The order of creation is the Tab order: search box, groups, results, layers, copy. The results
// come right after the groups because the two lists take turns in one place.
void LayerMapWindow::createControls(HINSTANCE) {
    HWND w = hwnd();
    HFONT font = font_.get();
    // Label before box: its access key moves the focus to the box.
    makeControl(w, WC_STATICW, "検索(&S):", SS_LEFT, lbSearch, font);
    makeControl(w, WC_EDITW, "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, txSearch, font, WS_EX_CLIENTEDGE);
    makeList(w, lvGroups, font, {"No.", "グループ名", "縮尺", "状態"});
    HWND results = makeList(w, lvResults, font, {"検索結果"});
    ShowWindow(results, SW_HIDE);
    makeList(w, lvLayers, font, {"No.", "レイヤ名", "状態"});
    makeControl(w, WC_BUTTONW, "コピー(&C)", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, btCopy, font);
    // TRUE keeps the hint visible while the empty box has the focus, which it has when the window
    // opens.
    SendMessageW(control(txSearch), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"グループ名・レイヤ名"));
}

void LayerMapWindow::open() {
    takeKeys();
    if (!IsWindowVisible(hwnd())) {
        const std::vector<Monitor> monitors = Win32Displays().monitors();
        // The first time, at the primary monitor's scaling, where it opens.
        const int primaryDpi = monitors.empty() ? dpi_ : monitors.front().dpi;
        const Size size{scaled(kDefaultWidth, primaryDpi), scaled(kDefaultHeight, primaryDpi)};
        const int caption = metricForDpi(SM_CYSIZEFRAME, dpi_) + metricForDpi(SM_CXPADDEDBORDER, dpi_) +
                            metricForDpi(SM_CYCAPTION, dpi_);
        const Rect at = mapPlace(savedMapPlace(CM::intMapLeft, CM::intMapTop, CM::intMapWidth, CM::intMapHeight),
                                 size, caption, monitors);
        RECT place{at.left, at.top, at.right, at.bottom};
        // Fonts for the monitor it opens on before it is shown there: a hidden window hears of no
        // change of scaling.
        useDpi(monitorDpi(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST)));
        SetWindowPos(hwnd(), nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout();  // the size may be the one it had: then no WM_SIZE comes
        revision_ = layerNameTable().changes();
        refill();
    }
    ShowWindow(hwnd(), IsIconic(hwnd()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd());
}

WriteMarks LayerMapWindow::writeMarks() const {
    // Live cells of Jw_cad's bars, where read, belong over the drawing's saved values here.
    return writeMarksOfDrawing(layerNameTable());
}

// Skipping a hidden window loses nothing, as open() refills whenever it shows one.
void LayerMapWindow::refreshIfChanged() {
    if (!IsWindowVisible(hwnd()) || layerNameTable().changes() == revision_) return;
    revision_ = layerNameTable().changes();
    refill();
}

// Both lists are filled from one reading of the marks, so they agree. filling_ is a plain flag,
// not a counter, and runSearch sets and clears it itself; that is why the search runs last,
// outside this span. It also brings hits_ up to date with the changed names.
void LayerMapWindow::refill() {
    filling_ = true;
    const WriteMarks marks = writeMarks();
    fillGroups(marks);
    fillLayers(marks);
    fitAllColumns();  // the scales may be wider now
    filling_ = false;
    runSearch();
}

void LayerMapWindow::fillGroups(const WriteMarks& marks) {
    HWND list = control(lvGroups);
    fillRows(list, groupRows(layerNameTable(), marks), true);
    // -1 matches no row in customDraw, so nothing is bold. The repaint that fillRows asked for
    // comes later and sees the new value.
    writeGroupRow_ = marks.group.value_or(-1);
    select(list, group_);
}

// Reads group_ both for the rows and for the mark, so a change of group must be stored before the
// call.
void LayerMapWindow::fillLayers(const WriteMarks& marks) {
    fillRows(control(lvLayers), layerRows(layerNameTable(), group_, marks), false);
    writeLayerRow_ = marks.layers[group_].value_or(-1);
}

void LayerMapWindow::runSearch() {
    HWND results = control(lvResults);
    const std::optional<std::string> query = exactText(control(txSearch));
    // A character code page 932 lacks is in no name: the search then finds nothing.
    hits_ = query ? searchMap(layerNameTable(), *query) : std::vector<MapHit>{};
    // Decided by the length of the text, not by the query: text that code page 932 cannot write
    // shows an empty result list instead of bringing the groups back.
    const bool searching = GetWindowTextLengthW(control(txSearch)) > 0;
    filling_ = true;
    SendMessageW(results, WM_SETREDRAW, FALSE, 0);
    SendMessageW(results, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < hits_.size(); ++i) setCell(results, static_cast<int>(i), 0, hits_[i].text);
    SendMessageW(results, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(results, nullptr, TRUE);
    filling_ = false;
    // The results take the groups' place while there is a search.
    const bool hadFocus = GetFocus() == control(searching ? lvGroups : lvResults);
    ShowWindow(results, searching ? SW_SHOW : SW_HIDE);
    ShowWindow(control(lvGroups), searching ? SW_HIDE : SW_SHOW);
    // The focus was looked up before the lists were swapped, so the keyboard follows to the list
    // now shown and is not left with the hidden one.
    if (hadFocus) SetFocus(control(searching ? lvResults : lvGroups));
}

// A layer of -1 leaves the layer list without a new selection. With group 0 shown, a hit in group
// 3, layer 10 lists group 3's layers, selects row 3 among the hidden groups, so that it is right
// when the search ends, and then selects layer row 10. A further hit in group 3 only moves the
// layer selection.
void LayerMapWindow::showGroup(int group, int layer) {
    if (group != group_) {
        group_ = group;
        filling_ = true;
        fillLayers(writeMarks());
        select(control(lvGroups), group_);
        filling_ = false;
    }
    if (layer >= 0) {
        filling_ = true;
        select(control(lvLayers), layer);
        filling_ = false;
    }
}

// The list asks in stages: the answer to the first requests a call for each row, and in that call
// the marked row gets the bold font. CDRF_NEWFONT tells the list that the font in the DC was
// changed.
LRESULT LayerMapWindow::customDraw(const NMLVCUSTOMDRAW& draw) const {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    const int marked = draw.nmcd.hdr.idFrom == static_cast<UINT_PTR>(lvGroups) ? writeGroupRow_ : writeLayerRow_;
    if (row != marked) return CDRF_DODEFAULT;
    SelectObject(draw.nmcd.hdc, boldFont_.get());
    return CDRF_NEWFONT;
}

LRESULT LayerMapWindow::onNotify(const NMHDR& header) {
    const bool markedList = header.idFrom == static_cast<UINT_PTR>(lvGroups) ||
                            header.idFrom == static_cast<UINT_PTR>(lvLayers);
    // Answered before filling_ is looked at, so a repaint during a fill still draws the marked row
    // bold.
    if (header.code == NM_CUSTOMDRAW && markedList) return customDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
    if (filling_ || header.code != LVN_ITEMCHANGED) return 0;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Only a row going from unselected to selected counts. Moving from row 2 to row 5 reports both
    // rows, and only row 5 passes; a mere change of focus does not.
    if (!(change.uNewState & LVIS_SELECTED) || (change.uOldState & LVIS_SELECTED)) return 0;
    if (header.idFrom == static_cast<UINT_PTR>(lvGroups)) showGroup(change.iItem, -1);
    // runSearch adds the rows in the order of hits_, so the row number is the index into it.
    if (header.idFrom == static_cast<UINT_PTR>(lvResults) && change.iItem < static_cast<int>(hits_.size())) {
        const MapHit& hit = hits_[static_cast<std::size_t>(change.iItem)];
        showGroup(hit.group, hit.layer.value_or(-1));
    }
    return 0;
}

void LayerMapWindow::copyMap() {
    if (!putOnClipboard(hwnd(), cp932ToWide(mapClipboardText(layerNameTable()))))
        services().dialogs->showError("クリップボードに書き込めません。ほかのプログラムが使用中かもしれません。");
}

void LayerMapWindow::layout() {
    RECT client;
    GetClientRect(hwnd(), &client);
    auto px = [&](int value) { return scaled(value, dpi_); };
    const int margin = px(kMargin), gap = px(kGap);
    const int width = client.right, height = client.bottom;
    // The sample has a tall letter, a descender and a kanji, so the height suits Latin and
    // Japanese text alike.
    const int textHeight = textExtent(control(txSearch), L"Ag漢").height;
    const int rowHeight = textHeight + px(10);
    HWND button = control(btCopy);
    const int buttonWidth = std::max(px(88), textExtent(button, windowTextWide(button)).width + px(24));
    HWND label = control(lbSearch);
    const int labelWidth = textExtent(label, windowTextWide(label)).width + px(2);

    const int buttonLeft = width - margin - buttonWidth;
    MoveWindow(label, margin, margin + (rowHeight - textHeight) / 2, labelWidth, textHeight, TRUE);
    const int editLeft = margin + labelWidth + gap;
    // The box takes what lies between label and button, with a floor that keeps the width positive
    // in a very small window.
    MoveWindow(control(txSearch), editLeft, margin, std::max(buttonLeft - gap - editLeft, px(40)), rowHeight, TRUE);
    MoveWindow(button, buttonLeft, margin, buttonWidth, rowHeight, TRUE);

    const int listsTop = margin + rowHeight + gap;
    const int listsHeight = std::max(height - margin - listsTop, px(40));
    // The left list gets 55 percent. At 96 DPI with a client width of 660: (660 - 16 - 6) * 11 /
    // 20 = 350, rounded down. The right list starts at 364 and takes the remaining 288, so the
    // rounding never shows in the right margin.
    const int leftWidth = (width - 2 * margin - gap) * 11 / 20;
    for (int id : {lvGroups, lvResults})
        MoveWindow(control(id), margin, listsTop, leftWidth, listsHeight, TRUE);
    const int rightLeft = margin + leftWidth + gap;
    MoveWindow(control(lvLayers), rightLeft, listsTop, width - margin - rightLeft, listsHeight, TRUE);

    fitAllColumns();
}

// Fixed sample texts set a least width, and the scales now in the table can widen their column.
// The layer list reuses the widths measured on the groups, as both have the same font. The zeros
// stand for the name columns.
void LayerMapWindow::fitAllColumns() {
    HWND groups = control(lvGroups);
    const int number = columnWidthFor(groups, {"No.", "F"});
    const int state = columnWidthFor(groups, {"状態", "表示のみ"});
    std::vector<std::string> scales = {"縮尺", "S=1/1000"};
    for (const MapRow& row : groupRows(layerNameTable(), writeMarks())) scales.push_back(row.scale);
    fitColumns(groups, {number, 0, columnWidthFor(groups, scales), state}, nameColumn, dpi_);
    fitColumns(control(lvLayers), {number, 0, state}, nameColumn, dpi_);
    fitColumns(control(lvResults), {0}, 0, dpi_);
}

void LayerMapWindow::hide() {
    rememberPlace();
    ShowWindow(hwnd(), SW_HIDE);
    forgetFocus();  // opened again, it starts at the search box
    releaseKeys();
}

// The controls get the new font before the assignment deletes the old one. The bold font is set in
// no control, only selected while drawing, so it is simply replaced. Callers must lay out
// afterwards, as nothing is moved here.
void LayerMapWindow::useDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    auto [font, bold] = mapFonts(dpi);
    replaceFont(hwnd(), font_.get(), font.get());
    font_ = std::move(font);  // no control uses the former one any more
    boldFont_ = std::move(bold);
}

void LayerMapWindow::rememberPlace() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(hwnd(), &placement)) return;
    // The place it has when not minimised or maximised, in screen coordinates.
    RECT rect = placement.rcNormalPosition;
    // Without WS_EX_TOOLWINDOW, Windows gives this rectangle relative to the work area. With a 40
    // pixel taskbar at the top, a window at screen y 100 is reported at 60, and the offset brings
    // it back to 100.
    if (!(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor))
            OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left, monitor.rcWork.top - monitor.rcMonitor.top);
    }
    CM::intMapLeft = rect.left;
    CM::intMapTop = rect.top;
    CM::intMapWidth = rect.right - rect.left;
    CM::intMapHeight = rect.bottom - rect.top;
}

bool LayerMapWindow::onShortcut(const MSG& message) {
    if (message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
    // In the search box with text marked, Ctrl+C copies that text as everywhere.
    HWND search = control(txSearch);
    DWORD from = 0, to = 0;
    SendMessageW(search, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    if (message.hwnd == search && from != to) return false;
    copyMap();
    return true;
}

void LayerMapWindow::onDpiChanged(int dpi, const RECT& suggested) {
    // New fonts, where and as large as Windows suggests, laid out anew. A change already made when
    // it was opened there is not made twice.
    if (dpi == dpi_) return;
    useDpi(dpi);
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layout();  // the same size brings no WM_SIZE
}

LRESULT LayerMapWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) layout();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {scaled(kMinimumWidth, dpi_), scaled(kMinimumHeight, dpi_)};
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == txSearch && HIWORD(wParam) == EN_CHANGE) runSearch();
            if (LOWORD(wParam) == btCopy && HIWORD(wParam) == BN_CLICKED) copyMap();
            if (LOWORD(wParam) == IDCANCEL) hide();  // Esc
            return 0;
        case WM_NOTIFY:
            return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_EXITSIZEMOVE:
            rememberPlace();
            return 0;
        case WM_CLOSE:
            hide();
            return 0;
    }
    return ModelessWindow::handleMessage(message, wParam, lParam);
}
