/*
 * Checks how settings travel between setting.ini and the global CM fields, and how colour text
 * converts to numbers and back. A settings test usually writes an ini file into its own temporary
 * folder, calls fcLoadSetting to fill the fields, changes some, calls fcSaveSetting and compares
 * the bytes on disk. The fields are shared globals, so a test loads before it relies on them.
 * Out-of-range numbers survive a load and are corrected only by a save, and a save that fails must
 * leave the old file as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app_error.h"
#include "core/shared_state.h"
#include "settings/settings.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace {

// What a save writes from the values every setting has after loading no file, in table order.
const std::string kDefaultFile =
    "[JwInfo]\r\n"
    "jwfLayerNameNum=1\r\n"
    "jwfLayerName1=VOID\r\n"
    "jwfLayerName2=VOID\r\n"
    "jwfLayerName3=VOID\r\n"
    "jwfLayerName4=VOID\r\n"
    "jwfLayerName5=VOID\r\n"
    "[PopupStyle]\r\n"
    "FontName=ＭＳ ゴシック\r\n"
    "FontSize=12\r\n"
    "16FontColor=000000\r\n"
    "16BorderColor=000000\r\n"
    "16BuckGroundColor=FFFFE1\r\n"
    "[PopupAciton]\r\n"
    "PopupHiderTime=1000\r\n"
    "PopupDelayTime=0\r\n"
    "PopFadeOut=1\r\n"
    "PopupFadeOutAnimationTime=1000\r\n"
    "PopupWindowTransparency=100\r\n"
    "[PopupPosition]\r\n"
    "PopShow1Hpos=10\r\n"
    "PopShow2Hpos=10\r\n"
    "PopShow3Hpos=10\r\n"
    "PopShow4Hpos=10\r\n"
    "PopShow1Vpos=10\r\n"
    "PopShow2Vpos=10\r\n"
    "PopShow3Vpos=10\r\n"
    "PopShow4Vpos=10\r\n"
    "PopVoluntaryXPos=500\r\n"
    "PopVoluntaryYPos=500\r\n"
    "PosType=0\r\n"
    "[Others]\r\n"
    "JwEXEFileNameChange=0\r\n"
    "JwEXEFileName=Jw_win.exe\r\n"
    "[JwDrawing]\r\n"
    "FollowOpenDrawing=0\r\n"
    "[LayerMap]\r\n"
    "ShowGroupScale=0\r\n"
    "WindowLeft=0\r\n"
    "WindowTop=0\r\n"
    "WindowWidth=0\r\n"
    "WindowHeight=0\r\n";

// The order of a directory listing is unspecified, so callers compare only with a one-name list.
// That comparison also catches a temporary file left beside setting.ini by a save.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

class SettingsTest : public CoreTest {
protected:
    TempFolder folder;
    // The folder member is built before this body runs, so its path exists by the time loading and
    // saving are pointed at it.
    SettingsTest() { services().executableFolder = folder.path(); }
    std::string file() const { return folder.read("setting.ini"); }
};

TEST_F(SettingsTest, NoFileGivesEveryDefaultAndTheFirstSaveWritesEveryKeyInOrder) {
    fcLoadSetting();
    EXPECT_EQ(CM::intLayNameNun, 1);
    for (const std::string* path : {&CM::strLayFile1, &CM::strLayFile2, &CM::strLayFile3, &CM::strLayFile4,
                                    &CM::strLayFile5})
        EXPECT_EQ(*path, "VOID");
    EXPECT_EQ(CM::strFontName, "ＭＳ ゴシック");
    EXPECT_EQ(CM::intFontSize, 12);
    EXPECT_EQ(CM::str16FontColor, "000000");
    EXPECT_EQ(CM::str16BorderColor, "000000");
    EXPECT_EQ(CM::str16BuckGroundColor, "FFFFE1");
    EXPECT_EQ(CM::colFontColor, 0u);
    EXPECT_EQ(CM::colBorderColor, 0u);
    // The text is red, green, blue, but the number keeps red in its lowest byte: FFFFE1 becomes E1
    // (blue), FF, FF.
    EXPECT_EQ(CM::colBuckGroundColor, 0xE1FFFFu);
    EXPECT_EQ(CM::intPopupHiderTime, 1000);
    EXPECT_EQ(CM::intPopupDelayTime, 0);
    EXPECT_TRUE(CM::blPopFadeOut);
    EXPECT_EQ(CM::intFadeOutTime, 1000);
    EXPECT_EQ(CM::intTransparency, 100);
    for (int* pos : {&CM::intPopShow1Hpos, &CM::intPopShow2Hpos, &CM::intPopShow3Hpos, &CM::intPopShow4Hpos,
                     &CM::intPopShow1Vpos, &CM::intPopShow2Vpos, &CM::intPopShow3Vpos, &CM::intPopShow4Vpos})
        EXPECT_EQ(*pos, 10);
    EXPECT_EQ(CM::intPopVoluntaryXPos, 500);
    EXPECT_EQ(CM::intPopVoluntaryYPos, 500);
    EXPECT_EQ(CM::intPosType, 0);
    EXPECT_FALSE(CM::blJwEXEFileNameChange);
    EXPECT_EQ(CM::strJwEXEFileName, "Jw_win.exe");
    EXPECT_FALSE(CM::blFollowDrawing);

    // With no file to follow, the save creates one with CRLF line ends and every section, even
    // though each value is still its default.
    fcSaveSetting();
    EXPECT_EQ(file(), kDefaultFile);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"setting.ini"});
}

TEST_F(SettingsTest, ValuesAreReadInTheirFormsAndUsedUnlimited) {
    // One file mixes the accepted forms: section names in any case, spaces around the equals sign,
    // 0x and $ hexadecimal, a minus before the $, and LF line ends. Text that is no number, such
    // as FontSize=big, falls back to the default of 12.
    folder.write("setting.ini",
                 "[popupaciton]\n"
                 "PopFadeOut = yes\n"
                 "PopupWindowTransparency=150\n"
                 "PopupHiderTime=0x10\n"
                 "PopupFadeOutAnimationTime=-$A\n"
                 "[PopupStyle]\n"
                 "FontSize=big\n"
                 "16FontColor=00ff00\n"
                 "16BorderColor=#FFFFE1\n"
                 "[POPUPPOSITION]\n"
                 "PosType=7\n"
                 "PopShow1Hpos=-3\n"
                 "[Others]\n"
                 "JwEXEFileNameChange=yes\n"
                 "JwEXEFileName=" + std::string(3000, 'j') + "\n"
                 "[JwInfo]\n"
                 "jwfLayerNameNum=2\n"
                 "jwfLayerName1=  C:\\jww\\Jw_win.jwf  \n"
                 "jwfLayerName2=\"C:\\My Drawings\\Jw_win.jwf\"\n");
    fcLoadSetting();
    // "yes" is not understood as a flag, so the default stands: true here, but false for
    // JwEXEFileNameChange below, which holds the same word.
    EXPECT_TRUE(CM::blPopFadeOut);
    // Loading does not limit the value, although a save would bring 150 down to 100.
    EXPECT_EQ(CM::intTransparency, 150);
    EXPECT_EQ(CM::intPopupHiderTime, 16);
    EXPECT_EQ(CM::intFadeOutTime, -10);
    EXPECT_EQ(CM::intFontSize, 12);
    EXPECT_EQ(CM::colFontColor, 0x00FF00u);
    // The # makes the text unreadable as hexadecimal, giving colour 0, yet the text itself is held
    // unchanged and saved again.
    EXPECT_EQ(CM::colBorderColor, 0u);
    EXPECT_EQ(CM::intPosType, 7);
    EXPECT_EQ(CM::intPopShow1Hpos, -3);
    EXPECT_FALSE(CM::blJwEXEFileNameChange);
    // A value is cut at 2047 characters, here from 3000.
    EXPECT_EQ(CM::strJwEXEFileName, std::string(2047, 'j'));
    EXPECT_EQ(CM::intLayNameNun, 2);
    EXPECT_EQ(CM::strLayFile1, "C:\\jww\\Jw_win.jwf");
    EXPECT_EQ(CM::strLayFile2, "C:\\My Drawings\\Jw_win.jwf");  // a pasted "Copy as path"

    // Loading again after the save shows what reached the file: the transparency was corrected on
    // the way, while PosType has no limit and stays 7.
    fcSaveSetting();
    fcLoadSetting();
    EXPECT_EQ(CM::intTransparency, 100);
    EXPECT_EQ(CM::intPosType, 7);
    EXPECT_EQ(CM::str16FontColor, "00ff00");  // the held text, not a recomputed one
    EXPECT_EQ(CM::str16BorderColor, "#FFFFE1");
    // The quotes are gone from the saved path, and the line still ends in LF alone because the
    // file came with LF.
    EXPECT_NE(file().find("\njwfLayerName2=C:\\My Drawings\\Jw_win.jwf\n"), std::string::npos);
}

TEST_F(SettingsTest, SaveKeepsForeignLinesCommentsAndLineEnds) {
    const std::string before =
        "; written by hand\n"
        "[Others]\n"
        "JwEXEFileName = Jw_old.exe\n"
        "Unknown=keep me\n"
        "\n"
        "[MySection]\n"
        "a=1\n"
        "[PopupStyle]\n"
        "fontsize=20\n";
    folder.write("setting.ini", before);
    fcLoadSetting();
    EXPECT_EQ(CM::intFontSize, 20);
    EXPECT_EQ(CM::strJwEXEFileName, "Jw_old.exe");
    // Only this value differs from the file, so only its line is rewritten, losing the spaces
    // around the equals sign. The line fontsize=20 keeps its lower-case key because its value is
    // unchanged.
    CM::strJwEXEFileName = "Jw_new.exe";
    fcSaveSetting();

    const std::string after = file();
    // A key missing from an existing section goes after that section's last filled line, before
    // the blank line that separates it from the next section.
    EXPECT_EQ(after.substr(0, after.find("[MySection]")),
              "; written by hand\n"
              "[Others]\n"
              "JwEXEFileName=Jw_new.exe\n"
              "Unknown=keep me\n"
              "JwEXEFileNameChange=0\n"
              "\n");
    // The key is matched without regard to case, so fontsize counts as FontSize and no second font
    // size line is added before FontName.
    EXPECT_NE(after.find("[MySection]\na=1\n[PopupStyle]\nfontsize=20\nFontName="), std::string::npos);
    EXPECT_LT(after.find("[PopupStyle]"), after.find("[JwInfo]"));  // new sections go after the existing ones
    EXPECT_LT(after.find("[JwInfo]"), after.find("[PopupAciton]"));
    // Added lines must use the file's own LF too, never a mixture.
    EXPECT_EQ(after.find('\r'), std::string::npos);

    // Saving again changes nothing.
    fcLoadSetting();
    // The first save added all missing keys, so this one finds every value already present and
    // must reproduce the same bytes.
    fcSaveSetting();
    EXPECT_EQ(file(), after);
}

TEST_F(SettingsTest, FollowingTheDrawingLivesInASectionOfItsOwnAfterTheOlderOnes) {
    // A file as earlier versions wrote it: its bytes stay, the new section comes after them.
    std::string older = kDefaultFile.substr(0, kDefaultFile.find("[JwDrawing]"));
    // A font size other than the default proves that the old values are read from the file and not
    // merely filled in.
    older.replace(older.find("FontSize=12"), 11, "FontSize=20");
    folder.write("setting.ini", older);
    fcLoadSetting();
    EXPECT_FALSE(CM::blFollowDrawing);
    CM::blFollowDrawing = true;
    fcSaveSetting();
    // The older text ends before both [JwDrawing] and [LayerMap], so the save appends both, in
    // table order.
    EXPECT_EQ(file(), older + "[JwDrawing]\r\nFollowOpenDrawing=1\r\n" + kDefaultFile.substr(kDefaultFile.find("[LayerMap]")));

    // Clearing the field first means that only the file can turn it back on.
    CM::blFollowDrawing = false;
    fcLoadSetting();
    EXPECT_TRUE(CM::blFollowDrawing);
    EXPECT_EQ(CM::intFontSize, 20);
}

TEST_F(SettingsTest, TheLayerMapSectionComesLastAndLeavesTheOlderKeysAlone) {
    std::string older = kDefaultFile.substr(0, kDefaultFile.find("[LayerMap]"));
    // A non-default PosType shows at the end of the test that the older keys were neither reset
    // nor moved.
    older.replace(older.find("PosType=0"), 9, "PosType=2");
    folder.write("setting.ini", older);
    fcLoadSetting();
    EXPECT_FALSE(CM::blShowGroupScale) << "off by default";
    EXPECT_EQ(CM::intMapWidth, 0) << "not placed yet";
    CM::blShowGroupScale = true;
    // Negative positions must pass through the file with their sign.
    CM::intMapLeft = -1200;
    CM::intMapTop = 40;
    CM::intMapWidth = 520;
    CM::intMapHeight = 410;
    fcSaveSetting();
    EXPECT_EQ(file(), older + "[LayerMap]\r\nShowGroupScale=1\r\nWindowLeft=-1200\r\nWindowTop=40\r\n"
                              "WindowWidth=520\r\nWindowHeight=410\r\n");

    // Puts the fields back to their starting values, so the checks below can pass only on what the
    // load read from the file.
    CM::restoreInitialValues();
    fcLoadSetting();
    EXPECT_TRUE(CM::blShowGroupScale);
    EXPECT_EQ(CM::intMapLeft, -1200);
    EXPECT_EQ(CM::intMapTop, 40);
    EXPECT_EQ(CM::intMapWidth, 520);
    EXPECT_EQ(CM::intMapHeight, 410);
    EXPECT_EQ(CM::intPosType, 2);
}

// A value outside its range is replaced by a fixed fallback, not moved to the nearest limit: a
// hide time of 10001 becomes 3000, not 10000. The fallback may differ from the default used when
// the file is missing, as with the delay, where 3000 becomes 50 although the default is 0.
TEST_F(SettingsTest, SaveBringsFiveValuesIntoRange) {
    struct Case {
        const char* key;
        // Some fields are read through load() and others are plain ints, so each case brings its
        // own pair of functions and the loop treats them alike.
        std::function<void(int)> set;
        std::function<int()> get;
        int value, saved;
    };
    const std::vector<Case> cases = {
        {"jwfLayerNameNum", [](int v) { CM::intLayNameNun = v; }, [] { return CM::intLayNameNun; }, 0, 1},
        {"jwfLayerNameNum", [](int v) { CM::intLayNameNun = v; }, [] { return CM::intLayNameNun; }, 6, 1},
        {"jwfLayerNameNum", [](int v) { CM::intLayNameNun = v; }, [] { return CM::intLayNameNun; }, 5, 5},
        {"PopupHiderTime", [](int v) { CM::intPopupHiderTime = v; }, [] { return CM::intPopupHiderTime.load(); },
         -1, 3000},
        {"PopupHiderTime", [](int v) { CM::intPopupHiderTime = v; }, [] { return CM::intPopupHiderTime.load(); },
         10001, 3000},
        {"PopupHiderTime", [](int v) { CM::intPopupHiderTime = v; }, [] { return CM::intPopupHiderTime.load(); },
         10000, 10000},
        {"PopupDelayTime", [](int v) { CM::intPopupDelayTime = v; }, [] { return CM::intPopupDelayTime; }, 3000, 50},
        {"PopupDelayTime", [](int v) { CM::intPopupDelayTime = v; }, [] { return CM::intPopupDelayTime; }, 0, 0},
        {"FontSize", [](int v) { CM::intFontSize = v; }, [] { return CM::intFontSize; }, 0, 12},
        {"FontSize", [](int v) { CM::intFontSize = v; }, [] { return CM::intFontSize; }, 101, 12},
        {"FontSize", [](int v) { CM::intFontSize = v; }, [] { return CM::intFontSize; }, 100, 100},
        {"PopupWindowTransparency", [](int v) { CM::intTransparency = v; }, [] { return CM::intTransparency.load(); },
         150, 100},
        {"PopupWindowTransparency", [](int v) { CM::intTransparency = v; }, [] { return CM::intTransparency.load(); },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        // From the second case on, this reads the file saved by the case before, so the other
        // limited values start in range and only the one set next can need correcting.
        fcLoadSetting();
        c.set(c.value);
        CM::intPosType = -5;  // no limit
        fcSaveSetting();
        // The save corrects the field in memory as well as the file, so the running program and
        // the file agree.
        EXPECT_EQ(c.get(), c.saved);
        EXPECT_EQ(CM::intPosType, -5);
        // The line end is part of the search, otherwise PopupHiderTime=1000 would also match
        // 10000.
        const std::string line = std::string(c.key) + "=" + std::to_string(c.saved) + "\r\n";
        EXPECT_NE(file().find(line), std::string::npos);
        EXPECT_NE(file().find("PosType=-5\r\n"), std::string::npos);
    }
}

#ifndef _WIN32  // a Windows folder cannot be made read-only this way
TEST_F(SettingsTest, SaveInAFolderWhereOnlySettingIniIsWritableRewritesItInPlace) {
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    folder.write("setting.ini", "; mine\r\n[PopupStyle]\r\nFontSize=20\r\n");
    fcLoadSetting();
    CM::intFontSize = 30;
    // On POSIX systems the folder's write permission governs creating and renaming files in it, so
    // a new file cannot be swapped in. The ini file keeps its own permission and can still be
    // overwritten.
    fs::permissions(folder.path(), writable, fs::perm_options::remove);
    fcSaveSetting();
    // Write permission returns before the checks, since entries can be removed only from a
    // writable folder.
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
    // Searching backwards from position 0 tests for a prefix. The keys that the save adds after it
    // are not compared here.
    EXPECT_EQ(file().rfind("; mine\r\n[PopupStyle]\r\nFontSize=30\r\n", 0), 0u) << file();
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"setting.ini"});
}
#endif

TEST_F(SettingsTest, AFailedSaveLeavesTheOldFileAndRaisesTheMessage) {
    const std::string old = "; mine\r\n[PopupStyle]\r\nFontSize=20\r\n";
    const std::string message = folder.file("setting.ini") + " に書き込めません";
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    struct Case {
        const char* what;
        std::function<void()> prepare, undo;
    };
    // Each case takes permissions away and gives them back, so the next one can write its starting
    // file. POSIX systems do not apply these bits to root, so the cases count on an ordinary user.
    const std::vector<Case> cases = {
        {"read-only file",
         [&] { fs::permissions(folder.file("setting.ini"), writable, fs::perm_options::remove); },
         [&] { fs::permissions(folder.file("setting.ini"), fs::perms::owner_write, fs::perm_options::add); }},
#ifndef _WIN32  // a Windows folder cannot be made read-only this way
        // With the file writable, a read-only folder is saved in place (SaveInAFolderWhereOnly...).
        {"read-only folder and file",
         [&] {
             // Changing the file's permissions afterwards still works, because that needs
             // ownership of the file and not write access to its folder.
             fs::permissions(folder.path(), writable, fs::perm_options::remove);
             fs::permissions(folder.file("setting.ini"), writable, fs::perm_options::remove);
         },
         [&] {
             fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
             fs::permissions(folder.file("setting.ini"), fs::perms::owner_write, fs::perm_options::add);
         }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("setting.ini", old);
        fcLoadSetting();
        CM::intFontSize = 30;
        // Permissions are removed only after the file is written and loaded, so the save is the
        // step that fails.
        c.prepare();
        try {
            fcSaveSetting();
            // Records the failure without leaving the test, so undo still runs.
            ADD_FAILURE() << "no error raised";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        c.undo();
        EXPECT_EQ(file(), old);
        EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"setting.ini"});
    }

    // A file that exists but cannot be read is not replaced by one without its other lines.
    struct UnreadableStore final : FileStore {
        // Everything except reading goes to the real store, so the file is still seen to exist and
        // could be written. The error must therefore come from the failed read.
        StdFileStore real;
        FileKind fileKind(const std::string& path) override { return real.fileKind(path); }
        std::optional<std::string> readUpTo(const std::string&, std::size_t) override { return std::nullopt; }
        std::optional<std::string> readStart(const std::string&, std::size_t) override { return std::nullopt; }
        bool writeFile(const std::string& path, const std::string& bytes) override { return real.writeFile(path, bytes); }
        bool replaceFile(const std::string& path, const std::string& bytes) override {
            return real.replaceFile(path, bytes);
        }
    } unreadable;
    // The services hold a pointer to a local object, so the normal store has to be put back before
    // this test ends.
    services().files = &unreadable;
    try {
        fcSaveSetting();
        ADD_FAILURE() << "no error raised for an unreadable file";
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    services().files = &files;
    EXPECT_EQ(file(), old);

    // A folder where the file should be: loading gives the defaults, saving fails.
    fs::remove(folder.file("setting.ini"));
    // A folder now occupies the file's name, so it can be neither read nor overwritten as a file.
    fs::create_directory(folder.file("setting.ini"));
    fcLoadSetting();
    // The cases above left 30 in this field, so 12 shows that a load without a usable file resets
    // it.
    EXPECT_EQ(CM::intFontSize, 12);
    EXPECT_THROW(fcSaveSetting(), AppError);
    EXPECT_TRUE(fs::is_directory(folder.file("setting.ini")));
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"setting.ini"});
}

TEST(ColourTextTest, HexToColourAndBack) {
    struct Case {
        const char* text;
        Colour colour;
    };
    // Reading stops at the first character that is no hex digit, and text without digits gives 0.
    // Only the low 24 bits count, with red and blue swapped: 12345678 keeps 345678 and gives
    // 785634. Numbers too large for a signed 32-bit value stop at its limit, so 80000000 becomes
    // 7FFFFFFF and gives FFFFFF, while -FFFFFFFFF stops at the lowest value, whose low 24 bits are
    // 0.
    const std::vector<Case> cases = {
        {"FFFFE1", 0xE1FFFF},   {"ff0000", 0x0000FF},   {"00ff00", 0x00FF00},  {"FF", 0xFF0000},
        {"08080", 0x808000},    {"#FFFFE1", 0},         {"", 0},               {"zz", 0},
        {" \t0x123456", 0x563412}, {"0X00FF00", 0x00FF00}, {"0xg", 0},         {"12345678", 0x785634},
        {"1FFFFFFF", 0xFFFFFF},  {"80000000", 0xFFFFFF}, {"-1", 0xFFFFFF},    {"-FFFFFFFFF", 0},
        {"+0000FF", 0xFF0000},  {"ABCDEFxyz", 0xEFCDAB},
    };
    for (const Case& c : cases) EXPECT_EQ(fcHexToColor(c.text), c.colour) << '"' << c.text << '"';

    EXPECT_EQ(fcColorToHex(0xE1FFFF), "FFFFE1");
    // The way back gives upper-case digits padded to six, so the text need not equal the original:
    // 08080 returns as 008080.
    EXPECT_EQ(fcColorToHex(fcHexToColor("ff0000")), "FF0000");
    EXPECT_EQ(fcColorToHex(fcHexToColor("08080")), "008080");
    EXPECT_EQ(fcColorToHex(0xAB000000), "000000");  // the top byte is ignored
    EXPECT_EQ(fcColorToHex(0x123456), "563412");
}
