#include "options/option_population.h"

#include <algorithm>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "settings/settings.h"

OptionPopulation populateOptions(std::vector<std::string> installedFontFamilies, Size screen) {
    OptionPopulation p;
    p.hiderPosition = std::clamp(CM::intPopupHiderTime.load(), 200, 10000);
    p.hiderLabel = millisecondsLabel(CM::intPopupHiderTime);
    p.delayPosition = std::clamp(CM::intPopupDelayTime, 0, kPopupDelayMaxMs);
    p.delayLabel = millisecondsLabel(CM::intPopupDelayTime);
    p.transparencyPosition = std::clamp(CM::intTransparency.load(), 0, 100);
    p.transparencyLabel = transparencyLabel(CM::intTransparency);

    if (CM::intLayNameNun >= 1 && CM::intLayNameNun <= kLayerFileSlots)
        p.activeLayerFile = CM::intLayNameNun;
    else
        fcAddDebugLog("rbLname5->Checkedでエラーが発生しました。");
    for (int i = 0; i < kLayerFileSlots; ++i) p.layerFiles[i] = *CM::layerFileSlots()[i];
    p.followDrawing = CM::blFollowDrawing;
    p.showGroupScale = CM::blShowGroupScale;

    p.fadeOut = CM::blPopFadeOut;
    p.fadeTimeIndex = fadeTimeIndex(CM::intFadeOutTime);
    p.fontNames = sortedFontFamilies(std::move(installedFontFamilies));
    p.fontNameIndex = entryIndex(p.fontNames, CM::strFontName);
    p.fontSizeIndex = fontSizeIndex(CM::intFontSize);

    p.horizontalOffsetIndex = {offsetIndex(CM::intPopShow1Hpos), offsetIndex(CM::intPopShow2Hpos),
                               offsetIndex(CM::intPopShow3Hpos), offsetIndex(CM::intPopShow4Hpos)};
    p.verticalOffsetIndex = {offsetIndex(CM::intPopShow1Vpos), offsetIndex(CM::intPopShow2Vpos),
                             offsetIndex(CM::intPopShow3Vpos), offsetIndex(CM::intPopShow4Vpos)};
    p.xEntryCount = std::max(screen.width, 0);
    p.yEntryCount = std::max(screen.height, 0);
    p.xIndex = pixelIndex(CM::intPopVoluntaryXPos, p.xEntryCount);
    p.yIndex = pixelIndex(CM::intPopVoluntaryYPos, p.yEntryCount);

    p.position = positionGroups(CM::intPosType);
    if (!p.position.checkedMode)
        fcAddDebugLog("switch(CM::intPosType)内で予期せぬ出力: " + std::to_string(CM::intPosType));

    p.colours = {fcColorToHex(CM::colFontColor), fcColorToHex(CM::colBuckGroundColor),
                 fcColorToHex(CM::colBorderColor)};
    p.jwFileNameChange = CM::blJwEXEFileNameChange;
    p.jwFileName = CM::strJwEXEFileName;
    return p;
}
