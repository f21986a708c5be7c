#pragma once
// The main window: the title logo for two seconds, then invisible; the owner of the tray icon
// with its menu, of the 250 ms poll timer that drives the Jw_cad tracking, and of the cursor
// watch's sources (tracking/cursor_watch.h): the cursor event hooks and the samples' timer.
#include <memory>
#include <optional>

#include "core/services.h"
#include "layers/layer_name_watch.h"
#include "tracking/detection.h"
#include "tracking/cursor_watch.h"
#include "tracking/window_report_read.h"
#include "win32/handles.h"
#include "win32/shell/tray_menu.h"
#include "win32/system/startup_entry.h"
#include "win32/system/win32_clock.h"
#include "win32/window_base.h"

class LayerMapWindow;
class PopupWindow;
class TrayIcon;
class TfmOption;

class CursorEventSources;

class TfmMain final : public WindowBase, private CursorSourceControl {
public:
    // Creates the window hidden; records the screen size and, on a first run, shows the version dialog.
    // `startup` is the user's Run key but in tests.
    explicit TfmMain(HINSTANCE instance, StartupEntry startup = StartupEntry());
    ~TfmMain() override;

    // Shows the logo without activating it and starts its two seconds; `popup` is the popup the
    // polls drive. Called once.
    void show(PopupWindow& popup);

    const TrayMenu& trayMenu() const { return menu_; }

protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void recordScreenSize();
    void FormShow();
    void trTitleLogoHideTimer();
    void poll();
    void sampleCursor();
    void onCursorMoved(CursorSource from);
    // A read of the group cells has all its answers: look again.
    void onCellsAnswered();
    void onForegroundChanged();
    // After a look that found Jw_cad in front or not: the popup's part.
    void afterLook(bool jwInFront);
    // CursorSourceControl.
    void useEvents(std::optional<CursorSource> source) override;
    void runSamples(bool on) override;
    void publishBands(const BarBands& bands) override;
    std::uint32_t movesHeard() const override;
    void retryUnreadSettingsFile();
    void fcpmLayCaption();
    void onTrayIcon(LPARAM mouseMessage);
    void onCommand(UINT id);
    void pmLayClick(int number);
    void pmOptionClick();
    void pmLayerMapClick();
    void pmDebugLogClick();
    void pmJwReportClick();
    // The report's answers so far: the next batch, or the report once all are in or its time is up.
    void advanceJwReport();
    void finishJwReport();
    void pmVerInfoClick();
    void pmStartWithWindowsClick();
    void showStartWithWindowsMark();
    bool FormClose();
    void paintLogo();

    HINSTANCE instance_;
    UINT taskbarCreated_;
    UINT wakeCountMessage_;  // the test hook's (wake_count.h)
    IconHandle smallIcon_;
    TrayMenu menu_;
    std::unique_ptr<TrayIcon> trayIcon_;
    std::unique_ptr<TfmOption> options_;
    std::unique_ptr<LayerMapWindow> layerMap_;  // made when first opened, then hidden and shown
    PopupWindow* popup_ = nullptr;
    bool polling_ = false;
    bool retrying_ = false;
    StartupEntry startup_;
    Win32TickClock clock_;
    LayerNameWatch nameWatch_{clock_, services().fileWorker};
    CursorWatch cursorWatch_{*this, &nameWatch_};
    WindowReportRead reportRead_;
    CursorSource reportSource_ = CursorSource::winEvent;
    std::unique_ptr<CursorEventSources> cursorEvents_;
};
