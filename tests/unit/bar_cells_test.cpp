#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/jw10_shapes.h"
#include "tracking/bar_cells.h"
#include "tracking/button_hit.h"
#include "tracking/toolbars.h"

namespace {

// Jw_cad 10's cell sizes at 100, 125, 150, 175 and 200 %.
constexpr CellSize kScalings[] = {{19, 21}, {22, 25}, {25, 28}, {27, 31}, {30, 34}};

struct ShapeCase {
    int code;
    Size at125;  // the bar's size with 22 x 25 cells, worked out by hand
};

const std::vector<ShapeCase> kShapes = {
    {kLayoutOneRow, {16 * 22 + 13 + 2 * 30, 29}},
    {kLayoutTwoRows, {8 * 22 + 11 + 30, 53}},
    {kLayoutFourRows, {91, 135}},
    {kLayoutTwoColumns, {47, 269}},
    {kLayoutOneColumn, {26, 469}},
};

Rect at(Rect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

TEST(ScaledShape, EachShapeAtEachScalingIsKnownByItsSize) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.code);
        EXPECT_EQ(fitScaledShape(shape.at125), (ScaledShape{shape.code, {22, 25}}));
        // No other shape or cell size comes first for any scaling's size.
        for (const CellSize cell : kScalings)
            EXPECT_EQ(fitScaledShape(jw10BarSize(shape.code, cell)), (ScaledShape{shape.code, cell}))
                << cell.width << " x " << cell.height;
    }
}

TEST(ScaledShape, SizesOfNoShapeFitNothing) {
    // The older toolbar sizes the fixed grid knows, and sizes just off a shape.
    const std::vector<Size> sizes = {{400, 26}, {250, 54}, {100, 119}, {50, 229}, {28, 400}, {0, 0},
                                     {-369, 25}, {369, 40}, {370, 25}, {90, 135}, {26, 468}};
    for (const Size size : sizes) EXPECT_FALSE(fitScaledShape(size)) << size.width << " x " << size.height;
}

// At 100 % the cells are exactly where the fixed grid of the layout code puts its buttons.
class UnscaledCellsTest : public CoreTest {};

TEST_F(UnscaledCellsTest, MatchTheFixedGridAtEveryPixel) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.code);
        const ScaledShape unscaled{shape.code, kUnscaledCell};
        const Size size = jw10BarSize(shape.code, kUnscaledCell);
        ASSERT_EQ(fitScaledShape(size), unscaled);
        EXPECT_EQ(fcCheckLaySize(size.width, size.height), shape.code);

        CM::intLeft_L = 200, CM::intTop_L = 100, CM::intWidth_L = size.width, CM::intHeight_L = size.height;
        CM::intLaySize_L = shape.code;
        for (int index = 0; index < kCellsPerBar; ++index) {
            const Rect cell = at(cellOffset(unscaled, index), 200, 100);
            for (int y = cell.top; y < cell.bottom; ++y) {
                for (int x = cell.left; x < cell.right; ++x) {
                    CM::ptCursor = {x, y};
                    ASSERT_EQ(fcArea(Toolbar::layer), true) << x << ", " << y;
                    ASSERT_EQ(CM::strHitKey, std::to_string(index)) << x << ", " << y;
                }
            }
        }
    }
}

TEST(GridOrder, RowByRowExceptTwoColumnsWhateverOrderTheCellsComeIn) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.code);
        const ScaledShape scaled{shape.code, {25, 28}};
        // Cell rectangles handed over back to front and shifted on the screen.
        std::array<Rect, kCellsPerBar> cells;
        for (int i = 0; i < kCellsPerBar; ++i) cells[i] = at(cellOffset(scaled, 15 - i), 700, -40);
        const auto order = gridOrder(cells);
        ASSERT_TRUE(order);
        for (int i = 0; i < kCellsPerBar; ++i) EXPECT_EQ((*order)[i], 15 - i);
    }
}

TEST(GridOrder, CellsThatFormNoGridHaveNoOrder) {
    std::array<Rect, kCellsPerBar> cells;
    for (int i = 0; i < kCellsPerBar; ++i) cells[i] = cellOffset({kLayoutFourRows, {19, 21}}, i);
    ASSERT_TRUE(gridOrder(cells));

    auto twoOnOnePlace = cells;
    twoOnOnePlace[5] = twoOnOnePlace[6];
    EXPECT_FALSE(gridOrder(twoOnOnePlace));
    auto oneOutOfLine = cells;
    oneOutOfLine[9] = at(oneOutOfLine[9], 0, 1);
    EXPECT_FALSE(gridOrder(oneOutOfLine));
    // Three columns: six rows of places for sixteen cells.
    std::array<Rect, kCellsPerBar> ragged;
    for (int i = 0; i < kCellsPerBar; ++i) ragged[i] = Rect{i % 3 * 20, i / 3 * 20, i % 3 * 20 + 19, i / 3 * 20 + 19};
    EXPECT_FALSE(gridOrder(ragged));
}
