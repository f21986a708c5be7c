// The options dialog's own pictures: the preset buttons in their colours, and the offsets diagram
// with room for its eight lists beside the arrows they set.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "screen_capture.h"
#include "win32/handles.h"
#include "win32/options/options_artwork.h"

namespace {

// The edges are half-open: a rectangle ending at 10 and one starting at 10 share no pixel, and 10
// < 10 is false, so neighbours that touch do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const Rect& r) {
    std::ostringstream text;
    text << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return text.str();
}

// A bitmap can be selected into only one DC at a time, so the caller must have let go of it.
// `selected` is declared last and therefore ends before its DC does.
Picture pictureOfBitmap(HBITMAP bitmap, Size size) {
    WindowDc screen(nullptr);
    MemoryDc dc(CreateCompatibleDC(screen.get()));
    Selection selected(dc.get(), bitmap);
    return readPicture(dc.get(), RECT{0, 0, size.width, size.height});
}

TEST(OptionsArtworkTest, APresetPictureShowsItsTextColourOnItsBackgroundInsideItsBorder) {
    struct Case {
        Colour text, background, border;
    };
    const Case cases[] = {
        {RGB(0x00, 0x00, 0x00), RGB(0xFF, 0xFF, 0xE1), RGB(0x00, 0x00, 0x00)},
        {RGB(0xFF, 0xFF, 0x00), RGB(0x00, 0x00, 0xFF), RGB(0x00, 0x00, 0x00)},
        {RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0x80, 0x00), RGB(0xFF, 0xFF, 0xFF)},
        {RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x80, 0x80), RGB(0x00, 0x80, 0xFF)},
    };
    for (const Size size : {Size{19, 19}, Size{25, 25}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(size.width) + " px, text " + std::to_string(c.text) + " on " +
                         std::to_string(c.background));
            const BitmapHandle bitmap = makePresetPicture(size, c.text, c.background, c.border);
            ASSERT_TRUE(bitmap);
            BITMAP info{};
            GetObjectW(bitmap.get(), sizeof info, &info);
            EXPECT_EQ(info.bmWidth, size.width);
            EXPECT_EQ(info.bmHeight, size.height);
            const Picture picture = pictureOfBitmap(bitmap.get(), size);
            ASSERT_EQ(picture.width, size.width);
            // Pixels are numbered from 0, so at 19 px the last column is 18 and the middle 9.
            const int right = size.width - 1, bottom = size.height - 1, middle = size.width / 2;
            for (const POINT p : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom},
                                  POINT{middle, 0}, POINT{0, middle}, POINT{right, middle}, POINT{middle, bottom}})
                EXPECT_EQ(picture.at(p.x, p.y), c.border) << "frame at " << p.x << "," << p.y;
            // One pixel in from each corner the background begins, so the border is one pixel
            // thick there.
            for (const POINT p : {POINT{1, 1}, POINT{right - 1, 1}, POINT{1, bottom - 1}, POINT{right - 1, bottom - 1}})
                EXPECT_EQ(picture.at(p.x, p.y), c.background) << "background at " << p.x << "," << p.y;
            // The character's strokes lie in the middle part, in the text colour.
            int ink = 0;
            // In the first and third cases the border has the text colour, so only the middle is
            // counted. At 19 px it runs from 4 to 13, 100 pixels of which 9 must be ink; at 25 px
            // from 6 to 17, with 12 needed.
            for (int y = size.height / 4; y < size.height * 3 / 4; ++y)
                for (int x = size.width / 4; x < size.width * 3 / 4; ++x) ink += picture.at(x, y) == c.text;
            EXPECT_GE(ink, size.width / 2) << "too little of 例 in the text colour";
        }
}

TEST(OptionsArtworkTest, TheEightListsLieInsideTheDiagramBesideTheirArrowsAndClearOfEachOther) {
    const auto quarters = offsetsDiagramQuarters();
    const Rect diagram{0, 0, kOffsetsDiagramSize.width, kOffsetsDiagramSize.height};
    for (const Size list : {Size{56, 21}, Size{60, 24}}) {
        SCOPED_TRACE(std::to_string(list.width) + "x" + std::to_string(list.height));
        // The places come in pairs, the horizontal list and then the vertical one for each
        // quarter: list 5 belongs to quarters[2] and is vertical.
        const auto places = offsetListPlaces(list);
        std::array<Rect, 8> lists;
        for (std::size_t i = 0; i < places.size(); ++i)
            lists[i] = {places[i].x, places[i].y, places[i].x + list.width, places[i].y + list.height};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const Rect& r = lists[i];
            SCOPED_TRACE("list " + std::to_string(i) + " at " + describe(r));
            EXPECT_TRUE(r.left >= 1 && r.top >= 1 && r.right <= diagram.right - 1 && r.bottom <= diagram.bottom - 1)
                << "outside the diagram";
            for (std::size_t j = i + 1; j < lists.size(); ++j)
                EXPECT_FALSE(overlap(r, lists[j])) << "overlaps list " << j << " at " << describe(lists[j]);
            // Checked against all the quarters, as a list can reach into its neighbour's pictures.
            for (const OffsetsQuarter& q : quarters) {
                EXPECT_FALSE(overlap(r, q.cursor)) << "covers a cursor at " << describe(q.cursor);
                EXPECT_FALSE(overlap(r, q.popup)) << "covers a sample popup at " << describe(q.popup);
                EXPECT_FALSE(overlap(r, q.toolbar)) << "covers a toolbar at " << describe(q.toolbar);
            }
            // Beside its own arrow: the horizontal list runs along the horizontal arrow of its
            // quarter, the vertical list along the vertical one, a few pixels off it.
            const OffsetsQuarter& q = quarters[i / 2];
            if (i % 2 == 0) {
                // The tip may lie on either side of the hot spot, depending on the quarter, so the
                // two are put in order first.
                const int arrowLeft = std::min(q.hotSpot.x, q.horizontalTip.x);
                const int arrowRight = std::max(q.hotSpot.x, q.horizontalTip.x);
                EXPECT_TRUE(r.left >= arrowLeft && r.right <= arrowRight) << "not along its arrow";
                // The list may lie below or above the arrow. With the arrow at y 100, a top at 104
                // gives 4 and a bottom at 97 gives 3; a list across the arrow, from 95 to 116,
                // gives -16 and fails.
                const int gap = r.top >= q.hotSpot.y ? r.top - q.hotSpot.y : q.hotSpot.y - r.bottom;
                EXPECT_TRUE(gap >= 1 && gap <= 8) << "gap " << gap << " to its arrow";
            } else {
                const int arrowTop = std::min(q.hotSpot.y, q.verticalTip.y);
                const int arrowBottom = std::max(q.hotSpot.y, q.verticalTip.y);
                EXPECT_TRUE(r.top >= arrowTop && r.bottom <= arrowBottom) << "not along its arrow";
                const int gap = r.left >= q.hotSpot.x ? r.left - q.hotSpot.x : q.hotSpot.x - r.right;
                EXPECT_TRUE(gap >= 1 && gap <= 8) << "gap " << gap << " to its arrow";
            }
        }
    }
}

TEST(OptionsArtworkTest, TheDiagramShowsEachQuarterWhereTheLayoutSaysAndStaysInsideItsSize) {
    // The two margins differ, so a drawing that swapped x and y or ignored the given origin would
    // leave its place and be caught.
    const Size margin{7, 11};
    const Size canvas{kOffsetsDiagramSize.width + 2 * margin.width, kOffsetsDiagramSize.height + 2 * margin.height};
    // Has to be a colour the diagram itself does not use, since both counts below take it as a
    // sign that nothing was drawn.
    constexpr COLORREF kUntouched = RGB(255, 0, 255);
    WindowDc screen(nullptr);
    BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), canvas.width, canvas.height));
    MemoryDc dc(CreateCompatibleDC(screen.get()));
    {
        // The block ends the selection so that pictureOfBitmap can select the bitmap into its own
        // DC.
        Selection selected(dc.get(), bitmap.get());
        // The stock DC_BRUSH paints in the colour set on the DC, so there is no brush to delete.
        SetDCBrushColor(dc.get(), kUntouched);
        const RECT all{0, 0, canvas.width, canvas.height};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        drawOffsetsDiagram(dc.get(), {margin.width, margin.height});
    }
    const Picture picture = pictureOfBitmap(bitmap.get(), canvas);
    ASSERT_EQ(picture.width, canvas.width);
    // From here on points are given in the diagram's own coordinates, as the layout gives them.
    auto at = [&](int x, int y) { return picture.at(margin.width + x, margin.height + y); };

    int outside = 0, inside = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const bool within = x >= margin.width && x < margin.width + kOffsetsDiagramSize.width &&
                                y >= margin.height && y < margin.height + kOffsetsDiagramSize.height;
            (within ? inside : outside) += picture.at(x, y) == kUntouched;
        }
    // Each pixel of the canvas outside the diagram must still have the fill colour, so the count
    // equals the difference of the two areas.
    EXPECT_EQ(outside, (canvas.width * canvas.height) - kOffsetsDiagramSize.width * kOffsetsDiagramSize.height)
        << "drawn outside the diagram";
    EXPECT_EQ(inside, 0) << "parts of the diagram left undrawn";

    const auto quarters = offsetsDiagramQuarters();
    const COLORREF desktop = at(kOffsetsDiagramSize.width / 4, kOffsetsDiagramSize.height / 2 - 3);
    const COLORREF arrow = at((quarters[0].hotSpot.x + quarters[0].horizontalTip.x) / 2, quarters[0].hotSpot.y);
    // Without this the comparisons in the loop could pass on a picture with no arrows at all.
    EXPECT_NE(arrow, desktop);
    for (std::size_t index = 0; index < quarters.size(); ++index) {
        const OffsetsQuarter& q = quarters[index];
        SCOPED_TRACE("quarter " + std::to_string(index + 1));
        // Both arrows in the arrow colour half-way along, on the desktop beside them.
        const Point h{(q.hotSpot.x + q.horizontalTip.x) / 2, q.hotSpot.y};
        // The point is moved 10 pixels from half-way towards the tip: an arrow from y 40 down to
        // 80 is sampled at 70, one from 80 up to 40 at 50.
        const Point v{q.hotSpot.x, (q.hotSpot.y + q.verticalTip.y) / 2 + (q.verticalTip.y > q.hotSpot.y ? 10 : -10)};
        EXPECT_EQ(at(h.x, h.y), arrow);
        EXPECT_EQ(at(v.x, v.y), arrow);
        EXPECT_EQ(at(v.x - 3, v.y), desktop);
        // The sample popup's corner where the arrows point: its border, with the pale fill inside.
        const bool rightward = q.horizontalTip.x > q.hotSpot.x, downward = q.verticalTip.y > q.hotSpot.y;
        // Right and bottom are exclusive, so the far corners need the - 1. With the arrows going
        // right and down, the corner is the popup's top left.
        const Point corner{rightward ? q.popup.left : q.popup.right - 1, downward ? q.popup.top : q.popup.bottom - 1};
        EXPECT_EQ(at(corner.x, corner.y), RGB(0, 0, 0)) << "popup border";
        EXPECT_EQ(at(corner.x + (rightward ? 1 : -1), corner.y + (downward ? 1 : -1)), RGB(255, 255, 225))
            << "popup fill";
        // The cursor's outline at its tip, on a toolbar button.
        EXPECT_EQ(at(q.hotSpot.x, q.hotSpot.y), RGB(0, 0, 0)) << "cursor tip";
        EXPECT_TRUE(q.hotSpot.x > q.toolbar.left && q.hotSpot.x < q.toolbar.right && q.hotSpot.y > q.toolbar.top &&
                    q.hotSpot.y < q.toolbar.bottom);
    }
}

}  // namespace
