// A setting.ini that a backup or sync tool holds at start-up: the program runs on the defaults,
// never writes them over the user's file, and takes the file up as soon as it reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings_retry.h"
#include "core/app_error.h"
#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_file.h"
#include "layers/layer_names.h"
#include "settings/settings.h"
#include "support/fake_platform.h"

namespace {

// Log entries that mention the text, in order.
std::vector<std::string> logEntriesWith(const std::string& text) {
    // The scan runs from slot 0 up to and including debugLogIndex(), so the entries come out in
    // order only while the ring has not wrapped round.
    std::vector<std::string> found;
    for (int i = 0; i <= debugLogIndex(); ++i)
        if (debugLogRing()[i].find(text) != std::string::npos) found.push_back(debugLogRing()[i]);
    return found;
}

}  // namespace

// Works on a real temporary folder through a store that starts out held. The tests read and write
// the folder directly, past the store, so they can compare the file byte for byte while the
// program cannot read it.
class SettingsRetryTest : public CoreTest {
protected:
    TempFolder folder;
    HeldSettingsStore held;
    std::string userFile;

    SettingsRetryTest() {
        services().executableFolder = folder.path();
        // The services keep a pointer to a member of this fixture, so it has to be set before the
        // first load.
        services().files = &held;
        folder.write("names.jwf", "LAYNAM_2=from the user's file\n");
        // The values differ from the defaults on purpose: font size 20 against 12 and layer-name
        // file 3 show which source a setting came from. The note at the end shows whether a save
        // keeps lines that are not settings.
        userFile = "[JwInfo]\r\njwfLayerNameNum=3\r\njwfLayerName3=" + folder.file("names.jwf") +
                   "\r\n[PopupStyle]\r\nFontSize=20\r\n; the user's own note\r\n";
        folder.write("setting.ini", userFile);
    }

    // Passes only if the save throws an AppError with this exact message and leaves every byte of
    // the file as it was.
    void expectRefusedSave() {
        try {
            fcSaveSetting();
            // ADD_FAILURE does not leave the function, so the file is still compared below even
            // when the save went through.
            ADD_FAILURE() << "a save wrote over a file never read";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), folder.file("setting.ini") + " に書き込めません");
        }
        EXPECT_EQ(folder.read("setting.ini"), userFile);
    }
};

TEST_F(SettingsRetryTest, AHeldFileIsNeverOverwrittenAndLoadsOnceItReads) {
    fcLoadSetting();
    fcReadLayName();
    EXPECT_TRUE(settingsFileUnread());
    // 12 is the default; the file's 20 could not be read.
    EXPECT_EQ(CM::intFontSize, 12);
    EXPECT_EQ(logEntriesWith("setting.iniを読み込めないため").size(), 1u);

    expectRefusedSave();
    EXPECT_EQ(logEntriesWith("setting.iniをまだ読み込めていないため、上書きしません: " + folder.file("setting.ini")).size(),
              1u);

    // Still held: each try fails quietly (the ring keeps room for what matters).
    const int logged = debugLogIndex();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(retryUnreadSettings(), SettingsRetry::again);
    EXPECT_EQ(debugLogIndex(), logged);

    held.held = false;
    EXPECT_EQ(retryUnreadSettings(), SettingsRetry::reloaded);
    EXPECT_FALSE(settingsFileUnread());
    EXPECT_EQ(CM::intFontSize, 20);
    EXPECT_EQ(CM::intLayNameNun, 3);
    EXPECT_EQ(CM::strLayFile, folder.file("names.jwf"));
    // Nothing here calls fcReadLayName() after the file is released, so the retry itself must have
    // read the layer names again.
    EXPECT_EQ(fcstrL(2, 0), "from the user's file");
    EXPECT_EQ(retryUnreadSettings(), SettingsRetry::done);

    // With the file read, the same save that was refused above goes through and keeps the user's
    // note.
    fcSaveSetting();
    const std::string saved = folder.read("setting.ini");
    EXPECT_NE(saved.find("FontSize=20\r\n"), std::string::npos);
    EXPECT_NE(saved.find("; the user's own note\r\n"), std::string::npos);
}

TEST_F(SettingsRetryTest, ChangesMadeWhileHeldAreKeptAndEveryOtherSettingTakesTheFilesValue) {
    // The user's file holds jwfLayerNameNum=3, jwfLayerName3=names.jwf and FontSize=20.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture the fixture and reach its folder
        // through services() instead.
        void (*change)();
        SettingsRetry result;
        int layerFileNumber;
        int fontSize;
        const char* fontColour;
        const char* activeLayerFile;  // "names.jwf" stands for the file in the test folder
        const char* savedLine;        // a line the first save after the read must write
    };
    // A change counts by its value, not by the act: 12 to 30 is kept over the file's 20, but 12
    // set to 12 again looks untouched, so 20 is taken.
    const Case cases[] = {
        {"picks layer-name file 2 from the tray menu", [] { CM::intLayNameNun = 2; }, SettingsRetry::reloaded, 2, 20,
         "000000", "VOID", "jwfLayerNameNum=2\r\n"},
        {"changes the font size", [] { CM::intFontSize = 30; }, SettingsRetry::reloaded, 3, 30, "000000", "names.jwf",
         "FontSize=30\r\n"},
        {"changes the font colour",
         [] {
             // The text and the parsed colour are two separate values; both are set here, and both
             // are compared after the read.
             CM::str16FontColor = "FF0000";
             CM::colFontColor = fcHexToColor(CM::str16FontColor);
         },
         SettingsRetry::reloaded, 3, 20, "FF0000", "names.jwf", "16FontColor=FF0000\r\n"},
        {"changes the font size and puts it back", [] { CM::intFontSize = 12; }, SettingsRetry::reloaded, 3, 20,
         "000000", "names.jwf", "FontSize=20\r\n"},
        {"chooses the very layer-name file the setting file names",
         [] {
             // Number and path now equal what the file holds, and the font size 14 is kept, so the
             // expected result is loaded rather than reloaded.
             CM::intLayNameNun = 3;
             CM::strLayFile3 = services().executableFolder + "names.jwf";
             CM::intFontSize = 14;
         },
         SettingsRetry::loaded, 3, 14, "000000", nullptr, "FontSize=14\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share the settings and the folder. The last round's save changed the file and
        // its read ended the retries, so the file, the hold and the load state are all put back
        // before loading again.
        folder.write("setting.ini", userFile);
        held.held = true;
        forgetSettingsLoad();
        fcLoadSetting();
        fcReadLayName();
        // The change has to come after the load, which sets the values it is measured against, and
        // before the first retry.
        c.change();

        EXPECT_EQ(retryUnreadSettings(), SettingsRetry::again);
        // The failed retry and the refused save must both leave the change in memory; the checks
        // after the release would show it lost.
        expectRefusedSave();

        held.held = false;
        EXPECT_EQ(retryUnreadSettings(), c.result);
        EXPECT_FALSE(settingsFileUnread());
        EXPECT_EQ(CM::intLayNameNun, c.layerFileNumber);
        EXPECT_EQ(CM::intFontSize, c.fontSize);
        EXPECT_EQ(CM::str16FontColor, c.fontColour);
        EXPECT_EQ(CM::colFontColor, fcHexToColor(c.fontColour));
        // Holds in every case, also where file 2 was picked: the path of file 3 still comes from
        // the user's file.
        EXPECT_EQ(CM::strLayFile3, folder.file("names.jwf"));
        if (c.activeLayerFile) {
            const std::string active = c.activeLayerFile;
            EXPECT_EQ(CM::strLayFile, active == "names.jwf" ? folder.file("names.jwf") : active);
            // With file 2 active, the names in file 3 must not have been taken in.
            if (active == "names.jwf") EXPECT_EQ(fcstrL(2, 0), "from the user's file");
            else EXPECT_NE(fcstrL(2, 0), "from the user's file");
        }
        EXPECT_EQ(retryUnreadSettings(), SettingsRetry::done);

        fcSaveSetting();
        const std::string saved = folder.read("setting.ini");
        EXPECT_NE(saved.find(c.savedLine), std::string::npos) << saved;
        EXPECT_NE(saved.find("jwfLayerName3=" + folder.file("names.jwf") + "\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("; the user's own note\r\n"), std::string::npos) << saved;
    }
}

TEST_F(SettingsRetryTest, NothingIsTriedForAMissingOrReadableFileAndAVanishedOneIsRecreated) {
    held.held = false;
    fcLoadSetting();
    EXPECT_EQ(retryUnreadSettings(), SettingsRetry::done);

    // A missing file is not an unread one: the load leaves nothing to retry.
    std::filesystem::remove(folder.file("setting.ini"));
    fcLoadSetting();
    EXPECT_FALSE(settingsFileUnread());
    EXPECT_EQ(retryUnreadSettings(), SettingsRetry::done);

    // Unread at start, then gone: nothing of the user's is left to lose, so a save may create it.
    folder.write("setting.ini", userFile);
    held.held = true;
    fcLoadSetting();
    std::filesystem::remove(folder.file("setting.ini"));
    // The store is still held at this point; the save succeeds because the file is gone, and it
    // writes the default 12, not the lost 20.
    fcSaveSetting();
    EXPECT_FALSE(settingsFileUnread());
    EXPECT_NE(folder.read("setting.ini").find("FontSize=12\r\n"), std::string::npos);
}

// When the lookup itself fails, the file may well exist, so it is treated as unread: retries go on
// and saves are refused.
TEST_F(SettingsRetryTest, AFileTheSystemCannotLookAtIsNotTakenForAMissingOne) {
    held.lookupFails = true;
    fcLoadSetting();
    EXPECT_TRUE(settingsFileUnread());
    EXPECT_EQ(retryUnreadSettings(), SettingsRetry::again);
    EXPECT_TRUE(settingsFileUnread());
    expectRefusedSave();

    held.lookupFails = false;
    held.held = false;
    EXPECT_EQ(retryUnreadSettings(), SettingsRetry::reloaded);
    EXPECT_EQ(CM::intFontSize, 20);

    // Read once, then out of sight: a save must not start a new file over the user's.
    held.lookupFails = true;
    held.held = true;
    // Changed after a good read, so this value exists only in memory until a save succeeds.
    CM::intFontSize = 22;
    EXPECT_THROW(fcSaveSetting(), AppError);
    EXPECT_EQ(folder.read("setting.ini"), userFile);

    held.lookupFails = false;
    held.held = false;
    // The failed save did not drop the change: repeating it writes 22 into the existing file, note
    // included.
    fcSaveSetting();
    const std::string saved = folder.read("setting.ini");
    EXPECT_NE(saved.find("FontSize=22\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("; the user's own note\r\n"), std::string::npos) << saved;
}
