/*
 * Drives a live options dialog through window messages and reads its controls back as code page
 * 932 text, numbers and flags. The fixture's constructor sets up services, shared state and an
 * owner window; open() then builds the dialog, so values it should show must be stored before that
 * call. The driving methods send their messages synchronously and then pump the queue, so posted
 * follow-ups are handled before a test looks. Closing messages reach ownerProc, whose count
 * closedAndOwnerTold() reads and resets.
 */
#include "options_dialog_support.h"

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "settings/settings.h"
#include "win32/app_messages.h"
#include "win32/system/cp932.h"

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A message claimed here must not be dispatched as well, or it would be handled twice.
        if (ModelessWindow::preTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::string textOf(HWND window) {
    // One character more than the text for the terminator; GetWindowTextW returns the length
    // without it, so the resize below trims it off again.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return wideToCp932(text);
}

bool enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

int trackPosition(HWND bar) { return static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0)); }

bool logHolds(const std::string& message) {
    for (const std::string& entry : debugLogRing())
        if (entry.find(message) != std::string::npos) return true;
    return false;
}

namespace {
// List boxes and drop-down lists use different message numbers for the same question, so the
// helpers below ask for the class first.
bool isListBox(HWND list) {
    wchar_t name[32]{};
    GetClassNameW(list, name, 32);
    return std::wstring(name) == WC_LISTBOXW;
}
}  // namespace

int chosen(HWND list) {
    return static_cast<int>(SendMessageW(list, isListBox(list) ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
}

int entryCount(HWND list) {
    return static_cast<int>(SendMessageW(list, isListBox(list) ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
}

std::string entryText(HWND list, int index) {
    // Neither message takes a buffer length, so an entry and its terminator have to fit these 256
    // characters.
    wchar_t text[256]{};
    SendMessageW(list, isListBox(list) ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text));
    return wideToCp932(text);
}

namespace {

// Kept outside the fixture because the window procedure has no pointer to it; the constructor
// therefore zeroes it for each test.
int closedMessages = 0;

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgOptionsClosed) ++closedMessages;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeOwner() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ownerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZapitoOptionsTestOwner";
    RegisterClassW(&wc);  // fails harmlessly when registered already
    return CreateWindowExW(0, wc.lpszClassName, L"owner", WS_POPUP, 200, 150, 433, 113, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

}  // namespace

int heightOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

OptionsDialogTest::OptionsDialogTest() {
    services().windows = &windows;
    services().executableFolder = folder.path();
    windows.setScreenSize({1280, 1024});
    prepareSharedState();
    closedMessages = 0;
    owner = makeOwner();
}

OptionsDialogTest::~OptionsDialogTest() {
    // The dialog goes first: destroying the owner also destroys the windows it owns, while the
    // TfmOption object would still exist.
    dialog.reset();
    DestroyWindow(owner);
    MSG message;
    // Drops what is left in the thread's queue undispatched, so the next test does not receive it.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void OptionsDialogTest::prepareSharedState() {
    CM::restoreInitialValues();
    fcLoadSetting();  // no file yet: every default
    CM::intScreenWidth = 1280;
    CM::intScreenHeight = 1024;
    CM::strFontName = "Arial";
}

void OptionsDialogTest::open() {
    dialog = std::make_unique<TfmOption>(GetModuleHandleW(nullptr), owner);
    pumpMessages();
}

namespace {
int pageHolding(const TfmOption& d, HWND control) {
    // IsChild also matches nested descendants; a button outside the pages gives -1, and click()
    // then leaves the page as it is.
    for (int i = 0; i < TfmOption::kPageCount; ++i)
        if (IsChild(d.page(i), control)) return i;
    return -1;
}
}  // namespace

void OptionsDialogTest::click(int id) {
    HWND button = c(id);
    const int page = pageHolding(*dialog, button);
    if (page >= 0 && dialog->currentPage() != page) dialog->showPage(page);
    SendMessageW(button, BM_CLICK, 0, 0);
    pumpMessages();
}

void OptionsDialogTest::chooseEntry(int id, int index) {
    HWND list = c(id);
    const bool listBox = isListBox(list);
    // Setting the selection by message sends no notification, so the next call sends the one a
    // user's choice would cause.
    SendMessageW(list, listBox ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(id, listBox ? LBN_SELCHANGE : CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    pumpMessages();
}

void OptionsDialogTest::type(int id, const std::string& text) {
    HWND box = c(id);
    // 0 to -1 selects the whole text and the backspace deletes it, so an empty `text` leaves an
    // empty box.
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, WM_CHAR, VK_BACK, 0);
    for (wchar_t ch : cp932ToWide(text)) SendMessageW(box, WM_CHAR, ch, 0);
    pumpMessages();
}

void OptionsDialogTest::moveBar(int id, int position) {
    HWND bar = c(id);
    // TBM_SETPOS does not notify the parent either; the two scroll messages imitate a drag to
    // `position` and its release.
    SendMessageW(bar, TBM_SETPOS, TRUE, position);
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position), reinterpret_cast<LPARAM>(bar));
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bar));
    pumpMessages();
}

bool OptionsDialogTest::closedAndOwnerTold() {
    pumpMessages();
    // Exactly one message counts, so a dialog that reports its closing twice fails too.
    const bool told = closedMessages == 1;
    closedMessages = 0;
    return told && dialog->hwnd() == nullptr;
}
