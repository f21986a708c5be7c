// The options dialog's pages laid out for the default dialog font: every control inside its
// page, no two overlapping (a group box holds its controls wholly), every text fitting its control.
#include <algorithm>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "options_dialog_support.h"
#include "win32/handles.h"
#include "win32/shell/main_window.h"
#include "win32/shell/menu_ids.h"
#include "win32/system/cp932.h"
#include "win32/system/win32_services.h"

using D = TfmOption;

namespace {

std::wstring className(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

bool isGroupBox(HWND window) {
    // The low style bits hold one number for the button type, not separate flags, so they are
    // masked out and compared whole. Testing with & alone would also hit other types: a group box
    // is 7 and an automatic check box 3.
    return className(window) == WC_BUTTONW && (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

bool isCheckOrRadio(HWND window) {
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return className(window) == WC_BUTTONW &&
           (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

std::vector<HWND> children(HWND parent) {
    std::vector<HWND> list;
    // Takes direct children only. A child of a hidden page counts as invisible too, so the page
    // must be shown before this is called, or the list comes back empty and the layout checks pass
    // without checking.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) list.push_back(child);
    return list;
}

RECT rectIn(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    // A null source window means screen coordinates, and the RECT is passed as its two corner
    // points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool inside(const RECT& inner, const RECT& outer) {
    // Shared edges count as inside, so a control may touch the border of its page.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool overlap(const RECT& a, const RECT& b) {
    RECT common;
    // Rectangles that only touch at an edge have an empty intersection and do not count as
    // overlapping.
    return IntersectRect(&common, &a, &b) != FALSE;
}

SIZE extentIn(HWND control, const std::wstring& text) {
    WindowDc dc(control);
    // The text has to be measured in the control's own font; a fresh device context would use
    // another one and give a different width.
    Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return extent;
}

std::string describe(HWND window) {
    return wideToCp932(className(window)) + " \"" + textOf(window) + "\" id " + std::to_string(GetDlgCtrlID(window));
}

// The text of the control fits its client area, with room for a box or a button's frame.
void expectTextFits(HWND control) {
    const std::wstring cls = className(control);
    RECT client;
    GetClientRect(control, &client);
    if (cls == WC_STATICW || cls == WC_BUTTONW) {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        if (text.empty()) return;
        const SIZE extent = extentIn(control, text);
        // The width left for text: a check box or radio button gives up its mark plus 4 pixels, a
        // group box 16, a push button 8. A push button 75 wide therefore leaves 67.
        int room = client.right;
        if (isCheckOrRadio(control)) room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        if (isGroupBox(control)) room -= 16;
        else if (cls == WC_BUTTONW && !isCheckOrRadio(control)) room -= 8;
        EXPECT_LE(extent.cx, room) << describe(control);
        // A group box is as tall as the controls it surrounds, so comparing its caption with that
        // height would tell nothing.
        if (!isGroupBox(control)) {
            EXPECT_LE(extent.cy, client.bottom) << describe(control);
        }
    } else if (cls == WC_COMBOBOXW) {
        const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
        int widest = 0;
        // Long lists are sampled to save time: 1920 entries give a step of 1920 / 50 = 38 and 51
        // measurements, while 26 entries give 0, raised to 1 so that the loop advances.
        for (int i = 0; i < count; i += std::max(1, count / 50)) widest = std::max(widest, static_cast<int>(extentIn(control, cp932ToWide(entryText(control, i))).cx));
        // The step can miss the last entry, often the longest number: with step 38 the samples end
        // at 1900, not 1919.
        if (count > 0) widest = std::max(widest, static_cast<int>(extentIn(control, cp932ToWide(entryText(control, count - 1))).cx));
        // The drop-down arrow takes about the width of a scroll bar from the text.
        EXPECT_LE(widest, client.right - GetSystemMetrics(SM_CXVSCROLL) - 4) << describe(control);
    }
}

// Every visible control below `parent` inside it, not overlapping a sibling, its text fitting.
void expectLaidOut(HWND parent) {
    RECT area;
    GetClientRect(parent, &area);
    const std::vector<HWND> list = children(parent);
    for (size_t i = 0; i < list.size(); ++i) {
        const RECT a = rectIn(list[i], parent);
        EXPECT_TRUE(inside(a, area)) << describe(list[i]) << " leaves its page: " << a.left << "," << a.top << " "
                                     << a.right << "," << a.bottom;
        expectTextFits(list[i]);
        // Starting at i + 1 compares each pair once.
        for (size_t j = i + 1; j < list.size(); ++j) {
            const RECT b = rectIn(list[j], parent);
            if (isGroupBox(list[i]) || isGroupBox(list[j])) {
                const RECT& group = isGroupBox(list[i]) ? a : b;
                const RECT& other = isGroupBox(list[i]) ? b : a;
                // A group box may hold the other control wholly, lie wholly within it or stay
                // clear of it; only a partial cut fails. Both directions are tried because two
                // group boxes can come in either order.
                EXPECT_TRUE(inside(other, group) || inside(group, other) || !overlap(a, b))
                    << describe(list[i]) << " and " << describe(list[j]) << " cut each other";
            } else {
                EXPECT_FALSE(overlap(a, b)) << describe(list[i]) << " overlaps " << describe(list[j]);
            }
        }
        // The controls in a host window are not direct children of the page, so they get the same
        // checks against the host's own client area.
        if (className(list[i]) == L"ZapitoControlHost") expectLaidOut(list[i]);
    }
}

// Returning TRUE continues the enumeration and FALSE ends it at the match; `found` carries the
// address of the caller's HWND.
BOOL CALLBACK findCancelButton(HWND child, LPARAM found) {
    if (GetDlgCtrlID(child) != TfmOption::btCancel) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

}  // namespace

TEST_F(OptionsDialogTest, EveryPageFitsItsControlsAndTheirTexts) {
    Win32FontCatalog installed;
    services().fonts = &installed;
    CM::intPosType = 0;  // the offsets group open, at its largest
    open();
    for (int i = 0; i < TfmOption::kPageCount; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        // Only the visible page's controls are collected, so each page is shown before it is
        // measured.
        dialog->showPage(i);
        pumpMessages();
        const RECT page = rectIn(dialog->page(i), dialog->hwnd());
        RECT client;
        GetClientRect(dialog->hwnd(), &client);
        EXPECT_TRUE(inside(page, client));
        expectLaidOut(dialog->page(i));
    }
    // The tabs, the buttons along the bottom and the pages share the client area without overlap.
    HWND tabs = c(D::pageControl);
    for (int i = 0; i < TfmOption::kPageCount; ++i) {
        RECT item{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        wchar_t text[128]{};
        TCITEMW query{};
        query.mask = TCIF_TEXT;
        // The tab control copies the label into a buffer the caller provides, and the mask asks
        // for the text alone.
        query.pszText = text;
        query.cchTextMax = 128;
        SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&query));
        EXPECT_LE(extentIn(tabs, text).cx, item.right - item.left) << "tab " << i + 1;
    }
    const RECT tabRect = rectIn(tabs, dialog->hwnd());
    for (int id : {D::btOK, D::btCancel, D::btHelp}) {
        // The bottom buttons are not on a page, so expectLaidOut() never reached them and they are
        // checked here by themselves.
        EXPECT_FALSE(overlap(rectIn(c(id), dialog->hwnd()), tabRect)) << id;
        expectTextFits(c(id));
    }
}

TEST_F(OptionsDialogTest, TheTrayMenuEntryIsDisabledWhileTheDialogIsOpenAndEnabledAfterEveryClose) {
    folder.write("setting.ini", "");  // not a first run
    CurrentFolder here(folder.path());
    TfmMain main(GetModuleHandleW(nullptr));
    EXPECT_TRUE(main.trayMenu().optionEnabled());
    // The first two values are sent to the dialog as they are; WM_COMMAND only marks the pass that
    // clicks the Cancel button.
    const std::vector<UINT> closings{WM_CLOSE, WM_SYSCOMMAND, WM_COMMAND};  // close box, system menu, Cancel
    for (UINT closing : closings) {
        SCOPED_TRACE(closing);
        SendMessageW(main.hwnd(), WM_COMMAND, MenuId::pmOption, 0);
        // The main window creates this dialog itself, so the fixture's `dialog` stays empty and
        // the window is found by its class name.
        HWND d = FindWindowW(L"TfmOption", nullptr);
        ASSERT_TRUE(d);
        EXPECT_EQ(GetWindow(d, GW_OWNER), main.hwnd());
        EXPECT_FALSE(main.trayMenu().optionEnabled());
        if (closing == WM_COMMAND) {
            HWND cancel = nullptr;
            EnumChildWindows(d, findCancelButton, reinterpret_cast<LPARAM>(&cancel));
            ASSERT_TRUE(cancel);
            SendMessageW(cancel, BM_CLICK, 0, 0);
        } else {
            // Only WM_SYSCOMMAND needs a command in wParam; WM_CLOSE takes none.
            SendMessageW(d, closing, closing == WM_SYSCOMMAND ? SC_CLOSE : 0, 0);
        }
        // Work posted during closing has to run before the window and the menu entry are checked.
        pumpMessages();
        EXPECT_FALSE(IsWindow(d));
        // The next pass opens the dialog from the main window again, so each way of closing is
        // tested on a new one.
        EXPECT_TRUE(main.trayMenu().optionEnabled());
    }
}
