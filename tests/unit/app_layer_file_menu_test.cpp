/*
 * Checks that fcpmLayCaption gives the layer file slots their captions and reports the active
 * slot's number, or 0 and a log entry when that number fits no slot.
 */
#include <gtest/gtest.h>

#include "app/layer_file_menu.h"
#include "core/debug_log.h"
#include "core/shared_state.h"
#include "support/fake_platform.h"

class AppLayerFileMenu : public CoreTest {};

TEST_F(AppLayerFileMenu, CaptionsShowEachSlotAndTheActiveOneIsChecked) {
    CM::strLayFile1 = "VOID";  // an empty slot as the settings file names it
    CM::strLayFile2 = "C:\\jww\\建築.jwf";
    CM::intLayNameNun = 3;
    const LayerFileEntries entries = fcpmLayCaption();
    // Captions count from 0 but slots from 1, so captions[4] is slot 5.
    EXPECT_EQ(entries.captions[0], "Layer1：VOID");
    EXPECT_EQ(entries.captions[1], "Layer2：C:\\jww\\建築.jwf");
    EXPECT_EQ(entries.captions[4], "Layer5：");
    EXPECT_EQ(entries.checked, 3);
    EXPECT_EQ(debugLogIndex(), -1);
}

TEST_F(AppLayerFileMenu, ActiveNumberOutsideTheSlotsChecksNothingAndIsLogged) {
    // 0 and 6 lie just outside the slots 1 to 5.
    for (int number : {0, 6, -2}) {
        SCOPED_TRACE(number);
        // Emptied each round so that the new entry lands at index 0.
        clearDebugLog();
        CM::intLayNameNun = number;
        EXPECT_EQ(fcpmLayCaption().checked, 0);
        ASSERT_EQ(debugLogIndex(), 0);
        EXPECT_EQ(debugLogRing()[0],
                  "2008/3/7 9:5:2 fcpmLayCaptionでエラー発生 (AnsiString)CM::intLayNameNun=" + std::to_string(number));
    }
}
