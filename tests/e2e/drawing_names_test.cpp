// The names of the drawing open in Jw_cad: the stand-in titled after a drawing in the folder
// that Jw_cad's registry settings name, and zapito.exe showing that drawing's names.
#include <gtest/gtest.h>

#include <string>

#include "drawing_folder_setting.h"
#include "support/jww_builder.h"
#include "zapito_session.h"

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";
// Two polls of the names' once-a-second look, with room for a loaded machine.
constexpr DWORD kNoticeMs = 1300;

std::wstring drawingLayerName(const std::wstring& tag, int layer) { return tag + L"図面の層" + kHexDigits[layer]; }
std::wstring drawingGroupName(const std::wstring& tag, int group) { return tag + L"図面の群" + kHexDigits[group]; }

std::u16string utf16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// A drawing as Unicode builds of Jw_cad save it; layer 4 of group 0 has no name.
std::string drawingBytes(const std::wstring& tag) {
    jww::Drawing d;
    d.memo = jww::wide(u"");
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) d.layer(g, l) = jww::wide(utf16(drawingLayerName(tag, l)));
        d.groups[g] = jww::wide(utf16(drawingGroupName(tag, g)));
    }
    d.layer(0, 4) = jww::wide(u"");
    return d.bytes();
}

}  // namespace

class DrawingNamesTest : public ZapitoSession {
protected:
    // The folder without its last backslash, as a registry value may well hold it.
    DrawingFolderSetting registry{folder.path().substr(0, folder.path().size() - 1)};
};

TEST_F(DrawingNamesTest, ShowsTheOpenDrawingsNamesAndTheNewOnesOnceItIsSaved) {
    folder.writeFile(L"平面図.jww", drawingBytes(L"初版"));
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000, .followDrawing = true}));
    // The title hides the extension, as Explorer's settings may make Jw_cad show it.
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0, L"平面図"));

    ASSERT_TRUE(hoverAndExpect(layerButton(3), drawingLayerName(L"初版", 3)));
    ASSERT_TRUE(hoverAndExpect(groupButton(2), drawingGroupName(L"初版", 2)));
    // No name in the drawing: the layer-name file's.
    ASSERT_TRUE(hoverAndExpect(layerButton(4), layerName(0, 4)));

    folder.writeFile(L"平面図.jww", drawingBytes(L"改訂"));
    pumpFor(kNoticeMs);
    ASSERT_TRUE(hoverAndExpect(layerButton(5), drawingLayerName(L"改訂", 5)));
    ASSERT_TRUE(hoverAndExpect(groupButton(9), drawingGroupName(L"改訂", 9)));
}

TEST_F(DrawingNamesTest, AnUnsavedOrMissingDrawingShowsTheLayerFilesNamesUntilOneIsFound) {
    folder.writeFile(L"平面図.jww", drawingBytes(L"初版"));
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000, .followDrawing = true}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));  // "無題 - jw_win"
    ASSERT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));

    ASSERT_TRUE(SetWindowTextW(standInWindow, L"存在しない図面.jww - jw_win"));
    pumpFor(kNoticeMs);
    ASSERT_TRUE(hoverAndExpect(layerButton(6), layerName(0, 6)));

    // Opened in Jw_cad, the drawing's names come in.
    ASSERT_TRUE(SetWindowTextW(standInWindow, L"平面図.jww - jw_win"));
    pumpFor(kNoticeMs);
    ASSERT_TRUE(hoverAndExpect(layerButton(7), drawingLayerName(L"初版", 7)));
    ASSERT_TRUE(SetWindowTextW(standInWindow, L"無題 - jw_win"));
    pumpFor(kNoticeMs);
    ASSERT_TRUE(hoverAndExpect(layerButton(8), layerName(0, 8)));
}

TEST_F(DrawingNamesTest, WithTheSettingOffTheLayerFilesNamesShow) {
    folder.writeFile(L"平面図.jww", drawingBytes(L"初版"));
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 5000}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0, L"平面図.jww"));
    ASSERT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));
    pumpFor(kNoticeMs);
    ASSERT_TRUE(hoverAndExpect(groupButton(2), groupName(2)));
}
