// The tray menu's Jw_cad window report from the real zapito.exe: what reaches the clipboard
// against the stand-in's Jw_cad 10 bars at 150 %, compared with the stand-in's own windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

#include "win32/shell/menu_ids.h"
#include "zapito_session.h"

namespace {

// cellsOf takes only children with this control id, and expectedBarLines writes it into each cell
// line, where hex makes it 0x810e.
constexpr int kCellId = 0x810e;

// Returns true only when the clipboard has accepted the text. Once opened, the clipboard is closed
// on every path, since no other program can open it until then.
bool setClipboardText(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // One element more than the text, for the terminating zero: the 17 characters of "before the
    // report" take 18 elements, 36 bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool done = false;
    if (auto* target = static_cast<wchar_t*>(GlobalLock(memory))) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
        GlobalUnlock(memory);
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    // After a successful SetClipboardData the system owns the block, so it is freed here only when
    // the handover did not happen.
    if (!done) GlobalFree(memory);
    CloseClipboard();
    return done;
}

// Lower-case digits without leading zeros, so 33038 reads 0x810e. The longest result, 0x and eight
// digits, fits the 16 elements with its terminator.
std::wstring hex(DWORD value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%lx", static_cast<unsigned long>(value));
    return text;
}

std::wstring rectText(const RECT& r) {
    std::wostringstream text;
    text << r.left << L"," << r.top << L"," << r.right << L"," << r.bottom;
    return text.str();
}

// getline splits at LF and leaves the CR, which is checked and cut off here. A final CR LF adds no
// empty line, so the last element is the report's last line.
std::vector<std::wstring> lines(const std::wstring& text) {
    std::vector<std::wstring> result;
    std::wistringstream in(text);
    for (std::wstring line; std::getline(in, line);) {
        EXPECT_TRUE(!line.empty() && line.back() == L'\r') << "a line without CR LF";
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        result.push_back(line);
    }
    return result;
}

// The bar's Jw_cad 10 cells, in the order the stand-in made them: 0 to F.
std::vector<HWND> cellsOf(HWND bar) {
    std::vector<HWND> cells;
    for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The button type is a number in the low bits and not a set of flags, so it is masked and
        // compared whole; a plain bit test would let other button types through.
        if (GetDlgCtrlID(child) == kCellId && (style & BS_TYPEMASK) == BS_OWNERDRAW && (style & WS_VISIBLE))
            cells.push_back(child);
    }
    return cells;
}

// Wine stretches nothing; the factor would come from the bar's top-level window and its monitor.
std::wstring stretchFacts(HWND bar) {
    // For the floating group bar this is its own small frame and not the main window, so the two
    // bars can have different facts.
    const HWND root = GetAncestor(bar, GA_ROOT);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(root, MONITOR_DEFAULTTONEAREST), &monitor);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return L" stretch=none stretch-window=" + hex(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(root))) +
           L" stretch-monitor=" + rectText(monitor.rcMonitor) + L" stretch-dpi=" + std::to_wstring(dpi);
}

// The bar's line and its cells' as the stand-in's windows say they should read.
std::vector<std::wstring> expectedBarLines(HWND bar, const wchar_t* kind, const wchar_t* caption, bool floating,
                                           const wchar_t* cellSize) {
    RECT r{};
    GetWindowRect(bar, &r);
    const std::vector<HWND> cells = cellsOf(bar);
    // The whole line is compared as one string, so the order of the fields and the single spaces
    // between them matter as much as the values.
    std::vector<std::wstring> expected{std::wstring(L"bar ") + kind + L" id=" + hex(GetDlgCtrlID(bar)) +
                                       L" rect=" + rectText(r) + L" cells=" + std::to_wstring(cells.size()) +
                                       L" class=\"ToolbarWindow32\" text=\"" + caption + L"\" style=" +
                                       hex(GetWindowLongW(bar, GWL_STYLE)) + L" visible=1 place=" +
                                       (floating ? L"floating" : L"docked") + L" found=caption as=cells detail=\"" +
                                       cellSize + L"\"" + stretchFacts(bar)};
    for (std::size_t n = 0; n < cells.size(); ++n) {
        RECT cell{};
        GetWindowRect(cells[n], &cell);
        // Asks the button in the other process and waits for its answer; only the pushed bit of
        // the state counts.
        const bool pushed = (SendMessageW(cells[n], BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
        expected.push_back(L"cell " + std::to_wstring(n) + L" rect=" + rectText(cell) + L" id=" + hex(kCellId) +
                           L" style=" + hex(GetWindowLongW(cells[n], GWL_STYLE)) + L" pushed=" + (pushed ? L"1" : L"0"));
    }
    return expected;
}

// The lines of the report from `first` on, as many as `count`.
std::vector<std::wstring> linesFrom(const std::vector<std::wstring>& report, const std::wstring& first,
                                    std::size_t count) {
    // Matches the start of a line only. Fewer lines come back when the report ends early and none
    // when nothing matches, so the caller's comparison then fails.
    for (std::size_t i = 0; i < report.size(); ++i)
        if (report[i].rfind(first, 0) == 0)
            return {report.begin() + i, report.begin() + std::min(report.size(), i + count)};
    return {};
}

}  // namespace

class WindowReportEndToEndTest : public ZapitoSession {};

TEST_F(WindowReportEndToEndTest, TheClipboardsBarAndCellLinesMatchTheStandInsWindows) {
    ASSERT_NO_FATAL_FAILURE(startZapito());
    ASSERT_NO_FATAL_FAILURE(startJw10StandIn(
        {.scale = 150, .layerLayout = 161, .groupLayout = 82, .currentGroup = 5, .floatGroup = true, .digitCaption = false}));
    // zapito sees Jw_cad in front at its next poll; the tray menu then takes the front.
    pumpFor(800);
    // Replaces whatever an earlier run left, so a report found below can only have been written
    // after this point.
    ASSERT_TRUE(setClipboardText(L"before the report"));
    HWND main = topLevelWindow(zapito->id(), kMainWindowClass);
    ASSERT_TRUE(main);
    PostMessageW(main, WM_COMMAND, MenuId::pmJwReport, 0);
    std::optional<std::wstring> text;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Read afresh at each poll, because the old text stays there until zapito has written
            // the report.
            text = clipboardText();
            return text && text->rfind(L"[Jw_cad]", 0) == 0;
        },
        5000))
        << "no report on the clipboard";

    const std::vector<std::wstring> report = lines(*text);
    const std::wstring process = L"process pid=" + std::to_wstring(standIn->id()) + L" exe=\"" + folder.standInExe() + L"\"";
    ASSERT_GE(report.size(), 2u);
    // Only the start of the line is compared; anything after the exe's path is left unchecked.
    EXPECT_EQ(report[1].rfind(process, 0), 0u) << report[1].size();

    const std::vector<std::wstring> layer =
        expectedBarLines(jw10Bar(true), L"layer", L"レイヤ", false, L"25x28");
    const std::vector<std::wstring> group =
        expectedBarLines(jw10Bar(false), L"group", L"レイヤグループ", true, L"25x28");
    // One line for the bar and one for each of its 16 cells. Without this check, cells missed by
    // cellsOf would show up only as a confusing difference between the lists.
    ASSERT_EQ(layer.size(), 17u);
    ASSERT_EQ(group.size(), 17u);
    EXPECT_EQ(linesFrom(report, L"bar layer ", 17), layer);
    EXPECT_EQ(linesFrom(report, L"bar group ", 17), group);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[report.size() - 2], L"group current=5 from=pushed");
    // The cursor has not moved over Jw_cad: the first source of its moves is still the one in use.
    EXPECT_EQ(report.back(), L"tracking source=winevent");
}
