// The popup's off-screen picture: the preview's fixed surface cuts a long text off at its edges,
// and the picture is the one the popup window shows for the same style and text.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/shared_state.h"
#include "message_pump.h"
#include "screen_capture.h"
#include "support/fake_platform.h"
#include "support/fake_window_system.h"
#include "win32/popup/popup_canvas.h"
#include "win32/popup/popup_window.h"
#include "win32/system/cp932.h"

namespace {

// Red is in the low byte: 0x208000 is blue 0x20, green 0x80 and red 0.
constexpr Colour kFont = 0x208000;    // green
constexpr Colour kBorder = 0x0000C0;  // dark red
constexpr Colour kBack = 0xFFF0E0;    // pale blue
const PopupStyle kStyle{"ＭＳ ゴシック", 12, kFont, kBorder, kBack};
constexpr Size kPreviewSize{588, 57};

Picture pictureOf(const PopupCanvas& canvas, Size size) {
    return readPicture(canvas.dc(), RECT{0, 0, size.width, size.height});
}

// Alpha 254 (100 %) may blend in the desktop by one step where a compositor runs.
bool alike(COLORREF a, COLORREF b) {
    // Each channel is compared by itself. 0x0000C0 and 0x0000BF differ by one step in red and are
    // alike; 0x0000C0 and 0x0000BE are not.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
    return true;
}


TEST(PopupCanvasTest, AFixedSurfaceKeepsItsSizeAndCutsALongTextOffAtItsEdges) {
    PopupCanvas canvas(kPreviewSize);
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "通り芯 Grid ";
    // The size returned is what the whole text needs, even where the surface is smaller. The
    // checks below rely on that to tell a cut picture from a complete one.
    const Size size = canvas.draw(kStyle, longText);
    // The 6 pixels are the popup's width beyond its text, so passing this means the text itself,
    // and not just its margin, reaches past the surface.
    ASSERT_GT(size.width, kPreviewSize.width + 6) << "the text must reach beyond the surface";
    ASSERT_LT(size.height, kPreviewSize.height);
    EXPECT_EQ(canvas.surfaceSize(), kPreviewSize);

    const Picture picture = pictureOf(canvas, kPreviewSize);
    ASSERT_EQ(picture.width, kPreviewSize.width);
    // The right edge is that of the surface, where the picture is cut; the bottom edge is that of
    // the drawing, which ends above the surface's last row.
    const int right = kPreviewSize.width - 1, bottom = size.height - 1;
    EXPECT_EQ(picture.at(0, 1), kBorder) << "left border";
    EXPECT_EQ(picture.at(right, 0), kBorder) << "the top border runs on to the edge";
    EXPECT_EQ(picture.at(right, bottom), kBorder) << "the bottom border runs on to the edge";
    // Row 1 lies just under the top border and above the text, so neither can be mistaken for a
    // right border.
    EXPECT_EQ(picture.at(right, 1), kBack) << "no right border: the picture is cut there";
    int inkNearEdge = 0;
    // Only exact matches count, over the last 41 columns; smoothed glyph edges in mixed colours
    // are left out.
    for (int y = 4; y < bottom; ++y)
        for (int x = right - 40; x <= right; ++x) inkNearEdge += picture.at(x, y) == kFont;
    EXPECT_GT(inkNearEdge, 0) << "the text runs on to the right edge";

    // A taller font is cut at the bottom; the surface still keeps its size.
    PopupStyle tall = kStyle;
    tall.fontSize = 40;
    // The same canvas is drawn on again, so this also shows that a second, larger drawing does not
    // make the surface grow.
    const Size tallSize = canvas.draw(tall, "寸法");
    ASSERT_GT(tallSize.height, kPreviewSize.height);
    EXPECT_EQ(canvas.surfaceSize(), kPreviewSize);
    const Picture cutBelow = pictureOf(canvas, kPreviewSize);
    EXPECT_EQ(cutBelow.at(0, kPreviewSize.height - 1), kBorder);
    EXPECT_EQ(cutBelow.at(1, kPreviewSize.height - 1), kBack) << "no bottom border: cut there";
}

// Each new name is drawn with the style again: the font is made anew only for another face, size
// or DPI, and then the text takes it.
TEST(PopupCanvasTest, TheFontIsMadeAgainOnlyWhenTheStyleAsksForAnother) {
    PopupCanvas canvas;
    canvas.draw(kStyle, "通り芯");
    struct Case {
        const char* change;
        PopupStyle style;
        bool newFont;
    };
    PopupStyle colours = kStyle, bigger = kStyle, otherFace = kStyle, otherDpi = kStyle;
    colours.fontColour = kBorder;
    colours.backgroundColour = kFont;
    bigger.fontSize = 24;
    otherFace.fontName = "ＭＳ Ｐゴシック";
    otherDpi.dpi = 144;
    const Case cases[] = {
        {"the same style", kStyle, false},         {"other colours", colours, false},
        {"a bigger size", bigger, true},           {"back to the size", kStyle, true},
        {"another face", otherFace, true},         {"another DPI", otherDpi, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const HGDIOBJ before = GetCurrentObject(canvas.dc(), OBJ_FONT);
        const Size drawn = canvas.draw(c.style, "通り芯");
        EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_FONT) != before, c.newFont);
        // What the text gets: a fresh canvas with the same style measures the same.
        PopupCanvas fresh;
        EXPECT_EQ(fresh.draw(c.style, "通り芯"), drawn);
    }
}

class PopupCanvasLikeWindowTest : public CoreTest {
protected:
    // The shared state gets the same values as kStyle, because the window reads its style from
    // there while the preview is handed kStyle directly. A difference between the two would make
    // the pictures differ.
    PopupCanvasLikeWindowTest() {
        CM::intScreenWidth = GetSystemMetrics(SM_CXSCREEN);
        CM::intScreenHeight = GetSystemMetrics(SM_CYSCREEN);
        CM::strFontName = kStyle.fontName;
        CM::intFontSize = kStyle.fontSize;
        CM::colFontColor = kFont;
        CM::colBorderColor = kBorder;
        CM::colBuckGroundColor = kBack;
        CM::intTransparency = 100;
        // Ten seconds outlast the wait before the capture, so the popup cannot hide first.
        CM::intPopupHiderTime = 10000;
        CM::intPosType = 2;
        CM::intPopVoluntaryXPos = 40, CM::intPopVoluntaryYPos = 60;
        services().windows = &windows;  // nothing of Jw_cad in front: only the test draws
    }
    FakeWindowSystem windows;
};

TEST_F(PopupCanvasLikeWindowTest, ThePreviewPictureIsPixelForPixelWhatThePopupWindowShows) {
    for (const std::string text : {"壁芯 Wall ｶﾍﾞ", "", "仮"}) {
        SCOPED_TRACE(text);
        PopupWindow popup(GetModuleHandleW(nullptr));
        CM::strHitKey = "key " + text;
        CM::strPopText = text;
        // The form is told to show directly, without a poll or a raised flag.
        popup.form().fcfmShowUpdate();
        pumpFor(100);  // let the window system show it
        RECT rect{};
        GetWindowRect(popup.hwnd(), &rect);
        ASSERT_TRUE(IsWindowVisible(popup.hwnd()));
        const Picture onScreen = captureScreen(rect);

        PopupCanvas preview(kPreviewSize);
        const Size size = preview.draw(kStyle, text);
        // The sizes must agree before pixels are compared by index, or the same index would mean
        // different places in the two pictures.
        ASSERT_EQ(size.width, rect.right - rect.left);
        ASSERT_EQ(size.height, rect.bottom - rect.top);
        const Picture drawn = pictureOf(preview, size);
        ASSERT_EQ(onScreen.pixels.size(), drawn.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < drawn.pixels.size(); ++i) differing += !alike(drawn.pixels[i], onScreen.pixels[i]);
        EXPECT_EQ(differing, 0) << "of " << drawn.pixels.size() << " pixels";
        // Two equally blank pictures would also match, so the drawn one is checked for its border
        // and background.
        EXPECT_EQ(drawn.at(0, 0), kBorder);
        EXPECT_EQ(drawn.at(size.width - 1, size.height - 1), kBorder);
        EXPECT_EQ(drawn.at(1, size.height - 2), kBack);
    }
}

}  // namespace
