#pragma once
// The main window: the title logo for two seconds, then invisible; the owner of the tray icon
// with its menu, of the 250 ms poll timer that drives the Jw_cad tracking and of the cursor
// samples that run between polls while the cursor is near Jw_cad's bars.
#include <memory>

#include "layers/layer_name_watch.h"
#include "tracking/detection.h"
#include "tracking/sampling_rate.h"
#include "win32/handles.h"
#include "win32/shell/tray_menu.h"
#include "win32/system/startup_entry.h"
#include "win32/system/win32_clock.h"
#include "win32/window_base.h"

class LayerMapWindow;
class PopupWindow;
class TrayIcon;
class TfmOption;

class MainWindow final : public WindowBase {
public:
    // Creates the window hidden; records the screen size and, on a first run, shows the version dialog.
    // `startup` is the user's Run key but in tests.
    explicit MainWindow(HINSTANCE instance, StartupEntry startup = StartupEntry());
    ~MainWindow() override;

    // Shows the logo, then `popup` off the screen once, and starts the logo's two seconds. Called once.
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
    void runPoll(PollOrigin origin);
    void sampleCursor();
    // After a poll or sample: the popup's part, then whether samples run until the next one.
    void afterLook(bool jwInFront);
    void retryUnreadSettingsFile();
    void fcpmLayCaption();
    void onTrayIcon(LPARAM mouseMessage);
    void onCommand(UINT id);
    void pmLayClick(int number);
    void pmOptionClick();
    void pmLayerMapClick();
    void pmDebugLogClick();
    void pmJwReportClick();
    void pmVerInfoClick();
    void pmStartWithWindowsClick();
    void showStartWithWindowsMark();
    bool FormClose();
    void paintLogo();

    HINSTANCE instance_;
    UINT taskbarCreated_;
    IconHandle smallIcon_;
    TrayMenu menu_;
    std::unique_ptr<TrayIcon> trayIcon_;
    std::unique_ptr<TfmOption> options_;
    std::unique_ptr<LayerMapWindow> layerMap_;  // made when first opened, then hidden and shown
    PopupWindow* popup_ = nullptr;
    bool polling_ = false;
    WindowHandle jwWindow_ = 0;  // the window the last poll found as Jw_cad's, 0 when none
    SamplingRate samplingRate_;
    bool sampling_ = false;  // the sample timer runs
    bool retrying_ = false;
    StartupEntry startup_;
    Win32TickClock clock_;
    LayerNameWatch nameWatch_{clock_};
};
