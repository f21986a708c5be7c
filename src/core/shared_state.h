#pragma once
// The one shared state through which every unit talks. Texts are code page 932 bytes.
// The five variables the popup's worker thread reads are atomics.
#include <array>
#include <atomic>
#include <string>

#include "core/types.h"

// How many layer-name files the user can register.
constexpr int kLayerFileSlots = 5;

namespace CM {

// Tracking state, written by the poll cycle.
extern WindowHandle hwndJw;
extern std::string strJwwFolder;
extern int intTop_L, intLeft_L, intWidth_L, intHeight_L;
extern int intTop_G, intLeft_G, intWidth_G, intHeight_G;
extern int intLaySize_L, intLaySize_G;
extern int intGroupNo;
extern int intHitNo;
extern Point ptCursor;

// Popup handshake.
extern std::atomic<bool> blShowFlag;
extern std::string strHitKey, strShownKey, strPopText;

// Screen metrics, recorded once by the main window.
extern int intScreenWidth, intScreenHeight;

// Settings mirror. The layer-name files registered, slots 1 to kLayerFileSlots, and the number
// of the active one.
extern int intLayNameNun;
extern std::string strLayFile1, strLayFile2, strLayFile3, strLayFile4, strLayFile5;
extern std::string strLayFile;
extern std::string strFontName;
extern int intFontSize;
extern std::string str16FontColor, str16BorderColor, str16BuckGroundColor;
extern Colour colFontColor, colBorderColor, colBuckGroundColor;
extern std::atomic<int> intPopupHiderTime;
extern int intPopupDelayTime;
extern std::atomic<bool> blPopFadeOut;
extern std::atomic<int> intFadeOutTime;
extern std::atomic<int> intTransparency;
extern int intPopShow1Hpos, intPopShow2Hpos, intPopShow3Hpos, intPopShow4Hpos;
extern int intPopShow1Vpos, intPopShow2Vpos, intPopShow3Vpos, intPopShow4Vpos;
extern int intPopVoluntaryXPos, intPopVoluntaryYPos;
extern int intPosType;
extern bool blJwEXEFileNameChange;
extern std::string strJwEXEFileName;
// Show the names of the drawing open in Jw_cad over those of the layer-name file.
extern bool blFollowDrawing;
// Add the group's scale to the popup's name when the names come from a drawing.
extern bool blShowGroupScale;
// Where the layer-name map window was last; a width of 0: not placed yet.
extern int intMapLeft, intMapTop, intMapWidth, intMapHeight;

// Puts every variable back to the value it has when the program starts (tests run many
// "program starts" in one process).
void restoreInitialValues();

// strLayFile1 to strLayFile5, slot 1 first.
std::array<std::string*, kLayerFileSlots> layerFileSlots();

}  // namespace CM
