// Toolbars without button windows that Windows shows stretched, and the one order in which the
// walk decides how any toolbar is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "tracking/bar_layout.h"
#include "tracking/fake_window_system.h"
#include "tracking/kept_bars.h"
#include "tracking/report_readings.h"
#include "tracking/toolbars.h"

namespace {

// A layout at 100 %, written out by hand: its size, the first cell's corner, how its 19 x 21 cells
// run, and regions of it that hold no button (margins, and past the last cell).
struct Unscaled {
    int code;
    Size size;
    Point origin;
    int columns, rows;
    bool columnByColumn;
    std::vector<Rect> noButton;
};

const std::vector<Unscaled> kUnscaled = {
    {kLayoutOneRow, {369, 25}, {5, 2}, 16, 1, false, {{0, 2, 5, 23}, {309, 2, 369, 23}, {5, 0, 309, 2}}},
    {kLayoutTwoRows, {189, 45}, {5, 2}, 8, 2, false, {{0, 2, 5, 44}, {157, 2, 189, 44}, {5, 0, 157, 2}}},
    {kLayoutFourRows, {79, 115}, {2, 5}, 4, 4, false, {{0, 5, 2, 89}, {2, 0, 78, 5}, {2, 90, 78, 115}}},
    {kLayoutTwoColumns, {41, 229}, {2, 9}, 2, 8, true, {{0, 9, 2, 177}, {2, 0, 40, 9}, {2, 177, 40, 229}}},
    {kLayoutOneColumn, {23, 397}, {2, 8}, 1, 16, false, {{0, 8, 2, 344}, {2, 0, 21, 8}, {2, 344, 21, 397}}},
};

constexpr double kFactors[] = {0.67, 1.25, 1.5, 1.75, 2, 2.5, 3};

Rect cellAt100(const Unscaled& u, int index) {
    const int column = u.columnByColumn ? index / u.rows : index % u.columns;
    const int row = u.columnByColumn ? index % u.rows : index / u.columns;
    const int x = u.origin.x + 19 * column, y = u.origin.y + 21 * row;
    return {x, y, x + 19, y + 21};
}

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

    // A toolbar without button windows at (300, 200), kept as the walk keeps it.
    const KeptBar& keepBar(Size size) {
        const WindowHandle bar =
            windows.addWindow(0, "ToolbarWindow32", "レイヤ", Rect{300, 200, 300 + size.width, 200 + size.height}, 1);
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
            // 461 x 31 is also Jw_cad 10's one-row bar at 24 x 27 cells, which is read first; its
            // cells lie up to 2.5 px off the stretched ones, so only their middles agree.
            const bool jw10Size = size == Size{461, 31};
            ASSERT_EQ(bar.layout.kind, jw10Size ? BarLayout::Kind::scaled : BarLayout::Kind::stretched);
            EXPECT_EQ(bar.layout.layoutCode, u.code);
            if (!jw10Size) {
                EXPECT_NEAR(bar.layout.stretch->factor(), f, 0.01);
            }

            for (int index = 0; index < kCellsPerBar; ++index) {
                const Rect c = cellAt100(u, index);
                const int midX = scaled((c.left + c.right) / 2.0, f), midY = scaled((c.top + c.bottom) / 2.0, f);
                std::vector<Point> points{{midX, midY}};
                if (!jw10Size) {
                    for (const int x : insideLow(c.left, f)) points.push_back({x, midY});
                    for (const int x : insideHigh(c.right, f)) points.push_back({x, midY});
                    for (const int y : insideLow(c.top, f)) points.push_back({midX, y});
                    for (const int y : insideHigh(c.bottom, f)) points.push_back({midX, y});
                }
                for (const Point p : points) {
                    const BarHit h = hit(p);
                    EXPECT_EQ(h.kind, BarHit::Kind::cell) << "cell " << index << " at " << p.x << ", " << p.y;
                    EXPECT_EQ(h.index, index) << "at " << p.x << ", " << p.y;
                }
            }
            if (jw10Size) continue;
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

TEST_F(StretchedBarTest, TheWindowReportReadsABarAsTheTrackerKeepsIt) {
    struct Case {
        Size size;
        BarShapeReading::As as;
        const char* detail;
    };
    const Case cases[] = {{{554, 38}, BarShapeReading::As::stretched, "1.50"},
                          {{425, 29}, BarShapeReading::As::scaled, "22x25"},
                          {{369, 25}, BarShapeReading::As::grid, "161"},
                          {{500, 30}, BarShapeReading::As::grid, "82"}};
    for (const Case& c : cases) {
        const KeptBar& bar = keepBar(c.size);
        const BarShapeReading reading = readBarShape(bar.window, windows);
        EXPECT_EQ(reading.as, c.as) << c.size.width << " x " << c.size.height;
        EXPECT_EQ(reading.detail, c.detail);
        EXPECT_EQ(reading.detail, layoutDetail(bar.layout));
    }
}

TEST(BarClassification, EachKindAndWhatDistinguishesIt) {
    struct Case {
        BarReading reading;
        BarLayout::Kind kind;
        int code;
        std::string detail;
    };
    using K = BarLayout::Kind;
    const Case cases[] = {
        // Cell windows win over any size, even one of no shape and no rule.
        {{{425, 29}, 16, {22, 25}}, K::cells, kLayoutOneRow, "22x25"},
        {{{36, 633}, 16, {30, 34}}, K::cells, kLayoutTwoRows, "30x34"},
        {{{21, 410}, 16, {19, 21}}, K::cells, kLayoutTwoRows, "19x21"},
        // Not 16 cells: the size decides.
        {{{425, 29}, 15, {22, 25}}, K::scaled, kLayoutOneRow, "22x25"},
        {{{91, 135}, 0, {}}, K::scaled, kLayoutFourRows, "22x25"},
        {{{554, 38}, 0, {}}, K::stretched, kLayoutOneRow, "1.50"},
        {{{99, 144}, 0, {}}, K::stretched, kLayoutFourRows, "1.25"},
        {{{46, 794}, 0, {}}, K::stretched, kLayoutOneColumn, "2.00"},
        {{{27, 153}, 0, {}}, K::stretched, kLayoutTwoColumns, "0.67"},
        // 100 %, exactly or within a pixel: the fixed grid with its gaps.
        {{{369, 25}, 0, {}}, K::grid, kLayoutOneRow, "161"},
        {{{370, 26}, 0, {}}, K::grid, kLayoutOneRow, "161"},
        {{{79, 115}, 0, {}}, K::grid, kLayoutFourRows, "44"},
        // Sizes of neither kind: the size rules.
        {{{400, 26}, 0, {}}, K::grid, kLayoutOneRow, "161"},
        {{{28, 400}, 0, {}}, K::grid, kLayoutOneColumn, "116"},
        {{{21, 410}, 0, {}}, K::grid, kLayoutTwoRows, "82"},
        {{{-369, 25}, 0, {}}, K::grid, kLayoutTwoRows, "82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading.size.width << " x " << c.reading.size.height << ", "
                                        << c.reading.cellWindows << " cells");
        const BarLayout layout = classifyBar(c.reading);
        EXPECT_EQ(kindName(layout.kind), std::string(kindName(c.kind)));
        EXPECT_EQ(layout.layoutCode, c.code);
        EXPECT_EQ(layoutDetail(layout), c.detail);
    }
}

// Every size from 20 x 20 to 1600 x 1600: a stretch fits at most one layout, and where a size
// also fits Jw_cad 10's bar at a scaled cell size, that bar is the same layout, is read first, and
// holds the middle of each stretched button in the same cell.
TEST(BarClassification, NoSizeFitsTwoLayoutsAndTheOrderDecidesTheOverlap) {
    // The stretch rule worked out on its own: some f in [0.5, 4] within a pixel on both sides,
    // and not f = 1 itself.
    const auto stretchFits = [](Size full, Size s) {
        if (std::abs(s.width - full.width) <= 1 && std::abs(s.height - full.height) <= 1) return false;
        const double lo = std::max({0.5, (s.width - 1.0) / full.width, (s.height - 1.0) / full.height});
        const double hi = std::min({4.0, (s.width + 1.0) / full.width, (s.height + 1.0) / full.height});
        return lo <= hi;
    };
    std::map<int, int> overlapPerLayout;
    std::vector<Size> overlap;
    for (int width = 20; width <= 1600; ++width) {
        for (int height = 20; height <= 1600; ++height) {
            const Size size{width, height};
            std::vector<int> fits;
            for (const Unscaled& u : kUnscaled)
                if (stretchFits(u.size, size)) fits.push_back(u.code);
            ASSERT_LE(fits.size(), 1u) << width << " x " << height;
            const std::optional<StretchedShape> stretch = fitStretchedShape(size);
            ASSERT_EQ(stretch.has_value(), !fits.empty()) << width << " x " << height;
            if (!stretch) continue;
            ASSERT_EQ(stretch->layoutCode, fits.front()) << width << " x " << height;

            const std::optional<ScaledShape> jw10 = fitScaledShape(size);
            const BarLayout layout = classifyBar({size, 0, {}});
            if (!jw10 || jw10->cell == kUnscaledCell) {
                ASSERT_EQ(layout.kind, BarLayout::Kind::stretched) << width << " x " << height;
                continue;
            }
            ASSERT_EQ(jw10->layoutCode, stretch->layoutCode) << width << " x " << height << ": two layouts";
            ASSERT_EQ(layout.kind, BarLayout::Kind::scaled) << width << " x " << height;
            // Read either way, the middle of each stretched button lies in the same cell.
            const Unscaled& u = *std::find_if(kUnscaled.begin(), kUnscaled.end(),
                                              [&](const Unscaled& x) { return x.code == jw10->layoutCode; });
            for (int index = 0; index < kCellsPerBar; ++index) {
                const Rect c = cellAt100(u, index);
                const Point middle{(c.left + c.right) * width / (2 * u.size.width),
                                   (c.top + c.bottom) * height / (2 * u.size.height)};
                const Rect cell = cellOffset(*jw10, index);
                ASSERT_TRUE(middle.x >= cell.left && middle.x < cell.right && middle.y >= cell.top &&
                            middle.y < cell.bottom)
                    << width << " x " << height << ", cell " << index;
            }
            ++overlapPerLayout[jw10->layoutCode];
            overlap.push_back(size);
        }
    }
    // The sizes concerned: Jw_cad 10's bars whose cells grow about in step with the bar, among
    // them its own 125 % and 150 % one-row bars, and the 100 % one row stretched by 1.25.
    EXPECT_EQ(overlapPerLayout, (std::map<int, int>{{kLayoutOneRow, 123},
                                                    {kLayoutTwoRows, 69},
                                                    {kLayoutFourRows, 56},
                                                    {kLayoutTwoColumns, 76},
                                                    {kLayoutOneColumn, 108}}));
    for (const Size named : {Size{425, 29}, Size{481, 32}, Size{461, 31}, Size{226, 53}, Size{47, 269}})
        EXPECT_NE(std::find(overlap.begin(), overlap.end(), named), overlap.end()) << named.width << " x " << named.height;
}
