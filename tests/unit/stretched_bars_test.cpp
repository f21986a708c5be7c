// Toolbars without button windows that Windows shows stretched, and how the walk decides which
// readings a toolbar may have: a point names a button only where all of them agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "support/jw_toolbars.h"
#include "tracking/bar_layout.h"
#include "tracking/button_hit.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

// A layout at 100 %: its size, and regions of it that hold no button (margins, and past the last
// cell).
struct Unscaled {
    int code;
    Size size;
    std::vector<Rect> noButton;
};

const std::vector<Unscaled> kUnscaled = {
    {kLayoutOneRow, jw_toolbars::unscaledSize(kLayoutOneRow), {{0, 2, 5, 23}, {309, 2, 369, 23}, {5, 0, 309, 2}}},
    {kLayoutTwoRows, jw_toolbars::unscaledSize(kLayoutTwoRows), {{0, 2, 5, 44}, {157, 2, 189, 44}, {5, 0, 157, 2}}},
    {kLayoutFourRows, jw_toolbars::unscaledSize(kLayoutFourRows), {{0, 5, 2, 89}, {2, 0, 78, 5}, {2, 90, 78, 115}}},
    {kLayoutTwoColumns,
     jw_toolbars::unscaledSize(kLayoutTwoColumns),
     {{0, 9, 2, 177}, {2, 0, 40, 9}, {2, 177, 40, 229}}},
    {kLayoutOneColumn,
     jw_toolbars::unscaledSize(kLayoutOneColumn),
     {{0, 8, 2, 344}, {2, 0, 21, 8}, {2, 344, 21, 397}}},
};

constexpr double kFactors[] = {2.0 / 3, 1.25, 1.5, 1.75, 2, 2.5, 3};

Rect cellAt100(const Unscaled& u, int index) { return jw_toolbars::slotRect(u.code, jw_toolbars::kUnscaledCell, index); }

int scaled(double v, double f) { return static_cast<int>(std::floor(v * f)); }

// The pixels 1 px inside a stretched edge, wherever Windows rounds it: after a left or top edge,
// before a right or bottom (exclusive) one.
std::vector<int> insideLow(int edge, double f) {
    return {static_cast<int>(std::floor(edge * f)) + 1, static_cast<int>(std::ceil(edge * f)) + 1};
}
std::vector<int> insideHigh(int edge, double f) {
    return {static_cast<int>(std::floor(edge * f)) - 2, static_cast<int>(std::ceil(edge * f)) - 2};
}

class StretchedBarTest : public CoreTest {
protected:
    StretchedBarTest() { services().windows = &windows; }

    // A toolbar without button windows at (300, 200), kept as the walk keeps it; with a child
    // window (some other button) when `child`.
    const KeptBar& keepBar(Size size, bool child = false) {
        const WindowHandle bar =
            windows.addWindow(0, "ToolbarWindow32", "レイヤ", Rect{300, 200, 300 + size.width, 200 + size.height}, 1);
        if (child) windows.addWindow(bar, "Button", "ALL", Rect{300, 200, 310, 210}, 1);
        kept.keep(Toolbar::layer, bar, windows);
        return *kept.bar(Toolbar::layer);
    }

    BarHit hit(Point inBar) { return kept.hitAt(Toolbar::layer, {300 + inBar.x, 200 + inBar.y}, windows); }

    FakeWindowSystem windows;
    KeptBars kept;
};

}  // namespace

TEST_F(StretchedBarTest, EveryCellIsFoundWhereWindowsDrewItAndNothingElseNamesOne) {
    for (const Unscaled& u : kUnscaled) {
        for (const double f : kFactors) {
            const Size size{static_cast<int>(std::lround(u.size.width * f)),
                            static_cast<int>(std::lround(u.size.height * f))};
            SCOPED_TRACE(testing::Message() << u.code << " at " << f << ": " << size.width << " x " << size.height);
            const KeptBar& bar = keepBar(size);
            ASSERT_EQ(bar.layout.kind, BarLayout::Kind::stretched);
            EXPECT_EQ(bar.layout.layoutCode, u.code);
            EXPECT_NEAR(bar.layout.stretch->factor(), f, 0.01);
            EXPECT_TRUE(bar.layout.alsoPossible.empty()) << "no other reading for a toolbar without child windows";

            for (int index = 0; index < kCellsPerBar; ++index) {
                const Rect c = cellAt100(u, index);
                const int midX = scaled((c.left + c.right) / 2.0, f), midY = scaled((c.top + c.bottom) / 2.0, f);
                std::vector<Point> points{{midX, midY}};
                for (const int x : insideLow(c.left, f)) points.push_back({x, midY});
                for (const int x : insideHigh(c.right, f)) points.push_back({x, midY});
                for (const int y : insideLow(c.top, f)) points.push_back({midX, y});
                for (const int y : insideHigh(c.bottom, f)) points.push_back({midX, y});
                for (const Point p : points) {
                    const BarHit h = hit(p);
                    EXPECT_EQ(h.kind, BarHit::Kind::cell) << "cell " << index << " at " << p.x << ", " << p.y;
                    EXPECT_EQ(h.index, index) << "at " << p.x << ", " << p.y;
                }
            }
            for (const Rect& r : u.noButton) {
                const Point p{scaled((r.left + r.right) / 2.0, f), scaled((r.top + r.bottom) / 2.0, f)};
                EXPECT_EQ(hit(p).kind, BarHit::Kind::nothing) << "at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(StretchedBarTest, OutsideOrHiddenShowsNothing) {
    const KeptBar& bar = keepBar({554, 38});
    ASSERT_EQ(bar.layout.kind, BarLayout::Kind::stretched);
    EXPECT_EQ(hit({-1, 10}).kind, BarHit::Kind::nothing);
    EXPECT_EQ(hit({20, 38}).kind, BarHit::Kind::nothing);
    EXPECT_EQ(hit({20, 10}).kind, BarHit::Kind::cell);
    windows.setVisible(bar.window, false);
    EXPECT_EQ(hit({20, 10}).kind, BarHit::Kind::nothing);
}


namespace {

const Unscaled& unscaledOf(int code) {
    return *std::find_if(kUnscaled.begin(), kUnscaled.end(), [&](const Unscaled& u) { return u.code == code; });
}

// Each cell's middle and the middles of its edges 1 px inside, wherever Windows rounds them, in
// a layout's 100 % toolbar stretched by `f`.
std::vector<std::pair<int, Point>> middlesAndInsideEdges(const Unscaled& u, double f) {
    std::vector<std::pair<int, Point>> points;
    for (int index = 0; index < kCellsPerBar; ++index) {
        const Rect c = cellAt100(u, index);
        const int midX = scaled((c.left + c.right) / 2.0, f), midY = scaled((c.top + c.bottom) / 2.0, f);
        points.push_back({index, {midX, midY}});
        for (const int x : insideLow(c.left, f)) points.push_back({index, {x, midY}});
        for (const int x : insideHigh(c.right, f)) points.push_back({index, {x, midY}});
        for (const int y : insideLow(c.top, f)) points.push_back({index, {midX, y}});
        for (const int y : insideHigh(c.bottom, f)) points.push_back({index, {midX, y}});
    }
    return points;
}

constexpr WindowScaling kUnawareAt144{DpiAwareness::unaware, 144, 96, 0, {}};

}  // namespace

// The sizes at which the former order read a stretched toolbar as Jw_cad 10's and named the
// neighbouring layer near a cell's edge: at 125 % the one row, at 150 % the one column.
TEST_F(StretchedBarTest, NearACellsEdgeTheCellOrNothingNeverItsNeighbour) {
    struct Case {
        Size size;
        bool childWindow;
        WindowScaling facts;
        int code;
        double f;
        std::size_t readings;
    };
    const Case cases[] = {
        {{461, 31}, false, {}, kLayoutOneRow, 1.25, 1},
        {{461, 32}, false, {}, kLayoutOneRow, 1.25, 1},
        // With a child window it may also be Jw_cad 10's bar at 24 x 27 or 24 x 28 cells.
        {{461, 31}, true, {}, kLayoutOneRow, 1.25, 2},
        {{461, 32}, true, {}, kLayoutOneRow, 1.25, 2},
        {{35, 595}, false, kUnawareAt144, kLayoutOneColumn, 1.5, 1},
        {{34, 595}, true, kUnawareAt144, kLayoutOneColumn, 1.5, 1},
        {{35, 595}, true, {}, kLayoutOneColumn, 1.5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height
                                        << (c.childWindow ? " with a child window" : "")
                                        << (c.facts.monitorDpi ? ", unaware at 144 DPI" : ""));
        windows.setScaling(1, c.facts);
        const KeptBar& bar = keepBar(c.size, c.childWindow);
        ASSERT_EQ(1 + bar.layout.alsoPossible.size(), c.readings) << kindNames(bar.layout);
        int named = 0, silent = 0;
        for (const auto& [index, p] : middlesAndInsideEdges(unscaledOf(c.code), c.f)) {
            const BarHit h = hit(p);
            if (h.kind == BarHit::Kind::nothing) {
                ++silent;
                continue;
            }
            EXPECT_EQ(h.index, index) << "at " << p.x << ", " << p.y;
            ++named;
        }
        // One reading names its cell everywhere; two still agree on most points.
        if (c.readings == 1) {
            EXPECT_EQ(silent, 0);
        } else {
            EXPECT_GT(named, 3 * silent);
        }
    }
}

// 4 % wider than the 100 % one row is no factor Windows uses: the size rules' fixed grid, with its
// buttons where they are at 100 %.
TEST_F(StretchedBarTest, AClassicToolbarALittleWiderIsReadByTheSizeRules) {
    for (const Size size : {Size{384, 25}, Size{380, 25}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const WindowHandle window =
            windows.addWindow(0, "ToolbarWindow32", "レイヤ", Rect{300, 200, 300 + size.width, 200 + size.height}, 1);
        fcGetLayerToolbarRect_L(window);
        ASSERT_EQ(keptBars().bar(Toolbar::layer)->layout.kind, BarLayout::Kind::grid);
        EXPECT_EQ(CM::intLaySize_L, kLayoutOneRow);
        for (int button = 5; button <= 8; ++button) {
            const int left = 300 + 5 + 19 * button;
            for (const int x : {left + 4, left + 18 - 4}) {
                CM::ptCursor = {x, 212};
                ASSERT_EQ(fcArea(Toolbar::layer), std::optional<bool>(true));
                EXPECT_EQ(CM::strHitKey, std::to_string(button)) << "at x " << x;
            }
        }
    }
}

TEST(WindowsStretch, TheMonitorsDpiOverTheDpiTheWindowWasDrawnFor) {
    struct Case {
        WindowScaling scaling;
        std::optional<Ratio> stretch;
    };
    using A = DpiAwareness;
    const Case cases[] = {
        {{A::unaware, 120, 96, 0, {}}, Ratio{5, 4}},
        {{A::unaware, 144, 120, 0, {}}, Ratio{3, 2}},
        {{A::system, 96, 144, 0, {}}, Ratio{2, 3}},
        {{A::system, 192, 120, 0, {}}, Ratio{8, 5}},
        // No stretch: a factor of 1, a window aware of each monitor, or what is not known.
        {{A::unaware, 96, 96, 0, {}}, std::nullopt},
        {{A::system, 144, 144, 0, {}}, std::nullopt},
        {{A::perMonitor, 144, 96, 0, {}}, std::nullopt},
        {{A::perMonitorV2, 120, 96, 0, {}}, std::nullopt},
        {{A::unknown, 120, 96, 0, {}}, std::nullopt},
        {{A::unaware, 0, 96, 0, {}}, std::nullopt},
        {{A::system, 144, 0, 0, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Ratio> stretch = windowsStretchOf(c.scaling);
        EXPECT_EQ(stretch.has_value(), c.stretch.has_value()) << c.scaling.monitorDpi << " / " << c.scaling.systemDpi;
        if (stretch && c.stretch) {
            EXPECT_EQ(*stretch, *c.stretch);
        }
    }
}

TEST_F(StretchedBarTest, AFactorWindowsGivesIsTheOnlyStretchTriedElseTheSizeDecides) {
    struct Case {
        WindowScaling facts;
        Size size;
        std::string kinds, details;
    };
    using A = DpiAwareness;
    const Case cases[] = {
        // Unaware at 120 DPI: 1.25 only, so 461 x 31 is not tried as Jw_cad 10's at 100 %.
        {{A::unaware, 120, 96, 0, {}}, {461, 31}, "stretched", "1.25"},
        // Read in Jw_cad's pixels at any size: 443 x 30 or 31 there, Jw_cad 10's bar at 23 x 26 or 27.
        {{A::unaware, 120, 96, 0, {}}, {554, 38}, "stretched+stretched", "1.25@443x30/23x26 1.25@443x31/23x27"},
        // System-aware at 144 DPI on a 96-DPI monitor: two thirds, each of 368 to 370 x 25 or 26.
        {{A::system, 96, 144, 0, {}},
         {246, 17},
         "stretched+stretched+stretched+stretched+stretched+stretched",
         "0.67@368x25 0.67@368x26 0.67 0.67@369x26/19x22 0.67@370x25 0.67@370x26"},
        {{A::system, 96, 144, 0, {}},
         {461, 31},
         "stretched+stretched+stretched+stretched",
         "0.67@691x46 0.67@691x47 0.67@692x46 0.67@692x47"},
        // Aware of each monitor, or nothing known: the size decides.
        {{A::perMonitorV2, 144, 96, 0, {}}, {461, 31}, "scaled+stretched", "24x27 1.25"},
        {{A::perMonitorV2, 144, 96, 0, {}}, {554, 38}, "stretched", "1.50"},
        {{}, {461, 31}, "scaled+stretched", "24x27 1.25"},
        {{}, {246, 17}, "stretched", "0.67"},
        // Unaware on a 96-DPI monitor: a factor of 1, and the size decides.
        {{A::unaware, 96, 96, 0, {}}, {554, 38}, "stretched", "1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height << " at " << c.facts.monitorDpi);
        windows.setScaling(1, c.facts);
        const KeptBar& bar = keepBar(c.size, true);
        EXPECT_EQ(kindNames(bar.layout), c.kinds);
        EXPECT_EQ(layoutDetail(bar.layout), c.details);
    }
}

TEST(BarClassification, EachKindAndWhatDistinguishesIt) {
    struct Case {
        BarReading reading;
        std::string kinds;
        int code;
        std::string detail;
    };
    const Case cases[] = {
        // Cell windows win over any size, even one of no shape and no rule.
        {{{425, 29}, 17, 16, {22, 25}, {}}, "cells", kLayoutOneRow, "22x25"},
        {{{36, 633}, 17, 16, {30, 34}, {}}, "cells", kLayoutTwoRows, "30x34"},
        {{{21, 410}, 17, 16, {19, 21}, {}}, "cells", kLayoutTwoRows, "19x21"},
        {{{461, 31}, 17, 16, {24, 27}, Ratio{5, 4}}, "cells", kLayoutOneRow, "24x27"},
        // Not 16 cells: Jw_cad 10's bar only with child windows.
        {{{425, 29}, 15, 15, {22, 25}, {}}, "scaled", kLayoutOneRow, "22x25"},
        {{{425, 29}, 0, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        {{{91, 135}, 2, 0, {}, {}}, "scaled", kLayoutFourRows, "22x25"},
        // Two columns by the size rules, but 91 px wide holds no two 19 px columns: nothing.
        {{{91, 135}, 0, 0, {}, {}}, "unreadable", kLayoutTwoColumns, "28"},
        // Stretched by a ratio of Windows' scale steps.
        {{{554, 38}, 0, 0, {}, {}}, "stretched", kLayoutOneRow, "1.50"},
        {{{99, 144}, 0, 0, {}, {}}, "stretched", kLayoutFourRows, "1.25"},
        {{{46, 794}, 0, 0, {}, {}}, "stretched", kLayoutOneColumn, "2.00"},
        {{{27, 153}, 0, 0, {}, {}}, "stretched", kLayoutTwoColumns, "0.67"},
        {{{461, 31}, 0, 0, {}, {}}, "stretched", kLayoutOneRow, "1.25"},
        {{{461, 31}, 1, 0, {}, {}}, "scaled+stretched", kLayoutOneRow, "24x27 1.25"},
        // 195 x 45 at 1.25 and 1 px more is also the 100 % two rows at 9/7, which the size cannot
        // tell from it.
        {{{244, 57}, 0, 0, {}, {}}, "stretched", kLayoutTwoRows, "1.29"},
        // No factor Windows uses (1.03, 1.04): the size rules.
        {{{380, 25}, 0, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        {{{384, 25}, 0, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        {{{384, 26}, 1, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        // 100 %, exactly or within a pixel: the fixed grid with its gaps.
        {{{369, 25}, 0, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        {{{370, 26}, 1, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        {{{79, 115}, 0, 0, {}, {}}, "grid", kLayoutFourRows, "44"},
        // Sizes of neither kind: the size rules, where 19 x 21 buttons fit within 4 px.
        {{{400, 26}, 0, 0, {}, {}}, "grid", kLayoutOneRow, "161"},
        {{{27, 400}, 0, 0, {}, {}}, "grid", kLayoutOneColumn, "116"},
        {{{28, 400}, 0, 0, {}, {}}, "unreadable", kLayoutOneColumn, "116"},
        {{{250, 49}, 0, 0, {}, {}}, "grid", kLayoutTwoRows, "82"},
        {{{250, 54}, 0, 0, {}, {}}, "unreadable", kLayoutTwoRows, "82"},
        {{{21, 410}, 0, 0, {}, {}}, "unreadable", kLayoutTwoRows, "82"},
        {{{-369, 25}, 0, 0, {}, {}}, "unreadable", kLayoutTwoRows, "82"},
        // A factor Windows gives: the size in Jw_cad's pixels decides, 384 x 25 at 1.25.
        {{{480, 31}, 0, 0, {}, Ratio{5, 4}}, "stretched", kLayoutOneRow, "1.25@384x25"},
        {{{481, 32}, 0, 0, {}, Ratio{5, 4}}, "stretched+stretched", kLayoutOneRow, "1.25@385x25 1.25@385x26"},
        // Its own size holds no 19 x 21 buttons, or one of them does not, or none is possible.
        {{{480, 31}, 0, 0, {}, Ratio{3, 2}}, "unreadable", kLayoutTwoRows, "82"},
        {{{51, 287}, 0, 0, {}, Ratio{5, 4}}, "unreadable", kLayoutOneColumn, "116"},
        {{{739, 50}, 0, 0, {}, Ratio{2, 1}}, "unreadable", kLayoutTwoRows, "82"},
        // 369 x 25 at 2 would be 738 x 50; 739 x 49 is no size at 2, though the size rules would
        // read it as two rows of 19 x 21 buttons.
        {{{739, 49}, 0, 0, {}, Ratio{2, 1}}, "unreadable", kLayoutTwoRows, "82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading.size.width << " x " << c.reading.size.height << ", "
                                        << c.reading.childWindows << " children, " << c.reading.cellWindows
                                        << " cells");
        const BarLayout layout = classifyBar(c.reading);
        EXPECT_EQ(kindNames(layout), c.kinds);
        EXPECT_EQ(layout.layoutCode, c.code);
        EXPECT_EQ(layoutDetail(layout), c.detail);
    }
}

namespace {

// One reading, as the brute force below compares them.
struct Possible {
    BarLayout::Kind kind;
    int code;
    CellSize cell;     // scaled
    int to, from;      // stretched, reduced
    friend bool operator==(const Possible&, const Possible&) = default;
    bool operator<(const Possible& o) const {
        return std::tie(kind, code, cell.width, cell.height, to, from) <
               std::tie(o.kind, o.code, o.cell.width, o.cell.height, o.to, o.from);
    }
};

long long sizeKey(int width, int height) { return 100000LL * width + height; }

int gcd(int a, int b) { return b == 0 ? a : gcd(b, a % b); }

// The readings each size allows, worked out here on their own: Jw_cad 10's bar at each cell size
// it knows but the fixed grid's own, and each layout's 100 % size times each ratio of Windows'
// scale steps, within a pixel on both sides.
std::unordered_map<long long, std::vector<Possible>> possibleReadings() {
    std::unordered_map<long long, std::vector<Possible>> bySize;
    for (const Unscaled& u : kUnscaled)
        for (int w = 19; w <= 76; ++w)
            for (int h = w; h <= w * 5 / 4 + 2; ++h) {
                if (Size{w, h} == jw_toolbars::kUnscaledCell) continue;
                const Size s = jw_toolbars::barSize(u.code, {w, h});
                bySize[sizeKey(s.width, s.height)].push_back({BarLayout::Kind::scaled, u.code, {w, h}, 0, 0});
            }
    const int steps[] = {100, 125, 150, 175, 200, 225, 250, 300, 350};
    std::set<std::pair<int, int>> ratios;
    for (const int a : steps)
        for (const int b : steps)
            if (a != b) ratios.insert({a / gcd(a, b), b / gcd(a, b)});
    for (const auto& [to, from] : ratios)
        for (const Unscaled& u : kUnscaled) {
            const double w = u.size.width * to / static_cast<double>(from);
            const double h = u.size.height * to / static_cast<double>(from);
            for (int width = static_cast<int>(std::ceil(w - 1 - 1e-9)); width <= w + 1 + 1e-9; ++width)
                for (int height = static_cast<int>(std::ceil(h - 1 - 1e-9)); height <= h + 1 + 1e-9; ++height)
                    bySize[sizeKey(width, height)].push_back({BarLayout::Kind::stretched, u.code, {}, to, from});
        }
    return bySize;
}

std::vector<Possible> readingsOf(const BarLayout& layout) {
    std::vector<Possible> all;
    const auto add = [&](const BarLayout& r) {
        if (r.kind == BarLayout::Kind::stretched) {
            const int g = gcd(r.stretch->by.to, r.stretch->by.from);
            all.push_back({r.kind, r.layoutCode, {}, r.stretch->by.to / g, r.stretch->by.from / g});
        } else {
            all.push_back({r.kind, r.layoutCode, r.cell, 0, 0});
        }
    };
    add(layout);
    for (const BarLayout& other : layout.alsoPossible) add(other);
    std::sort(all.begin(), all.end());
    return all;
}

// The button a reading names at a pixel: for a stretch, the 100 % toolbar's pixels within an
// eighth of a pixel of the pixel's centre divided by the factor, where all are on one button of
// the fixed grid there; for Jw_cad 10's bar, its cells.
std::optional<int> namedBy(const Possible& r, Size size, Point p) {
    if (r.kind == BarLayout::Kind::scaled) {
        for (int index = 0; index < kCellsPerBar; ++index)
            if (contains(jw_toolbars::slotRect(r.code, {r.cell.width, r.cell.height}, index), p)) return index;
        return std::nullopt;
    }
    (void)size;
    const Size full = unscaledOf(r.code).size;
    const auto first = [&](int v) { return static_cast<int>((8LL * v + 3) * r.from / (8LL * r.to)); };
    const auto last = [&](int v) {
        const long long end = (8LL * v + 5) * r.from, den = 8LL * r.to;
        return static_cast<int>((end + den - 1) / den - 1);
    };
    std::optional<int> named;
    for (int y = first(p.y); y <= last(p.y); ++y)
        for (int x = first(p.x); x <= last(p.x); ++x) {
            const int button = jw_toolbars::gridButtonAt(r.code, full, {x, y});
            if (button < 0) return std::nullopt;
            if (named && *named != button) return std::nullopt;
            named = button;
        }
    return named;
}

// Whether the size rules' layout can hold 19 x 21 buttons across its rows or columns, within 4 px.
bool holdsUnscaledButtons(Size s) {
    const std::optional<int> code = jw_toolbars::layoutBySize(s);
    if (!code) return false;
    const Size full = unscaledOf(*code).size;
    const bool columns = *code == kLayoutTwoColumns || *code == kLayoutOneColumn;
    return std::abs(columns ? s.width - full.width : s.height - full.height) <= 4;
}

struct PixelCount {
    int buttons = 0;  // pixels where some reading names a button
    int silent = 0;   // of those, where the readings disagree and nothing is named
};

}  // namespace

// Every size from 20 x 20 to 1600 x 1600, with child windows and without, Windows saying nothing:
// the readings kept are exactly those the size allows, and at every pixel of a size with several
// a button is named only where each of them names it, and is named wherever they all do.
TEST(BarClassification, AtEverySizeAPixelNamesOnlyWhatEveryPossibleReadingNames) {
    const auto possible = possibleReadings();
    std::map<std::pair<Size, bool>, PixelCount, bool (*)(const std::pair<Size, bool>&, const std::pair<Size, bool>&)>
        several([](const std::pair<Size, bool>& a, const std::pair<Size, bool>& b) {
            return std::tie(a.first.width, a.first.height, a.second) < std::tie(b.first.width, b.first.height, b.second);
        });
    int failures = 0, gridSizes = 0;
    for (int width = 20; width <= 1600 && failures < 20; ++width) {
        for (int height = 20; height <= 1600 && failures < 20; ++height) {
            const Size size{width, height};
            const auto found = possible.find(sizeKey(width, height));
            for (const bool children : {true, false}) {
                // Where no reading is possible, the toolbar with child windows, which allows the
                // most, shows that none is found; without them the same stretches are tried.
                if (!children && found == possible.end()) continue;
                std::vector<Possible> expected;
                if (found != possible.end())
                    for (const Possible& r : found->second)
                        if (children || r.kind != BarLayout::Kind::scaled) expected.push_back(r);
                std::sort(expected.begin(), expected.end());
                const BarLayout layout = classifyBar({size, children ? 1 : 0, 0, {}, std::nullopt});
                if (expected.empty()) {
                    const auto want = holdsUnscaledButtons(size) ? BarLayout::Kind::grid : BarLayout::Kind::unreadable;
                    if (want == BarLayout::Kind::grid) ++gridSizes;
                    if (layout.kind != want || !layout.alsoPossible.empty()) {
                        ADD_FAILURE() << width << " x " << height << ": " << kindNames(layout) << ", not "
                                      << kindName(want);
                        ++failures;
                    }
                    continue;
                }
                if (readingsOf(layout) != expected) {
                    ADD_FAILURE() << width << " x " << height << (children ? " with" : " without")
                                  << " child windows: " << kindNames(layout) << " " << layoutDetail(layout) << ", but "
                                  << expected.size() << " readings are possible";
                    ++failures;
                    continue;
                }
                if (expected.size() == 1) continue;
                PixelCount& count = several[{size, children}];
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const Point p{x, y};
                        std::optional<int> first = namedBy(expected.front(), size, p);
                        bool any = first.has_value(), agree = true;
                        for (std::size_t i = 1; i < expected.size(); ++i) {
                            const std::optional<int> other = namedBy(expected[i], size, p);
                            any = any || other.has_value();
                            agree = agree && other == first;
                        }
                        // -1: no button.
                        const int named = agreedButton(layout, p).value_or(-1);
                        const int want = agree ? first.value_or(-1) : -1;
                        if (named != want && failures++ < 20)
                            ADD_FAILURE() << width << " x " << height << " at " << x << ", " << y << ": named "
                                          << named << ", every reading names " << want;
                        if (any) ++count.buttons;
                        if (any && want < 0) ++count.silent;
                    }
                }
            }
        }
    }
    int withChildren = 0, without = 0;
    for (const auto& [key, count] : several) (key.second ? withChildren : without)++;
    std::printf("Sizes with more than one reading: %d with child windows, %d without; %d read by the size rules.\n",
                withChildren, without, gridSizes);
    for (const auto& [key, count] : several)
        std::printf("  %d x %d %s child windows: %d of %d button pixels silent\n", key.first.width, key.first.height,
                    key.second ? "with" : "without", count.silent, count.buttons);
    // The most common stretched sizes among them, at 125 % and 150 %.
    for (const Size named : {Size{461, 31}, Size{461, 32}, Size{35, 595}, Size{34, 595}})
        EXPECT_TRUE(several.contains({named, true})) << named.width << " x " << named.height;
    EXPECT_EQ(withChildren, 28);
    EXPECT_EQ(without, 3);
    EXPECT_EQ(gridSizes, 42224);
}
