#include "win32/shell/main_window.h"

#include <string>
#include <utility>

#include "app/app_texts.h"
#include "app/layer_file_menu.h"
#include "app/settings_retry.h"
#include "app/shell_commands.h"
#include "core/app_error.h"
#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "layers/layer_file.h"
#include "settings/settings.h"
#include "tracking/cell_read.h"
#include "tracking/detection.h"
#include "win32/app_messages.h"
#include "win32/dpi_scaling.h"
#include "win32/newer_function.h"
#include "win32/layer_map/layer_map_window.h"
#include "win32/options/options_dialog.h"
#include "win32/popup/popup_window.h"
#include "win32/resource_ids.h"
#include "win32/shell/cursor_events.h"
#include "win32/shell/menu_ids.h"
#include "win32/shell/title_logo.h"
#include "win32/shell/tray_icon.h"
#include "win32/shell/version_dialog.h"
#include "win32/shell/version_info.h"
#include "win32/shell/wake_count.h"
#include "win32/shell/window_report_command.h"
#include "win32/system/cp932.h"
#include "win32/system/executable_path.h"
#include "win32/system/win32_window_system.h"

namespace {

constexpr UINT_PTR kTitleLogoHideTimer = 1;
constexpr UINT kTitleLogoMs = 2000;
constexpr UINT_PTR kPollTimer = 2;
constexpr UINT kPollMs = 250;
constexpr UINT_PTR kSettingsRetryTimer = 3;
constexpr UINT kSettingsRetryMs = 1000;
constexpr UINT_PTR kSampleTimer = 4;
// While the window report gathers Jw_cad's answers: its time limit and a batch held back by the
// tracker's read are looked at this often.
constexpr UINT_PTR kReportTimer = 5;
constexpr UINT kReportTickMs = 50;

// Lets Windows 8 and later fire the poll together with other timers, within the system's default
// tolerance: the poll is no deadline, and fewer separate wake-ups save power at rest.
void setCoalescableTimer(HWND window, UINT_PTR id, UINT ms) {
    using SetCoalescableTimerFunction = UINT_PTR WINAPI(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
    static auto* const coalescable =
        newerFunction<SetCoalescableTimerFunction>(L"user32.dll", "SetCoalescableTimer");
    if (!coalescable || !coalescable(window, id, ms, nullptr, TIMERV_DEFAULT_COALESCING))
        SetTimer(window, id, ms, nullptr);
}

}  // namespace

TfmMain::TfmMain(HINSTANCE instance, StartupEntry startup)
    : instance_(instance),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")),
      wakeCountMessage_(RegisterWindowMessageW(kWakeCountMessage)),
      startup_(std::move(startup)) {
    // The sizes the system asks for at its DPI (the primary monitor's), each an image of its
    // own in the icon: 16 px at 100 %, 20 at 125 %, 24 at 150 %, 32 at 200 %.
    auto* icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZAPITO), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
    smallIcon_.reset(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ZAPITO), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    registerClass(instance, kMainWindowClass, 0, icon, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Centred on the primary monitor, at its scaling.
    const int dpi = systemDpi();
    const int width = scaled(kTitleLogoWidth, dpi), height = scaled(kTitleLogoHeight, dpi);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const std::wstring caption = cp932ToWide("Jw_cadレイヤーネームポップアップソフト ざぴとEXE");
    if (!createWindow(WS_EX_APPWINDOW, kMainWindowClass, caption.c_str(), WS_POPUP, x, y, width, height, nullptr,
                      instance))
        throw WindowCreationError("メインウィンドウを作成できません");
    // Run as administrator, the program would otherwise not hear a restarted Explorer.
    ChangeWindowMessageFilterEx(hwnd(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
    FormCreate();
}

TfmMain::~TfmMain() = default;

void TfmMain::FormCreate() {
    recordScreenSize();
    fcpmLayCaption();
    trayIcon_ = std::make_unique<TrayIcon>(hwnd(), kMsgTrayIcon, smallIcon_.get(), cp932ToWide(kApplicationTitle));
    cursorEvents_ = std::make_unique<CursorEventSources>(hwnd(), kMsgCursorMoved, kMsgForegroundChanged,
                                                         kMsgCursorSourcesRestart);
    setCellAnswerNotice(hwnd(), kMsgCellAnswers);
    setCoalescableTimer(hwnd(), kPollTimer, kPollMs);
    if (settingsFileUnread()) SetTimer(hwnd(), kSettingsRetryTimer, kSettingsRetryMs, nullptr);
    // A first run: no settings file yet where the settings live; the first save makes one.
    if (!services().files->isRegularFile(settingsFilePath())) showVersionDialog(instance_, hwnd());
}

void TfmMain::recordScreenSize() {
    const Size screen = services().windows->screenSize();
    CM::intScreenWidth = screen.width;
    CM::intScreenHeight = screen.height;
}

void TfmMain::show(PopupWindow& popup) {
    popup_ = &popup;
    // Started at logon while the user already types, the logo must take neither the foreground
    // nor the keyboard: shown without activation, over everything for its two seconds.
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(hwnd());
    FormShow();
}

void TfmMain::FormShow() {
    // The popup stays hidden until it has a name to show: nothing of ours but the logo is on any
    // screen at start. The logo's two seconds count from when it is on the screen, so a first-run
    // dialog cannot eat them.
    SetTimer(hwnd(), kTitleLogoHideTimer, kTitleLogoMs, nullptr);
}

void TfmMain::trTitleLogoHideTimer() {
    KillTimer(hwnd(), kTitleLogoHideTimer);
    // Never active, so hiding it hands the focus nowhere. No longer top-most: the dialogs and
    // message boxes it owns later sit among the user's windows, not over them all.
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

namespace {

// A message box opened inside a poll runs its own message loop; ticks must not nest in it.
class NoNesting {
public:
    explicit NoNesting(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~NoNesting() {
        if (entered_) busy_ = false;
    }
    NoNesting(const NoNesting&) = delete;
    NoNesting& operator=(const NoNesting&) = delete;
    bool entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

}  // namespace

void TfmMain::poll() {
    const NoNesting guard(polling_);
    if (!guard.entered()) return;
    afterLook(cursorWatch_.poll());
    if (layerMap_) layerMap_->refreshIfChanged();
}

void TfmMain::sampleCursor() {
    const NoNesting guard(polling_);
    if (!guard.entered()) return;
    if (const std::optional<bool> jwInFront = cursorWatch_.sample()) afterLook(*jwInFront);
}

void TfmMain::onCursorMoved(CursorSource from) {
    if (!cursorEvents_) return;
    const Point at = cursorEvents_->moveTaken();
    const NoNesting guard(polling_);
    if (!guard.entered()) return;
    if (const std::optional<bool> jwInFront = cursorWatch_.moveEvent(from, at)) afterLook(*jwInFront);
}

void TfmMain::onForegroundChanged() {
    if (cursorEvents_) cursorEvents_->foregroundTaken();
    const NoNesting guard(polling_);
    if (!guard.entered()) return;
    afterLook(cursorWatch_.foregroundChanged());
}

void TfmMain::onCellsAnswered() {
    const NoNesting guard(polling_);
    if (!guard.entered()) return;
    if (const std::optional<bool> jwInFront = cursorWatch_.cellsAnswered()) afterLook(*jwInFront);
}

void TfmMain::afterLook(bool jwInFront) {
    if (!popup_) return;
    if (jwInFront)
        popup_->pollFoundJwCad();
    else
        // A top-most name over another program would stand over its work for the rest of its time.
        popup_->jwCadLeftFront();
}

void TfmMain::useEvents(std::optional<CursorSource> source) {
    if (cursorEvents_) cursorEvents_->use(source);
}

void TfmMain::publishBands(const BarBands& bands) {
    if (cursorEvents_) cursorEvents_->publishBands(bands);
}

std::uint32_t TfmMain::movesHeard() const { return cursorEvents_ ? cursorEvents_->movesHeard() : 0; }

void TfmMain::runSamples(bool on) {
    if (on)
        SetTimer(hwnd(), kSampleTimer, CursorWatch::kSampleMs, nullptr);
    else
        KillTimer(hwnd(), kSampleTimer);
}

void TfmMain::retryUnreadSettingsFile() {
    // The timer runs on whatever a try does, so that one that throws is not the last. A message
    // box of the layer-name reading runs its own loop: the ticks inside it must not nest.
    if (retrying_) return;
    retrying_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{retrying_};
    // An open options dialog holds the values it was opened with; its OK would save them over a
    // file loaded meanwhile. OK tries the file itself.
    if (options_) return;
    const SettingsRetry result = retryUnreadSettings();
    if (result == SettingsRetry::again) return;
    KillTimer(hwnd(), kSettingsRetryTimer);
    if (result == SettingsRetry::reloaded) fcpmLayCaption();
}

void TfmMain::fcpmLayCaption() { menu_.setLayerFileEntries(::fcpmLayCaption()); }

void TfmMain::onTrayIcon(LPARAM mouseMessage) {
    const bool menu = mouseMessage == WM_RBUTTONUP || mouseMessage == WM_CONTEXTMENU;
    if (!menu && mouseMessage != WM_LBUTTONDBLCLK) return;
    // While a modal dialog or message box of ours is open, bring it forward instead of a second menu.
    if (!IsWindowEnabled(hwnd())) {
        SetForegroundWindow(GetLastActivePopup(hwnd()));
        return;
    }
    if (menu)
        menu_.show(hwnd());
    else
        pmLayerMapClick();
}

void TfmMain::onCommand(UINT id) {
    if (id >= MenuId::pmLay1 && id < MenuId::pmLay1 + kLayerFileSlots) {
        pmLayClick(static_cast<int>(id - MenuId::pmLay1) + 1);
        return;
    }
    switch (id) {
        case MenuId::pmOption:
            pmOptionClick();
            break;
        case MenuId::pmLayerMap:
            pmLayerMapClick();
            break;
        case MenuId::pmHelp:
            fcOpenReadme();
            break;
        case MenuId::pmStartWithWindows:
            pmStartWithWindowsClick();
            break;
        case MenuId::pmDebugLog:
            pmDebugLogClick();
            break;
        case MenuId::pmJwReport:
            pmJwReportClick();
            break;
        case MenuId::pmWebPage:
            fcOpenWebPage();
            break;
        case MenuId::pmVerInfo:
            pmVerInfoClick();
            break;
        case MenuId::pmEnd:
            PostMessageW(hwnd(), WM_CLOSE, 0, 0);
            break;
    }
}

void TfmMain::pmLayClick(int number) {
    // Takes effect at once; reaches the settings file with the next save.
    CM::intLayNameNun = number;
    fcpmLayCaption();
    fcReadLayName();
}

void TfmMain::pmOptionClick() {
    if (options_) return;
    options_ = std::make_unique<TfmOption>(instance_, hwnd());
    menu_.setOptionEnabled(false);
}

void TfmMain::pmLayerMapClick() {
    if (!layerMap_) layerMap_ = std::make_unique<LayerMapWindow>(instance_, hwnd());
    layerMap_->open();
}

void TfmMain::pmDebugLogClick() {
    // Beside the settings: a folder the program can write, whatever the current folder is.
    if (services().dialogs->askYesNo("デバッグログを吐き出しますか？")) fcWriteDebugLog(settingsFolder());
}

void TfmMain::pmJwReportClick() {
    // A second choice while the first gathers its answers is the same report.
    if (reportRead_.active()) return;
    reportSource_ = cursorWatch_.source();
    // Jw_cad's answers come while the menu and the popup go on; the report follows them.
    if (reportRead_.start(jwWindowReportQuestions(), *services().windows, clock_.nowMs()))
        finishJwReport();
    else
        SetTimer(hwnd(), kReportTimer, kReportTickMs, nullptr);
}

void TfmMain::advanceJwReport() {
    if (!reportRead_.advance(*services().windows, clock_.nowMs())) return;
    KillTimer(hwnd(), kReportTimer);
    finishJwReport();
}

void TfmMain::finishJwReport() {
    // Told in a balloon, not a box: the user goes on to paste it.
    const ReportCopy copy = copyJwWindowReport(hwnd(), reportSource_, reportRead_.answers());
    if (trayIcon_) trayIcon_->showBalloon(copy.balloon, !copy.copied);
}

void TfmMain::pmVerInfoClick() { showVersionDialog(instance_, hwnd()); }

void TfmMain::pmStartWithWindowsClick() {
    const std::wstring exe = executablePath();
    const bool on = !exe.empty() && startup_.starts(exe);
    // Should Windows not give the exe's path, no empty entry is written.
    const LONG result = exe.empty() ? ERROR_BAD_PATHNAME : on ? startup_.erase() : startup_.write(exe);
    if (result != ERROR_SUCCESS) {
        services().dialogs->showError(std::string(on ? "Windows 起動時の自動実行を解除できませんでした。"
                                                     : "Windows 起動時に自動実行するよう登録できませんでした。") +
                                      "\r\n" + systemErrorText(static_cast<DWORD>(result)));
    }
    showStartWithWindowsMark();
}

// The mark shows what the Run key holds now: the user or another copy may have changed it.
void TfmMain::showStartWithWindowsMark() {
    const std::wstring exe = executablePath();
    menu_.setStartWithWindowsChecked(!exe.empty() && startup_.starts(exe));
}

namespace {

// What every exit saves: the layer map's place (left open, perhaps moved by keyboard), then the
// settings. A failed save is logged; its message is returned.
std::optional<std::string> saveAtExit(LayerMapWindow* layerMap) {
    if (layerMap) layerMap->rememberPlace();
    try {
        fcSaveSetting();
    } catch (const AppError& e) {
        fcAddDebugLog(e.what());
        return e.what();
    }
    return std::nullopt;
}

}  // namespace

bool TfmMain::FormClose() {
    // An exit the user cannot get past would leave only Task Manager: the choice is theirs.
    // No keeps the program running, so that they can free the file and try again.
    if (const std::optional<std::string> failure = saveAtExit(layerMap_.get()))
        return services().dialogs->askYesNo(*failure + "\r\n" + kSaveFailedQuestion);
    return true;
}

void TfmMain::paintLogo() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    // Drawn in its own 433 × 113 units, scaled to the window's DPI.
    scaleDrawing(dc, windowDpi(hwnd()));
    drawTitleLogo(dc);
    EndPaint(hwnd(), &paint);
}

LRESULT TfmMain::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // What escapes goes to the window procedure's guard, which shows it and opens no second box
    // while one is up (a poll failing on every tick would otherwise open one every 250 ms).
    switch (message) {
        case WM_PAINT:
            paintLogo();
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // a click on the logo leaves the focus where the user works
        case WM_TIMER:
            countWakeUp();
            if (trayIcon_ && trayIcon_->onTimer(wParam)) return 0;
            if (wParam == kPollTimer) poll();
            if (wParam == kSampleTimer) sampleCursor();
            if (wParam == kTitleLogoHideTimer) trTitleLogoHideTimer();
            if (wParam == kSettingsRetryTimer) retryUnreadSettingsFile();
            if (wParam == kReportTimer) advanceJwReport();
            return 0;
        case kMsgCursorMoved:
            countWakeUp();
            onCursorMoved(static_cast<CursorSource>(wParam));
            return 0;
        case kMsgCellAnswers:
            // Either read's end may free the other's next questions.
            advanceJwReport();
            if (static_cast<CellReadChannel>(wParam) == CellReadChannel::groupCells) onCellsAnswered();
            return 0;
        case kMsgForegroundChanged:
            countWakeUp();
            onForegroundChanged();
            return 0;
        case kMsgCursorSourcesRestart:
        case WM_WTSSESSION_CHANGE:
            cursorWatch_.restart();
            return 0;
        case WM_DISPLAYCHANGE:
            // A new resolution or another set of monitors; the popup asks for the monitors each
            // time it is placed.
            recordScreenSize();
            return 0;
        case kMsgTrayIcon:
            onTrayIcon(lParam);
            return 0;
        case WM_COMMAND:
            onCommand(LOWORD(wParam));
            return 0;
        case WM_INITMENUPOPUP:
            if (reinterpret_cast<HMENU>(wParam) == menu_.handle()) showStartWithWindowsMark();
            return 0;
        case kMsgOptionsClosed:
            menu_.setOptionEnabled(true);
            options_.reset();
            return 0;
        case WM_CLOSE:
            if (FormClose()) DestroyWindow(hwnd());
            return 0;
        case WM_ENDSESSION:
            // Logging off ends the process without WM_CLOSE; keep the user's choices all the same.
            if (wParam) saveAtExit(layerMap_.get());
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd(), kPollTimer);
            KillTimer(hwnd(), kSampleTimer);
            KillTimer(hwnd(), kTitleLogoHideTimer);
            KillTimer(hwnd(), kSettingsRetryTimer);
            KillTimer(hwnd(), kReportTimer);
            cursorEvents_.reset();
            setCellAnswerNotice(nullptr, 0);
            layerMap_.reset();
            trayIcon_.reset();
            PostQuitMessage(0);
            return 0;
        default:
            if (message == wakeCountMessage_) return wakeUps();
            if (message == taskbarCreated_ && trayIcon_) {
                trayIcon_->restore();
                return 0;
            }
    }
    return WindowBase::handleMessage(message, wParam, lParam);
}
