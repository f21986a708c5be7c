// Cost of one 250 ms poll tick with Jw_cad in front and the cursor on a layer button, over a
// window tree shaped like Jw_cad's: about 300 descendants, the two toolbars near the end,
// inside a dock bar. The first tick walks the tree; the others re-read the toolbars it kept.
#include <benchmark/benchmark.h>

#include <string>

#include "core/platform.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "support/fake_window_system.h"
#include "tracking/detection.h"

namespace {

class FixedClock final : public UtcClock {
public:
    UtcTime nowUtc() override { return UtcTime{2024, 1, 1, 0, 0, 0}; }
};

class FixedTicks final : public TickClock {
public:
    std::uint32_t nowMs() override { return 0; }
};

class SilentDialogs final : public UserDialogs {
public:
    void showMessage(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
    void showError(const std::string&) override {}
};

constexpr std::uint32_t kJwProcess = 1234;

// Returns the number of descendants of the main window.
int buildJwCad(FakeWindowSystem& windows) {
    const WindowHandle main = windows.addWindow(0, "Afx:00400000:8", "無題 - jw_win", Rect{0, 0, 1600, 1000}, kJwProcess);
    int descendants = 0;
    auto add = [&](WindowHandle parent, const char* cls, const std::string& caption, Rect rect) {
        ++descendants;
        return windows.addWindow(parent, cls, caption, rect, kJwProcess);
    };
    // Views, status bar, and the command panels with their buttons and edit fields.
    for (int panel = 0; panel < 12; ++panel) {
        const WindowHandle p = add(main, "AfxFrameOrView", "", Rect{0, 60, 1500, 980});
        for (int control = 0; control < 20; ++control)
            add(p, control % 3 ? "Button" : "Edit", "項目" + std::to_string(control), Rect{10, 70, 60, 90});
    }
    // The dock bar with Jw_cad's other toolbars, then the layer and the group toolbar.
    const WindowHandle dock = add(main, "AfxControlBar", "", Rect{0, 0, 1600, 60});
    for (int bar = 0; bar < 40; ++bar) add(dock, "ToolbarWindow32", "ツールバー" + std::to_string(bar), Rect{0, 0, 300, 26});
    add(dock, "ToolbarWindow32", "レイヤ", Rect{600, 30, 1000, 56});
    add(dock, "ToolbarWindow32", "2", Rect{1100, 30, 1500, 56});
    // Windows after the toolbars, which the discovery never reaches.
    for (int bar = 0; bar < 5; ++bar) add(dock, "ToolbarWindow32", "その他", Rect{0, 0, 300, 26});
    windows.setForegroundWindow(main);
    return descendants;
}

void BM_PollTick(benchmark::State& state) {
    FakeWindowSystem windows;
    FixedClock clock;
    FixedTicks ticks;
    SilentDialogs dialogs;
    services().windows = &windows;
    services().utcClock = &clock;
    services().tickClock = &ticks;
    services().dialogs = &dialogs;
    CM::restoreInitialValues();
    forgetToolbarWalk();
    windows.setProcessPath(kJwProcess, "C:\\JWW\\Jw_win.exe");
    const int descendants = buildJwCad(windows);
    windows.setCursorPos(Point{605 + 19 * 3 + 4, 43});  // layer button 3

    for (auto _ : state) {
        trLosShowFlagTimerTimer();
        benchmark::DoNotOptimize(CM::strPopText.data());
    }

    if (!CM::blShowFlag || CM::strHitKey != "3" || CM::intGroupNo != 2)
        state.SkipWithError("the tick did not find layer button 3 of group 2");
    state.counters["descendants"] = descendants;
    state.counters["visited_per_tick"] =
        benchmark::Counter(windows.childVisits(), benchmark::Counter::kAvgIterations);
    services() = Services{};
}

}  // namespace

BENCHMARK(BM_PollTick);
BENCHMARK_MAIN();
