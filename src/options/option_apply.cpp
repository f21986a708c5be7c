#include "options/option_apply.h"

#include <array>

#include "app/settings_retry.h"
#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_file.h"
#include "settings/settings.h"

namespace {

std::string& layerFile(int number) {
    return *CM::layerFileSlots().at(static_cast<std::size_t>(number - 1));
}

// The shell's answer when the folder does not exist.
constexpr int kFileNotFound = 2;

void takeValues(const OptionControls& c) {
    CM::intPopupHiderTime = c.hiderTime;
    CM::intPopupDelayTime = c.delayTime;
    for (int n = 1; n <= kLayerFileSlots; ++n) layerFile(n) = c.layerFiles[static_cast<std::size_t>(n - 1)];
    if (c.checkedLayerFile) {
        CM::strLayFile = layerFile(*c.checkedLayerFile);
        CM::intLayNameNun = *c.checkedLayerFile;
    } else {
        fcAddDebugLog("if(true==rbLname->Checked)内で予期せぬ出力");
    }
    CM::intTransparency = c.transparency;
    CM::blPopFadeOut = c.fadeOut;
    CM::intFadeOutTime = *c.fadeTime;
    CM::strFontName = *c.fontName;
    CM::intFontSize = *c.fontSize;
    CM::str16FontColor = c.colours[0];
    CM::str16BuckGroundColor = c.colours[1];
    CM::str16BorderColor = c.colours[2];
    CM::colFontColor = fcHexToColor(CM::str16FontColor);
    CM::colBorderColor = fcHexToColor(CM::str16BorderColor);
    CM::colBuckGroundColor = fcHexToColor(CM::str16BuckGroundColor);
    CM::intPopShow1Hpos = *c.horizontalOffsets[0];
    CM::intPopShow2Hpos = *c.horizontalOffsets[1];
    CM::intPopShow3Hpos = *c.horizontalOffsets[2];
    CM::intPopShow4Hpos = *c.horizontalOffsets[3];
    CM::intPopShow1Vpos = *c.verticalOffsets[0];
    CM::intPopShow2Vpos = *c.verticalOffsets[1];
    CM::intPopShow3Vpos = *c.verticalOffsets[2];
    CM::intPopShow4Vpos = *c.verticalOffsets[3];
    CM::intPopVoluntaryXPos = *c.fixedX;
    CM::intPopVoluntaryYPos = *c.fixedY;
    if (c.positionMode)
        CM::intPosType = *c.positionMode;
    else
        fcAddDebugLog("switch(CM::intPosType)内で予期せぬ出力: " + std::to_string(CM::intPosType));
    CM::blJwEXEFileNameChange = c.jwFileNameChange;
    CM::strJwEXEFileName = c.jwFileName;
    CM::blFollowDrawing = c.followDrawing;
    CM::blShowGroupScale = c.showGroupScale;
}

}  // namespace

void chooseLayerFile(int number, const std::string& pathBoxText) {
    layerFile(number) = pathBoxText;
    CM::strLayFile = pathBoxText;
    CM::intLayNameNun = number;
}

void pickLayerFile5(const std::string& path) { chooseLayerFile(5, path); }

void openJwwFolder() {
    if (CM::strJwwFolder.empty()) {
        services().dialogs->showMessage("Jw_Win.exeを起動し、JwwフォルダパスをざぴとEXEに登録してください。");
        return;
    }
    if (services().shell->openFolder(CM::strJwwFolder) == kFileNotFound)
        services().dialogs->showMessage("ERROR_FILE_NOT_FOUND");
}

std::string optionListName(OptionList list) {
    switch (list) {
        case OptionList::fadeTime: return "フェードアウト時間[ms]";
        case OptionList::fontName: return "フォント名";
        case OptionList::fontSize: return "フォントサイズ";
        case OptionList::offset1H: return "マウスからの相対座標（右上・横）";
        case OptionList::offset2H: return "マウスからの相対座標（右下・横）";
        case OptionList::offset3H: return "マウスからの相対座標（左下・横）";
        case OptionList::offset4H: return "マウスからの相対座標（左上・横）";
        case OptionList::offset1V: return "マウスからの相対座標（右上・縦）";
        case OptionList::offset2V: return "マウスからの相対座標（右下・縦）";
        case OptionList::offset3V: return "マウスからの相対座標（左下・縦）";
        case OptionList::offset4V: return "マウスからの相対座標（左上・縦）";
        case OptionList::fixedX: return "Ｘ座標（スクリーン左から右へ）";
        case OptionList::fixedY: return "Ｙ座標（スクリーン上から下へ）";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return {};
}

std::string missingChoiceMessage(OptionList list) {
    return "「" + optionListName(list) + "」が選ばれていません。一覧から選んでからOKを押してください。";
}

// Tests the lists in the order of OptionList, so the user is told of the earliest gap first.
std::optional<OptionList> firstListWithoutChoice(const OptionControls& c) {
    if (!c.fadeTime) return OptionList::fadeTime;
    if (!c.fontName) return OptionList::fontName;
    if (!c.fontSize) return OptionList::fontSize;
    // The result is counted on from offset1H: q = 2 gives offset3H. The four entries of each
    // direction must therefore stay consecutive and in quadrant order in OptionList.
    for (int q = 0; q < 4; ++q)
        if (!c.horizontalOffsets[static_cast<std::size_t>(q)]) return static_cast<OptionList>(int(OptionList::offset1H) + q);
    for (int q = 0; q < 4; ++q)
        if (!c.verticalOffsets[static_cast<std::size_t>(q)]) return static_cast<OptionList>(int(OptionList::offset1V) + q);
    if (!c.fixedX) return OptionList::fixedX;
    if (!c.fixedY) return OptionList::fixedY;
    return std::nullopt;
}

std::optional<OptionList> acceptOptions(const OptionControls& controls) {
    // Every list first: taking some values and then stopping would leave half of a rejected
    // change in force, which Cancel could no longer undo.
    if (const auto missing = firstListWithoutChoice(controls)) return missing;
    takeValues(controls);
    takeUpUnreadSettingsBeforeSave();
    fcSaveSetting();
    fcReadLayName();
    return std::nullopt;
}
