/*
 * Drives the options dialog's logic without a window: a filled OptionControls goes through
 * acceptOptions, and the tests look at the CM statics, the written setting.ini and the layer names
 * read afterwards. The order they pin is to check that each list has a choice, take the values,
 * save, then read the active layer file; stopping at one step leaves the later ones undone. CM,
 * the log ring and the name table are shared by the whole process, so each test sets the values
 * whose earlier state matters to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_error.h"
#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "options/option_apply.h"
#include "settings/settings.h"
#include "support/fake_platform.h"

namespace {

// Matches a part of an entry, so text that the log puts around the message does not matter.
bool logHolds(const std::string& message) {
    for (const std::string& entry : debugLogRing())
        if (entry.find(message) != std::string::npos) return true;
    return false;
}

// Controls with every list chosen, holding values unlike the shared state's initial ones.
OptionControls completeControls(const std::string& folder) {
    // The folder must end in a separator, because the file names are appended to it directly.
    OptionControls c;
    c.hiderTime = 2400;
    c.delayTime = 400;
    c.layerFiles = {folder + "one.jwf", "", folder + "three.jwf", "", "VOID"};
    // Counts from 1: 3 picks layerFiles[2], three.jwf, the one layer file the fixture writes to
    // disk.
    c.checkedLayerFile = 3;
    c.transparency = 64;
    c.fadeOut = false;
    c.fadeTime = 2250;
    c.fontName = "Tahoma";
    c.fontSize = 20;
    // Font, background and border, in that order; the first two are shorter than six digits on
    // purpose.
    c.colours = {"12", "08080", "0080FF"};
    c.horizontalOffsets = {-100, 2, 3, 100};
    c.verticalOffsets = {5, -6, 7, -8};
    c.fixedX = 0;
    c.fixedY = 1079;
    c.positionMode = 2;
    c.jwFileNameChange = false;
    c.jwFileName = "jw_win64.exe";
    c.followDrawing = true;
    c.showGroupScale = true;
    return c;
}

}  // namespace

class OptionApplyTest : public CoreTest {
protected:
    TempFolder folder;
    OptionApplyTest() {
        // setting.ini is written to and read from this folder, so each test works on its own file.
        services().executableFolder = folder.path();
        folder.write("three.jwf", "LAYNAM_0=グループ零,レイヤ零\r\n");
    }
};

// These two handlers act before OK: each writes its own row, the active path and the active row
// number together, with no acceptOptions call.
TEST_F(OptionApplyTest, ActiveFileChoiceAndRowFivePickStoreAtOnce) {
    CM::strLayFile2 = "stored two";
    chooseLayerFile(2, "edited two");
    EXPECT_EQ(CM::strLayFile2, "edited two");
    EXPECT_EQ(CM::strLayFile, "edited two");
    EXPECT_EQ(CM::intLayNameNun, 2);

    pickLayerFile5("C:\\picked\\ソフト.jwf");
    EXPECT_EQ(CM::strLayFile5, "C:\\picked\\ソフト.jwf");
    EXPECT_EQ(CM::strLayFile, "C:\\picked\\ソフト.jwf");
    EXPECT_EQ(CM::intLayNameNun, 5);
    EXPECT_EQ(CM::strLayFile2, "edited two");
}

// An empty folder never reaches the shell and gives the registration message. Otherwise the folder
// is opened, and of the answers tried here just 2 is reported; 3 and 5 stay silent.
TEST_F(OptionApplyTest, JwwFolderButtonReportsOnlyAMissingFolderAndANotYetFoundJwCad) {
    struct Case {
        std::string folder;
        int shellAnswer;
        std::vector<std::string> opened, messages;
    };
    for (const Case& c : std::vector<Case>{
             {"", 42, {}, {"Jw_Win.exeを起動し、JwwフォルダパスをざぴとEXEに登録してください。"}},
             {"C:\\jww\\", 42, {"C:\\jww\\"}, {}},
             {"C:\\gone\\", 2, {"C:\\gone\\"}, {"ERROR_FILE_NOT_FOUND"}},
             {"C:\\denied\\", 5, {"C:\\denied\\"}, {}},
             {"C:\\jww\\", 3, {"C:\\jww\\"}, {}},  // path not found is passed over too
         }) {
        CM::strJwwFolder = c.folder;
        shell.folderResult = c.shellAnswer;
        // The fakes add to their lists, so without clearing them a case would also see the calls
        // of the one before.
        shell.openedFolders.clear();
        dialogs.messages.clear();
        openJwwFolder();
        EXPECT_EQ(shell.openedFolders, c.opened) << c.folder << " " << c.shellAnswer;
        EXPECT_EQ(dialogs.messages, c.messages) << c.folder << " " << c.shellAnswer;
    }
}

TEST_F(OptionApplyTest, OkTakesEveryValueSavesAndReadsTheActiveFile) {
    // Differs from the 2 in the controls, so the later check proves that the mode was taken.
    CM::intPosType = 0;
    ASSERT_EQ(acceptOptions(completeControls(folder.path())), std::nullopt);
    EXPECT_EQ(CM::intPopupHiderTime, 2400);
    EXPECT_EQ(CM::intPopupDelayTime, 400);
    EXPECT_EQ(CM::strLayFile1, folder.path() + "one.jwf");
    EXPECT_EQ(CM::strLayFile2, "");
    EXPECT_EQ(CM::strLayFile5, "VOID");
    // Nothing in the controls names the active path: it is derived from the checked row, here row
    // 3.
    EXPECT_EQ(CM::strLayFile, folder.path() + "three.jwf");
    EXPECT_EQ(CM::intLayNameNun, 3);
    EXPECT_EQ(CM::intTransparency, 64);
    EXPECT_FALSE(CM::blPopFadeOut);
    EXPECT_EQ(CM::intFadeOutTime, 2250) << "taken from the list also while it is disabled";
    EXPECT_EQ(CM::strFontName, "Tahoma");
    EXPECT_EQ(CM::intFontSize, 20);
    EXPECT_EQ(CM::str16FontColor, "12");
    EXPECT_EQ(CM::str16BuckGroundColor, "08080");
    EXPECT_EQ(CM::str16BorderColor, "0080FF");
    // The text is read as RRGGBB padded with zeros on the left, then stored as BBGGRR: "12"
    // becomes 000012 and so 0x120000, "08080" becomes 008080 and so 0x808000. The text itself is
    // kept and saved unpadded.
    EXPECT_EQ(CM::colFontColor, 0x120000u);
    EXPECT_EQ(CM::colBuckGroundColor, 0x808000u);
    EXPECT_EQ(CM::colBorderColor, 0xFF8000u);
    EXPECT_EQ(CM::intPopShow1Hpos, -100);
    EXPECT_EQ(CM::intPopShow4Hpos, 100);
    EXPECT_EQ(CM::intPopShow2Vpos, -6);
    EXPECT_EQ(CM::intPopShow4Vpos, -8);
    EXPECT_EQ(CM::intPopVoluntaryXPos, 0);
    EXPECT_EQ(CM::intPopVoluntaryYPos, 1079);
    EXPECT_EQ(CM::intPosType, 2);
    EXPECT_FALSE(CM::blJwEXEFileNameChange);
    EXPECT_EQ(CM::strJwEXEFileName, "jw_win64.exe") << "taken from the box also while it is disabled";
    EXPECT_TRUE(CM::blFollowDrawing);
    EXPECT_TRUE(CM::blShowGroupScale);

    const std::string file = folder.read("setting.ini");
    // The line end is part of each search, so a longer value such as 4000 cannot pass for 400. The
    // last two also pin the key directly below its section heading.
    for (const std::string line : {"16FontColor=12\r\n", "16BuckGroundColor=08080\r\n", "PopupDelayTime=400\r\n",
                                   "jwfLayerNameNum=3\r\n", "PopupWindowTransparency=64\r\n", "PopFadeOut=0\r\n",
                                   "PopupFadeOutAnimationTime=2250\r\n", "PosType=2\r\n",
                                   "[JwDrawing]\r\nFollowOpenDrawing=1\r\n", "[LayerMap]\r\nShowGroupScale=1\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    // Names from three.jwf show that the active file was read: entry 0 of a group is its own name,
    // entry 1 that of layer 0.
    EXPECT_EQ(fcstrL(0, 0), "グループ零");
    EXPECT_EQ(fcstrL(0, 1), "レイヤ零");
}

// A radio group without a choice does not refuse OK, unlike a list: the old number stays, is
// saved, and a log entry records it.
TEST_F(OptionApplyTest, SaveCorrectsOutOfRangeValuesAndMissingChoicesOfRadioGroupsAreRecorded) {
    OptionControls c = completeControls(folder.path());
    c.delayTime = 3000;
    c.checkedLayerFile.reset();
    c.positionMode.reset();
    CM::intLayNameNun = 2;
    CM::intPosType = 5;
    ASSERT_EQ(acceptOptions(c), std::nullopt);
    // 3000 becomes 50, which is no clamp to the upper limit, since 400 is accepted unchanged in
    // the test above. The corrected value goes back into the shared state as well as into the
    // file.
    EXPECT_EQ(CM::intPopupDelayTime, 50);
    EXPECT_NE(folder.read("setting.ini").find("PopupDelayTime=50\r\n"), std::string::npos);
    EXPECT_EQ(CM::intLayNameNun, 2);
    EXPECT_NE(folder.read("setting.ini").find("jwfLayerNameNum=2\r\n"), std::string::npos);
    EXPECT_EQ(CM::intPosType, 5);
    EXPECT_TRUE(logHolds("if(true==rbLname->Checked)内で予期せぬ出力"));
    EXPECT_TRUE(logHolds("switch(CM::intPosType)内で予期せぬ出力: 5"));
}

// An empty path is a valid choice: OK succeeds, row 4 becomes active, and the names equal those of
// a freshly built table.
TEST_F(OptionApplyTest, AnActiveFileWithAnEmptyPathBoxGivesTheDefaultNames) {
    OptionControls c = completeControls(folder.path());
    c.checkedLayerFile = 4;
    ASSERT_EQ(acceptOptions(c), std::nullopt);
    EXPECT_EQ(CM::strLayFile4, "");
    EXPECT_EQ(CM::strLayFile, "");
    EXPECT_EQ(CM::intLayNameNun, 4);
    EXPECT_EQ(fcstrL(0, 0), LayerNameTable().entry(0, 0));
}

TEST_F(OptionApplyTest, AListWithoutAChoiceTakesNothingAndIsNamed) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*clear)(OptionControls&);
        OptionList expected;
        std::string name;
    };
    // Offsets are indexed from 0 and named from 1, so horizontalOffsets[2] is reported as
    // offset3H.
    const std::vector<Case> cases{
        {[](OptionControls& c) { c.fadeTime.reset(); }, OptionList::fadeTime, "フェードアウト時間[ms]"},
        {[](OptionControls& c) { c.fontName.reset(); }, OptionList::fontName, "フォント名"},
        {[](OptionControls& c) { c.fontSize.reset(); }, OptionList::fontSize, "フォントサイズ"},
        {[](OptionControls& c) { c.horizontalOffsets[2].reset(); }, OptionList::offset3H, "左下・横"},
        {[](OptionControls& c) { c.verticalOffsets[0].reset(); }, OptionList::offset1V, "右上・縦"},
        {[](OptionControls& c) { c.fixedX.reset(); }, OptionList::fixedX, "Ｘ座標"},
        {[](OptionControls& c) { c.fixedY.reset(); }, OptionList::fixedY, "Ｙ座標"},
        // Several missing: the first in OK's order.
        {[](OptionControls& c) { c.fixedY.reset(), c.verticalOffsets[3].reset(), c.fontSize.reset(); },
         OptionList::fontSize, "フォントサイズ"},
    };
    for (const Case& k : cases) {
        // Each case starts afresh, then gets values that differ from completeControls (3000
        // against 2400, 100 against 64, row 1 against 3), so even a partly taken set would show.
        CM::restoreInitialValues();
        CM::intPopupHiderTime = 3000;
        CM::strLayFile1 = "VOID";
        CM::intTransparency = 100;
        CM::blPopFadeOut = true;
        CM::intLayNameNun = 1;
        OptionControls c = completeControls(folder.path());
        k.clear(c);
        EXPECT_EQ(acceptOptions(c), k.expected) << k.name;
        EXPECT_NE(missingChoiceMessage(k.expected).find(k.name), std::string::npos) << k.name;
        // Nothing taken, nothing saved, nothing read.
        EXPECT_EQ(CM::intPopupHiderTime, 3000) << k.name;
        EXPECT_EQ(CM::strLayFile1, "VOID") << k.name;
        EXPECT_EQ(CM::intTransparency, 100) << k.name;
        EXPECT_TRUE(CM::blPopFadeOut) << k.name;
        EXPECT_EQ(CM::intLayNameNun, 1) << k.name;
        // No case may save, so the file stays absent throughout the loop.
        EXPECT_FALSE(files.isRegularFile(folder.file("setting.ini"))) << k.name;
        EXPECT_EQ(fcstrL(0, 0), LayerNameTable().entry(0, 0)) << k.name;
    }
}

// There is no rollback: the shared state keeps the new values when the save throws, and the names
// are left alone because reading them comes after the save.
TEST_F(OptionApplyTest, AFailedSaveKeepsTheValuesTakenAndReadsNoNames) {
    // The save fails on this absent folder, while the layer paths still point at the real
    // three.jwf. Default names at the end therefore mean that reading was skipped, not that the
    // file was missing.
    services().executableFolder = folder.path() + "missing-folder/";
    EXPECT_THROW(acceptOptions(completeControls(folder.path())), AppError);
    EXPECT_EQ(CM::intTransparency, 64);
    EXPECT_EQ(CM::intLayNameNun, 3);
    EXPECT_EQ(CM::strJwEXEFileName, "jw_win64.exe");
    EXPECT_TRUE(CM::blFollowDrawing) << "taken before the save";
    EXPECT_EQ(fcstrL(0, 0), LayerNameTable().entry(0, 0));
}

// While the file is unread, CM does not hold its values, and saving then would overwrite the
// user's settings. OK must first read the file and then merge: a control still at its opening
// value yields to the file, a changed one wins.
TEST_F(OptionApplyTest, OkWhileSettingIniIsUnreadReadsItFirstOrSaysItCannotBeReadYet) {
    HeldSettingsStore held;
    services().files = &held;
    const std::string userFile = "[PopupStyle]\r\nFontSize=20\r\n16FontColor=00FF00\r\n; the user's own note\r\n";
    folder.write("setting.ini", userFile);
    // The held store makes this load fail to read the file, which leaves the unread mark set.
    fcLoadSetting();
    ASSERT_TRUE(settingsFileUnread());
    // The size and the font colour as the dialog was opened with them; everything else changed.
    OptionControls controls = completeControls(folder.path());
    controls.fontSize = 12;
    controls.colours[0] = "000000";

    try {
        acceptOptions(controls);
        ADD_FAILURE() << "saved over a file never read";
    } catch (const AppError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 tests for a prefix: the message must begin with the
        // full path.
        EXPECT_EQ(message.rfind(folder.file("setting.ini") + " をまだ読み込めない", 0), 0u) << message;
        EXPECT_EQ(message.find("書き込めません"), std::string::npos) << message;
    }
    // The refused OK leaves the file byte for byte as it was, and still marked unread.
    EXPECT_EQ(folder.read("setting.ini"), userFile);
    EXPECT_TRUE(settingsFileUnread());

    // The same controls are accepted once the file can be read. Font size 12 equals its opening
    // value, so the file's 20 stays; transparency 64 was changed, so it is saved.
    held.held = false;
    EXPECT_EQ(acceptOptions(controls), std::nullopt);
    EXPECT_FALSE(settingsFileUnread());
    EXPECT_EQ(CM::intFontSize, 20) << "unchanged in the dialog: the file's value";
    EXPECT_EQ(CM::str16FontColor, "00FF00");
    EXPECT_EQ(CM::intTransparency, 64) << "changed in the dialog";
    EXPECT_EQ(fcstrL(0, 0), "グループ零");
    const std::string saved = folder.read("setting.ini");
    EXPECT_NE(saved.find("FontSize=20\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PopupWindowTransparency=64\r\n"), std::string::npos) << saved;
    // The user's comment line survives, so saving keeps text that belongs to no setting.
    EXPECT_NE(saved.find("; the user's own note\r\n"), std::string::npos) << saved;
}
