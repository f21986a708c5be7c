/*
 * Gives the shared variables their storage and start values, and can set them all back to those
 * values within a running process. The start values stand twice, in the definitions and in
 * restoreInitialValues, and the two must agree: a variable added or given another default in one
 * place needs the same change in the other.
 */
#include "core/shared_state.h"

namespace CM {

WindowHandle hwndJw = 0;
std::string strJwwFolder;
int intTop_L = 0, intLeft_L = 0, intWidth_L = 0, intHeight_L = 0;
int intTop_G = 0, intLeft_G = 0, intWidth_G = 0, intHeight_G = 0;
int intLaySize_L = 0, intLaySize_G = 0;
int intGroupNo = 0;
int intHitNo = 0;
Point ptCursor{0, 0};

std::atomic<bool> blShowFlag{false};
std::string strHitKey, strShownKey, strPopText;

int intScreenWidth = 0, intScreenHeight = 0;

// Slots count from 1, so the start value 0 names none of them.
int intLayNameNun = 0;
std::string strLayFile1, strLayFile2, strLayFile3, strLayFile4, strLayFile5;
std::string strLayFile;
std::string strFontName;
int intFontSize = 0;
std::string str16FontColor, str16BorderColor, str16BuckGroundColor;
Colour colFontColor = 0, colBorderColor = 0, colBuckGroundColor = 0;
std::atomic<int> intPopupHiderTime{0};
int intPopupDelayTime = 0;
std::atomic<bool> blPopFadeOut{true};
std::atomic<int> intFadeOutTime{1000};
std::atomic<int> intTransparency{0};
int intPopShow1Hpos = 0, intPopShow2Hpos = 0, intPopShow3Hpos = 0, intPopShow4Hpos = 0;
int intPopShow1Vpos = 0, intPopShow2Vpos = 0, intPopShow3Vpos = 0, intPopShow4Vpos = 0;
int intPopVoluntaryXPos = 0, intPopVoluntaryYPos = 0;
int intPosType = 0;
bool blJwEXEFileNameChange = false;
std::string strJwEXEFileName;
bool blFollowDrawing = false;
bool blShowGroupScale = false;
int intMapLeft = 0, intMapTop = 0, intMapWidth = 0, intMapHeight = 0;

std::array<std::string*, kLayerFileSlots> layerFileSlots() {
    // Pointers to the variables themselves, so a write through element 0 changes strLayFile1.
    // Raising kLayerFileSlots to 6 without a sixth entry here would still compile and leave a null
    // last element, which restoreInitialValues would dereference.
    return {&strLayFile1, &strLayFile2, &strLayFile3, &strLayFile4, &strLayFile5};
}

// Each variable is reset on its own, and the strings are plain ones, so no other thread may be
// using them during the call.
void restoreInitialValues() {
    hwndJw = 0;
    strJwwFolder.clear();
    intTop_L = intLeft_L = intWidth_L = intHeight_L = 0;
    intTop_G = intLeft_G = intWidth_G = intHeight_G = 0;
    intLaySize_L = intLaySize_G = 0;
    intGroupNo = 0;
    intHitNo = 0;
    ptCursor = Point{0, 0};

    blShowFlag = false;
    strHitKey.clear();
    strShownKey.clear();
    strPopText.clear();

    intScreenWidth = intScreenHeight = 0;

    intLayNameNun = 0;
    for (std::string* s : layerFileSlots()) s->clear();
    for (auto* s : {&strLayFile, &strFontName, &str16FontColor, &str16BorderColor, &str16BuckGroundColor,
                    &strJwEXEFileName})
        s->clear();
    intFontSize = 0;
    colFontColor = colBorderColor = colBuckGroundColor = 0;
    intPopupHiderTime = 0;
    intPopupDelayTime = 0;
    // This and the fade-out time are the only start values that are not zero, false or empty.
    blPopFadeOut = true;
    intFadeOutTime = 1000;
    intTransparency = 0;
    intPopShow1Hpos = intPopShow2Hpos = intPopShow3Hpos = intPopShow4Hpos = 0;
    intPopShow1Vpos = intPopShow2Vpos = intPopShow3Vpos = intPopShow4Vpos = 0;
    intPopVoluntaryXPos = intPopVoluntaryYPos = 0;
    intPosType = 0;
    blJwEXEFileNameChange = false;
    blFollowDrawing = false;
    blShowGroupScale = false;
    intMapLeft = intMapTop = intMapWidth = intMapHeight = 0;
}

}  // namespace CM
