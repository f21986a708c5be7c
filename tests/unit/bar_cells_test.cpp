/*
 * Checks that a toolbar's size alone gives away its shape and cell size, that unscaled cells match
 * the fixed grid's hit test pixel by pixel, and that cell rectangles handed over back to front are
 * put in grid order. Expected cells come from the jw_toolbars helpers, while the 125 % sizes are
 * worked out separately, so each checks the other. The fixed-grid test passes its input through
 * the shared CM fields and reads the hit back from CM::strHitKey; the other tests use plain
 * values.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "support/fake_platform.h"
#include "support/jw_toolbars.h"
#include "tracking/bar_cells.h"
#include "tracking/button_hit.h"
#include "tracking/toolbars.h"

namespace {

struct ShapeCase {
    // One of the kLayout values; the fixed-grid test also stores it in CM::intLaySize_L as it
    // stands.
    int code;
    Size at125;  // the bar's size with 22 x 25 cells, worked out by hand
};

// One row is sixteen cells plus its extras, 352 + 13 + 60 = 425 wide; two rows are eight cells
// plus theirs, 176 + 11 + 30 = 217.
const std::vector<ShapeCase> kShapes = {
    {kLayoutOneRow, {16 * 22 + 13 + 2 * 30, 29}},
    {kLayoutTwoRows, {8 * 22 + 11 + 30, 53}},
    {kLayoutFourRows, {91, 135}},
    {kLayoutTwoColumns, {47, 269}},
    {kLayoutOneColumn, {26, 469}},
};

Rect at(Rect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

Rect cellAt(int code, CellSize c, int index) { return jw_toolbars::slotRect(code, {c.width, c.height}, index); }

}  // namespace

TEST(ScaledShape, EachShapeAtEachScalingIsKnownByItsSize) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.code);
        EXPECT_EQ(fitScaledShape(shape.at125), (ScaledShape{shape.code, {22, 25}}));
        // No other shape or cell size comes first for any scaling's size.
        for (const int percent : jw_toolbars::kScalings) {
            const Size c = jw_toolbars::cellSize(percent);
            EXPECT_EQ(fitScaledShape(jw_toolbars::barSize(shape.code, c)), (ScaledShape{shape.code, {c.width, c.height}}))
                << c.width << " x " << c.height;
        }
    }
}

TEST(ScaledShape, SizesOfNoShapeFitNothing) {
    // The older toolbar sizes the fixed grid knows, and sizes just off a shape.
    const std::vector<Size> sizes = {{400, 26}, {250, 54}, {100, 119}, {50, 229}, {28, 400}, {0, 0},
                                     {-369, 25}, {369, 40}, {370, 25}, {90, 135}, {26, 468}};
    // 90 x 135 and 26 x 468 are each one pixel short of a 125 % size, so a fit has to be exact.
    for (const Size size : sizes) EXPECT_FALSE(fitScaledShape(size)) << size.width << " x " << size.height;
}

// At 100 % the cells are exactly where the fixed grid of the layout code puts its buttons.
class UnscaledCellsTest : public CoreTest {};

TEST_F(UnscaledCellsTest, MatchTheFixedGridAtEveryPixel) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.code);
        const ScaledShape unscaled{shape.code, kUnscaledCell};
        const Size size = jw_toolbars::unscaledSize(shape.code);
        ASSERT_EQ(fitScaledShape(size), unscaled);
        EXPECT_EQ(fcCheckLaySize(size.width, size.height), shape.code);

        // fcArea takes the bar from these fields, so they are set before the pixel loops, with the
        // same 200, 100 that shifts the cells.
        CM::intLeft_L = 200, CM::intTop_L = 100, CM::intWidth_L = size.width, CM::intHeight_L = size.height;
        CM::intLaySize_L = shape.code;
        for (int index = 0; index < kCellsPerBar; ++index) {
            const Rect cell = at(cellAt(shape.code, kUnscaledCell, index), 200, 100);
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
        // Cell rectangles handed over back to front and shifted on the screen.
        std::array<Rect, kCellsPerBar> cells;
        // Cell 0 gets slot 15 and cell 15 gets slot 0; the shift by -40 also brings in negative
        // coordinates.
        for (int i = 0; i < kCellsPerBar; ++i) cells[i] = at(cellAt(shape.code, {25, 28}, 15 - i), 700, -40);
        const auto order = gridOrder(cells);
        ASSERT_TRUE(order);
        for (int i = 0; i < kCellsPerBar; ++i) EXPECT_EQ((*order)[i], 15 - i);
    }
}

TEST(GridOrder, CellsThatFormNoGridHaveNoOrder) {
    std::array<Rect, kCellsPerBar> cells;
    for (int i = 0; i < kCellsPerBar; ++i) cells[i] = cellAt(kLayoutFourRows, {19, 21}, i);
    // The untouched cells do form a grid, so each refusal below comes from the one change made to
    // a copy.
    ASSERT_TRUE(gridOrder(cells));

    auto twoOnOnePlace = cells;
    // Place 5 is now empty and place 6 is taken twice.
    twoOnOnePlace[5] = twoOnOnePlace[6];
    EXPECT_FALSE(gridOrder(twoOnOnePlace));
    auto oneOutOfLine = cells;
    oneOutOfLine[9] = at(oneOutOfLine[9], 0, 1);
    EXPECT_FALSE(gridOrder(oneOutOfLine));
    // Three columns: six rows of places for sixteen cells.
    std::array<Rect, kCellsPerBar> ragged;
    // The sixth row holds only cell 15, at left 0, top 100, leaving two of the eighteen places
    // empty.
    for (int i = 0; i < kCellsPerBar; ++i) ragged[i] = Rect{i % 3 * 20, i / 3 * 20, i % 3 * 20 + 19, i / 3 * 20 + 19};
    EXPECT_FALSE(gridOrder(ragged));
}
