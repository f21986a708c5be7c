// Where setting.ini lives, driven through the load and the save as the program runs them, on
// real folders: the executable's folder counts as unwritable when the test's Folders says so,
// and then nothing may be written there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "settings/settings.h"
#include "settings/settings_place.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace {

// Real folders, with the executable's one refused and the per-user one perhaps impossible to make.
class TestFolders final : public Folders {
public:
    std::string unwritable;
    bool canMake = true;
    std::vector<std::string> made;
    bool canCreateFileIn(const std::string& folder) override { return folder != unwritable; }
    bool makeFolder(const std::string& folder) override {
        if (!canMake) return false;
        made.push_back(folder);
        fs::create_directories(folder);
        return true;
    }
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

class SettingsPlaceTest : public CoreTest {
protected:
    SettingsPlaceTest() {
        services().executableFolder = exe.path();
        services().perUserFolder = perUser();
        services().folders = &folders;
    }
    std::string perUser() const { return home.path() + "zapito/"; }

    TempFolder exe;
    TempFolder home;
    TestFolders folders;
};

TEST_F(SettingsPlaceTest, BesideTheExeWhileItCanBeWrittenElseInTheUsersFolderStartedFromTheExesCopy) {
    const std::string exeFile = "; mine\r\n[PopupStyle]\r\nFontSize=20\r\n";
    const std::string userFile = "[PopupStyle]\r\nFontSize=30\r\n";
    struct Case {
        const char* name;
        bool exeWritable;
        std::optional<std::string> besideExe;
        std::optional<std::string> inUserFolder;
        SettingsHome home;
        int fontSize;             // as loaded
        const char* keptComment;  // a line of the user's the saved file still holds, or nothing
    };
    const Case cases[] = {
        {"writable", true, exeFile, userFile, SettingsHome::besideExe, 20, "; mine"},
        {"writable, first run", true, std::nullopt, std::nullopt, SettingsHome::besideExe, 12, nullptr},
        {"unwritable, no copy beside the exe", false, std::nullopt, std::nullopt, SettingsHome::perUser, 12,
         nullptr},
        {"unwritable, a copy beside the exe", false, exeFile, std::nullopt, SettingsHome::perUser, 20, "; mine"},
        {"unwritable, the per-user file already there", false, exeFile, userFile, SettingsHome::perUser, 30,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(perUser());
        fs::remove(exe.file("setting.ini"));
        if (c.besideExe) exe.write("setting.ini", *c.besideExe);
        if (c.inUserFolder) {
            fs::create_directories(perUser());
            writeBytes(perUser() + "setting.ini", *c.inUserFolder);
        }
        folders.unwritable = c.exeWritable ? "" : exe.path();
        CM::restoreInitialValues();
        forgetSettingsLoad();

        fcLoadSetting();
        const std::string chosen = c.home == SettingsHome::besideExe ? exe.file("setting.ini") : perUser() + "setting.ini";
        EXPECT_EQ(settingsFilePath(), chosen);
        EXPECT_EQ(CM::intFontSize, c.fontSize);
        EXPECT_FALSE(settingsFileUnread());

        CM::intPosType = 2;
        fcSaveSetting();
        const std::string saved = readBytes(chosen);
        EXPECT_NE(saved.find("PosType=2\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("WindowHeight=0\r\n"), std::string::npos) << "not every key written";
        if (c.keptComment) {
            EXPECT_EQ(saved.rfind(c.keptComment, 0), 0u) << saved;
        }
        if (c.home == SettingsHome::perUser) {
            // The exe's folder is as it was: its copy untouched, nothing new beside it.
            EXPECT_EQ(entries(exe.path()), c.besideExe ? std::vector<std::string>{"setting.ini"}
                                                       : std::vector<std::string>{});
            if (c.besideExe) {
                EXPECT_EQ(exe.read("setting.ini"), *c.besideExe);
            }
        }
    }
}

TEST_F(SettingsPlaceTest, WhereTheUsersFolderCannotTakeThemTheSettingsStayBesideTheExe) {
    folders.unwritable = exe.path();
    exe.write("setting.ini", "[PopupStyle]\r\nFontSize=20\r\n");

    // The exe folder's file cannot be read for now: it stays the settings file, unread, so that
    // no copy of the defaults ever takes its place.
    {
        HeldSettingsStore held;
        services().files = &held;
        fcLoadSetting();
        EXPECT_EQ(settingsFilePath(), exe.file("setting.ini"));
        EXPECT_TRUE(settingsFileUnread());
        EXPECT_TRUE(entries(perUser()).empty());
        services().files = &files;
    }

    // No per-user folder can be made.
    forgetSettingsLoad();
    folders.canMake = false;
    fcLoadSetting();
    EXPECT_EQ(settingsFilePath(), exe.file("setting.ini"));
    EXPECT_EQ(CM::intFontSize, 20);
    EXPECT_NE(debugLogRing()[static_cast<std::size_t>(debugLogIndex())].find(perUser() + "setting.ini"),
              std::string::npos);

    // The system gives no per-user folder.
    forgetSettingsLoad();
    folders.canMake = true;
    services().perUserFolder.clear();
    fcLoadSetting();
    EXPECT_EQ(settingsFilePath(), exe.file("setting.ini"));
    EXPECT_TRUE(folders.made.empty());
}
