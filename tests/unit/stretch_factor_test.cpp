// Toolbars that Windows says it stretches, read in Jw_cad's own pixels at any size; toolbars of
// sizes 19 x 21 px buttons cannot fill, read not at all; and the factor taken from the monitor
// that Windows stretches the toolbar's top-level window for.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "support/jw_toolbars.h"
#include "tracking/bar_layout.h"
#include "tracking/button_hit.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

using jw_toolbars::gridButtonAt;
using jw_toolbars::layoutBySize;

struct Factor {
    int to, from;
    double value() const { return static_cast<double>(to) / from; }
};
constexpr Factor kFactors[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}};

// Jw_cad's own length stretched, rounded down; Windows rounds the two edges, so the toolbar
// measures that or 1 px more, as its place on the screen has it.
int stretchedLength(int own, Factor f) { return own * f.to / f.from; }

// The own pixel under a stretched pixel's centre.
int unstretched(int v, Factor f) { return (2 * v + 1) * f.from / (2 * f.to); }

// The own lengths that stretched and rounded down or up measure this long.
std::vector<int> ownCandidates(int measured, Factor f) {
    std::vector<int> lengths;
    for (int s = 1; s * f.to < (measured + 1) * f.from; ++s)
        if (s * f.to > (measured - 1) * f.from) lengths.push_back(s);
    return lengths;
}

// The 100 % sizes, and sizes a little off them as another theme or version may draw.
const Size kOwnSizes[] = {{369, 25}, {189, 45}, {79, 115}, {41, 229}, {23, 397}, {384, 25},
                          {380, 25}, {369, 27}, {195, 45}, {189, 47}, {81, 115}};

struct Count {
    long long buttons = 0, silent = 0;
};

}  // namespace

// Every pixel of each size stretched (rounded down, and 1 px more), Windows giving the factor: the
// button the fixed grid of the own toolbar has at the own point under the pixel's centre, or
// nothing; never another. At most 5 % of the button pixels are silent, leaving out the sizes
// where the rounding leaves own sizes of two layouts, and those that no own size stretched
// measures (1 px more than an exact product), which name nothing at all.
TEST(StretchFactor, EveryPixelNamesTheOwnToolbarsButtonOrNothing) {
    int failures = 0;
    for (const Factor f : kFactors) {
        Count count;
        std::vector<std::string> twoLayouts, noOwnSize;
        for (const Size own : kOwnSizes) {
            const int code = *layoutBySize(own);
            for (const Size extra : {Size{0, 0}, Size{1, 0}, Size{0, 1}, Size{1, 1}}) {
                const Size size{stretchedLength(own.width, f) + extra.width, stretchedLength(own.height, f) + extra.height};
                std::set<int> layouts;
                for (const int w : ownCandidates(size.width, f))
                    for (const int h : ownCandidates(size.height, f)) layouts.insert(layoutBySize({w, h}).value_or(0));
                const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
                const bool ambiguous = layouts.size() > 1, impossible = layouts.empty();
                if (ambiguous) twoLayouts.push_back(name);
                if (impossible) noOwnSize.push_back(name);
                const BarLayout layout = classifyBar({size, 0, 0, {}, Ratio{f.to, f.from}});
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x) {
                        const int want = gridButtonAt(code, own, {unstretched(x, f), unstretched(y, f)});
                        const int named = agreedButton(layout, {x, y}).value_or(-1);
                        if (named >= 0 && named != want && failures++ < 20)
                            ADD_FAILURE() << own.width << " x " << own.height << " shown " << size.width << " x "
                                          << size.height << " at " << f.value() << ": " << x << ", " << y << " names "
                                          << named << ", the own toolbar has " << want;
                        if (impossible && named >= 0 && failures++ < 20)
                            ADD_FAILURE() << size.width << " x " << size.height << " at " << f.value()
                                          << " is no own size stretched, yet names " << named;
                        if (want >= 0 && !ambiguous && !impossible) {
                            ++count.buttons;
                            if (named < 0) ++count.silent;
                        }
                    }
            }
        }
        const double share = static_cast<double>(count.silent) / static_cast<double>(count.buttons);
        std::printf("factor %.2f: %lld of %lld button pixels silent (%.1f %%); own sizes of two layouts at:", f.value(),
                    count.silent, count.buttons, 100 * share);
        for (const std::string& s : twoLayouts) std::printf(" %s", s.c_str());
        std::printf("; no own size (silent throughout):");
        for (const std::string& s : noOwnSize) std::printf(" %s", s.c_str());
        std::printf("\n");
        EXPECT_LE(share, 0.05) << "at " << f.value();
    }
}

// Windows giving no factor (7 and 8, Wine, a failed call): the same sizes a little off the 100 %
// ones, stretched by 5/4 (rounded down) as an older Jw_cad's toolbars without child windows, fit
// no 100 % size stretched and cannot hold 19 x 21 buttons in their rows or columns. Every pixel
// names the own toolbar's button or nothing; by the fixed grid, a gap would show the last name,
// so none may be read that way either. (1 px more, 244 x 57 is also 189 x 45 at 9/7, and with a
// child window 461 x 33 is also Jw_cad 10's bar at 24 x 29: readings the size alone cannot tell
// from these.)
TEST(StretchFactor, WithoutAFactorAStretchedOffSizeNamesNoWrongButton) {
    const Factor f{5, 4};
    for (const Size own : {Size{384, 25}, Size{380, 25}, Size{369, 27}, Size{195, 45}, Size{189, 47}, Size{81, 115}}) {
        const int code = *layoutBySize(own);
        {
            const Size size{stretchedLength(own.width, f), stretchedLength(own.height, f)};
            SCOPED_TRACE(testing::Message() << own.width << " x " << own.height << " shown " << size.width << " x "
                                            << size.height);
            {
                const BarLayout layout = classifyBar({size, 0, 0, {}, std::nullopt});
                int wrong = 0;
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x) {
                        const int want = gridButtonAt(code, own, {unstretched(x, f), unstretched(y, f)});
                        int named = -1;
                        if (layout.kind == BarLayout::Kind::grid) {
                            const std::optional<GridSpot> spot = fixedGridSpot(layout.layoutCode, size, {x, y});
                            // A gap repeats whatever was named last: count it as wrong.
                            if (spot && spot->where == GridSpot::Where::gap) named = 99;
                            if (spot && spot->where == GridSpot::Where::button) named = spot->index;
                        } else {
                            named = agreedButton(layout, {x, y}).value_or(-1);
                        }
                        if (named >= 0 && named != want) ++wrong;
                    }
                EXPECT_EQ(layout.kind, BarLayout::Kind::unreadable) << kindNames(layout) << " " << layoutDetail(layout);
                EXPECT_EQ(wrong, 0) << kindNames(layout) << " " << layoutDetail(layout);
            }
        }
    }
}

namespace {

class ScalingMonitorTest : public CoreTest {
protected:
    ScalingMonitorTest() {
        services().windows = &windows;
        // 125 % on the left, 150 % on the right; Jw_cad unaware, so drawn for 96 DPI.
        windows.setMonitors({{{0, 0, 1920, 1080}, 120}, {{1920, 0, 3840, 1080}, 144}});
        windows.setScaling(kJw, {DpiAwareness::unaware, 0, 96, 0, {}});
        frame = windows.addWindow(0, "Jw_win", "無題 - jw_win", Rect{1000, 0, 2100, 900}, kJw);
        dock = windows.addWindow(frame, "AfxControlBar", "", Rect{1000, 0, 2100, 100}, kJw);
        CM::hwndJw = frame;
    }

    static constexpr std::uint32_t kJw = 7;
    FakeWindowSystem windows;
    WindowHandle frame = 0, dock = 0;
};

}  // namespace

// Windows stretches a whole top-level window by its monitor's DPI: a docked bar by its frame's
// monitor, wherever the bar itself lies; a floating bar by its own window's.
TEST_F(ScalingMonitorTest, TheFactorIsThatOfTheToolbarsTopLevelWindowsMonitor) {
    // Frame mostly on the 120-DPI monitor; the layer bar right of x = 1920, on the 144-DPI one.
    const WindowHandle layer = windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{1880, 10, 2060, 41}, kJw);
    const WindowHandle floating = windows.addWindow(0, "Afx:MiniFrame", "", Rect{2500, 300, 2540, 800}, kJw);
    const WindowHandle group = windows.addWindow(floating, "ToolbarWindow32", "3", Rect{2502, 302, 2537, 797}, kJw);
    fcFindToolbars();
    const KeptBar* layerBar = keptBars().bar(Toolbar::layer);
    const KeptBar* groupBar = keptBars().bar(Toolbar::group);
    ASSERT_TRUE(layerBar && groupBar);
    ASSERT_EQ(layerBar->window, layer);
    ASSERT_EQ(groupBar->window, group);
    ASSERT_TRUE(layerBar->windowsStretch && groupBar->windowsStretch);
    EXPECT_EQ(*layerBar->windowsStretch, (Ratio{5, 4}));
    EXPECT_EQ(*groupBar->windowsStretch, (Ratio{3, 2}));

    const WindowScaling docked = windows.windowScaling(layer), own = windows.windowScaling(group);
    EXPECT_EQ(docked.topLevel, frame);
    EXPECT_EQ(docked.monitor, (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(own.topLevel, floating);
    EXPECT_EQ(own.monitorDpi, 144);
}

// A toolbar no reading holds shows nothing, and the log says why once per walk.
TEST_F(ScalingMonitorTest, AToolbarOfNoReadingShowsNothingAndIsLoggedOncePerWalk) {
    windows.setScaling(kJw, {});
    // 384 x 25 stretched by 1.25 where Windows says nothing: 31 px is no row of 21 px buttons.
    const WindowHandle bar = windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{1100, 10, 1580, 41}, kJw);
    windows.addWindow(dock, "ToolbarWindow32", "3", Rect{1600, 10, 1969, 35}, kJw);
    windows.setForegroundWindow(frame);
    fcFindToolbars();
    ASSERT_EQ(keptBars().bar(Toolbar::layer)->window, bar);
    EXPECT_EQ(keptBars().bar(Toolbar::layer)->layout.kind, BarLayout::Kind::unreadable);
    EXPECT_EQ(debugLogIndex(), 0);
    EXPECT_NE(debugLogRing()[0].find("W= 480 H= 31"), std::string::npos) << debugLogRing()[0];
    for (const int x : {1110, 1200, 1300, 1400}) {
        showFlagAt({x, 22});
        EXPECT_FALSE(CM::blShowFlag) << "at " << x;
    }
    EXPECT_EQ(debugLogIndex(), 0) << "the hit test logs nothing more";
    // The group bar beside it still names its buttons.
    showFlagAt({1600 + 5 + 19 * 4 + 9, 22});
    EXPECT_TRUE(CM::blShowFlag);
    EXPECT_EQ(CM::strHitKey, "-4");
    fcFindToolbars();
    EXPECT_EQ(debugLogIndex(), 1) << "again on the next walk";
}
