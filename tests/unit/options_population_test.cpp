/*
 * Checks how the stored settings in CM are turned into what the option dialog shows when it opens.
 * Each test sets CM fields, calls populate and compares the returned OptionPopulation with
 * positions, labels and list indices worked out by hand. A value that fits no control is limited,
 * left without a choice or replaced by a default on display, while CM itself must stay as it was.
 * Some of these cases are recorded in the debug log, others must stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "options/option_population.h"
#include "support/fake_platform.h"

namespace {

// Looks for the message anywhere inside an entry of the ring.
bool logHolds(const std::string& message) {
    for (const std::string& entry : debugLogRing())
        if (entry.find(message) != std::string::npos) return true;
    return false;
}

}  // namespace

class OptionPopulationTest : public CoreTest {
protected:
    // Both fields get valid values here, because an invalid one makes populate write to the log
    // and one test requires the log to stay empty.
    OptionPopulationTest() {
        CM::intLayNameNun = 1;
        CM::intPosType = 0;
    }
    // The dialog's monitor: 1920 × 1080.
    OptionPopulation populate() { return populateOptions(fonts.installedFamilies(), {1920, 1080}); }
};

TEST_F(OptionPopulationTest, TrackBarsRestInTheirRangesWhileLabelsShowTheStoredValues) {
    struct Case {
        // The stored values come first, then the track bar positions expected for them, then the
        // labels.
        int hider, delay, transparency;
        int hiderAt, delayAt, transparencyAt;
        std::string hiderLabel, delayLabel, transparencyLabel;
    };
    // Positions are limited to 200–10000, 0–2000 and 0–100, but labels are not: a stored delay of
    // 6000 puts the bar at 2000 and still reads "6000ms".
    for (const Case& c : std::vector<Case>{
             {100, 6000, 100, 200, 2000, 100, "100ms", "6000ms", "透明度 100 ％"},
             {300, 2000, 50, 300, 2000, 50, "300ms", "2000ms", "透明度 50 ％"},
             {3000, 250, 37, 3000, 250, 37, "3000ms", "250ms", "透明度 37 ％"},
             {20000, -4, 150, 10000, 0, 100, "20000ms", "-4ms", "透明度 150 ％"},
         }) {
        CM::intPopupHiderTime = c.hider;
        CM::intPopupDelayTime = c.delay;
        CM::intTransparency = c.transparency;
        const OptionPopulation p = populate();
        EXPECT_EQ(p.hiderPosition, c.hiderAt);
        EXPECT_EQ(p.delayPosition, c.delayAt);
        EXPECT_EQ(p.transparencyPosition, c.transparencyAt);
        EXPECT_EQ(p.hiderLabel, c.hiderLabel);
        EXPECT_EQ(p.delayLabel, c.delayLabel);
        EXPECT_EQ(p.transparencyLabel, c.transparencyLabel);
    }
}

TEST_F(OptionPopulationTest, ActiveFileAndPathsAreShownWithoutChangingTheSharedState) {
    CM::intLayNameNun = 3;
    CM::strLayFile1 = "C:\\a.jwf";
    CM::strLayFile2 = "";
    CM::strLayFile3 = "C:\\ソフト\\c.jwf";
    CM::strLayFile4 = "VOID";
    CM::strLayFile5 = "e.jwf";
    // The active path is deliberately out of step with row 3. Opening the dialog must not bring it
    // into line.
    CM::strLayFile = "former";
    const OptionPopulation p = populate();
    EXPECT_EQ(p.activeLayerFile, 3);
    EXPECT_EQ(p.layerFiles, (std::array<std::string, 5>{"C:\\a.jwf", "", "C:\\ソフト\\c.jwf", "VOID", "e.jwf"}));
    EXPECT_EQ(CM::strLayFile, "former");
    EXPECT_EQ(CM::strLayFile3, "C:\\ソフト\\c.jwf");
    EXPECT_EQ(CM::intLayNameNun, 3);
    EXPECT_FALSE(logHolds("rbLname5"));
    for (bool on : {false, true}) {
        // The two switches get opposite values, so mixing them up would fail in both rounds.
        CM::blFollowDrawing = on;
        CM::blShowGroupScale = !on;
        EXPECT_EQ(populate().followDrawing, on);
        EXPECT_EQ(populate().showGroupScale, !on);
    }

    // Rows run from 1 to 5. Anything else shows row 1 as checked and logs an error, with the wrong
    // number left in place.
    for (int wrong : {0, 6, -1}) {
        CM::intLayNameNun = wrong;
        // Without this the message from the previous round would satisfy the check below.
        clearDebugLog();
        EXPECT_EQ(populate().activeLayerFile, 1) << wrong;
        EXPECT_TRUE(logHolds("rbLname5->Checkedでエラーが発生しました。")) << wrong;
        EXPECT_EQ(CM::intLayNameNun, wrong);
    }
}

TEST_F(OptionPopulationTest, StoredValuesNotAmongTheEntriesLeaveTheirListsWithoutAChoice) {
    CM::blPopFadeOut = false;
    // The one multiple of 100 up to 2000 that the fade list leaves out.
    CM::intFadeOutTime = 1900;
    CM::strFontName = "Not Installed";
    CM::intFontSize = 51;
    // Offsets run from -100 to 100, so the index is the value plus 100: 7 gives 107, -7 gives 93,
    // and 101 and -101 give none.
    CM::intPopShow1Hpos = 101;
    CM::intPopShow2Hpos = -100;
    CM::intPopShow3Hpos = 0;
    CM::intPopShow4Hpos = 100;
    CM::intPopShow1Vpos = -101;
    CM::intPopShow2Vpos = 7;
    CM::intPopShow3Vpos = -7;
    CM::intPopShow4Vpos = 99;
    // 1920 entries hold the pixels 0 to 1919, so this lies one past the end, while 1079 is the
    // last of the 1080 rows.
    CM::intPopVoluntaryXPos = 1920;
    CM::intPopVoluntaryYPos = 1079;
    const OptionPopulation p = populate();
    EXPECT_FALSE(p.fadeOut);
    EXPECT_EQ(p.fadeTimeIndex, std::nullopt);
    EXPECT_EQ(p.fontNameIndex, std::nullopt);
    EXPECT_EQ(p.fontSizeIndex, std::nullopt);
    EXPECT_EQ(p.horizontalOffsetIndex, (std::array<std::optional<int>, 4>{std::nullopt, 0, 100, 200}));
    EXPECT_EQ(p.verticalOffsetIndex, (std::array<std::optional<int>, 4>{std::nullopt, 107, 93, 199}));
    EXPECT_EQ(p.xEntryCount, 1920);
    EXPECT_EQ(p.yEntryCount, 1080);
    EXPECT_EQ(p.xIndex, std::nullopt);
    EXPECT_EQ(p.yIndex, 1079);
    // Nothing of this is reported at opening.
    for (const std::string& entry : debugLogRing()) EXPECT_EQ(entry, "");
}

TEST_F(OptionPopulationTest, ChosenEntriesOfStoredValues) {
    CM::intFadeOutTime = 2250;
    CM::strFontName = "ＭＳ Ｐゴシック";
    CM::intFontSize = 12;
    const OptionPopulation p = populate();
    // The entries 100 to 1800 take indices 0 to 17 and 2000 takes 18, which puts 2250 at 19.
    EXPECT_EQ(p.fadeTimeIndex, 19);
    // The index must exist before it is dereferenced. The entry's text is compared, not its place,
    // which depends on the other installed fonts.
    ASSERT_TRUE(p.fontNameIndex);
    EXPECT_EQ(p.fontNames[static_cast<std::size_t>(*p.fontNameIndex)], "ＭＳ Ｐゴシック");
    EXPECT_EQ(p.fontSizeIndex, 11) << "the twelfth entry, \"12\"";
}

TEST_F(OptionPopulationTest, PositionModeOutsideItsCasesIsRecordedAndChecksNothing) {
    CM::intPosType = 5;
    const OptionPopulation p = populate();
    // The empty optional means that no mode is checked.
    EXPECT_EQ(p.position, (PositionGroups{std::nullopt, true, true, 250}));
    EXPECT_TRUE(logHolds("switch(CM::intPosType)内で予期せぬ出力: 5"));
    EXPECT_EQ(CM::intPosType, 5);
}

TEST_F(OptionPopulationTest, ColoursShownNormalisedAndExecutableNameControls) {
    CM::str16BuckGroundColor = "08080";
    CM::colBuckGroundColor = 0x808000;
    CM::str16FontColor = "12";
    CM::colFontColor = 0x120000;
    // Only the colour value is set for the border. With red in the lowest byte, 0x0000FF is shown
    // as FF0000.
    CM::colBorderColor = 0x0000FF;
    CM::blJwEXEFileNameChange = true;
    CM::strJwEXEFileName = "jw_win64.exe";
    const OptionPopulation p = populate();
    EXPECT_EQ(p.colours, (std::array<std::string, 3>{"000012", "008080", "FF0000"}));
    EXPECT_TRUE(p.jwFileNameChange);
    EXPECT_EQ(p.jwFileName, "jw_win64.exe");
    EXPECT_EQ(CM::str16BuckGroundColor, "08080") << "population changes nothing";
}
