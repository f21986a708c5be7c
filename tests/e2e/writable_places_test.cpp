// Where zapito writes: a folder it may only read keeps its settings in the user's own folder and
// still lets it exit; started from a folder of a long path with System32 current, everything it
// reads and writes is beside the exe.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "win32/shell/menu_ids.h"
#include "win32/system/cp932.h"
#include "zapito_session.h"

namespace {

// Every key a save writes.
const char* const kKeys[] = {
    "jwfLayerNameNum", "jwfLayerName1", "jwfLayerName2", "jwfLayerName3", "jwfLayerName4", "jwfLayerName5",
    "FontName", "FontSize", "16FontColor", "16BorderColor", "16BuckGroundColor", "PopupHiderTime",
    "PopupDelayTime", "PopFadeOut", "PopupFadeOutAnimationTime", "PopupWindowTransparency", "PopShow1Hpos",
    "PopShow2Hpos", "PopShow3Hpos", "PopShow4Hpos", "PopShow1Vpos", "PopShow2Vpos", "PopShow3Vpos",
    "PopShow4Vpos", "PopVoluntaryXPos", "PopVoluntaryYPos", "PosType", "JwEXEFileNameChange", "JwEXEFileName",
    "FollowOpenDrawing", "ShowGroupScale", "WindowLeft", "WindowTop", "WindowWidth", "WindowHeight",
};

void expectEveryKey(const std::string& ini) {
    for (const char* key : kKeys) EXPECT_NE(ini.find(std::string("\r\n") + key + "="), std::string::npos) << key;
}

// Paths given as they are or beyond MAX_PATH alike.
std::wstring extended(const std::wstring& path) { return L"\\\\?\\" + path; }

bool writeBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::optional<std::string> readBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(extended(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    bytes.resize(read);
    return bytes;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(extended(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring perUserFolder() {
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::wstring(appData) + L"\\zapito\\";
}

void removePerUserSettings() {
    DeleteFileW((perUserFolder() + L"setting.ini").c_str());
    RemoveDirectoryW(perUserFolder().c_str());
}

}  // namespace

class WritablePlacesTest : public ZapitoSession {
protected:
    // Waits for the logo as the start-up's end; a first-run dialog would have come before it.
    void launchFrom(const std::wstring& exeFolder, const std::wstring& currentFolder) {
        zapito = std::make_unique<Process>(exeFolder + L"zapito.exe", L"", currentFolder);
        const bool ready = waitUntil(
            [&] {
                HWND main = topLevelWindow(zapito->id(), L"TfmMain");
                return (main && IsWindowVisible(main)) || topLevelWindow(zapito->id(), L"#32770");
            },
            15000);
        ASSERT_TRUE(ready) << "zapito.exe did not start";
        ASSERT_EQ(topLevelWindow(zapito->id(), L"#32770"), nullptr) << "a first-run dialog (or an error) showed";
    }

    void exitWithin(DWORD ms) {
        PostMessageW(topLevelWindow(zapito->id(), L"TfmMain"), WM_COMMAND, MenuId::pmEnd, 0);
        ASSERT_TRUE(zapito->waitForExit(ms)) << "the exit command did not end the program within " << ms << " ms";
        EXPECT_EQ(zapito->exitCode(), 0u);
    }
};

struct PerUserSettingsCleared {
    PerUserSettingsCleared() { removePerUserSettings(); }
    ~PerUserSettingsCleared() { removePerUserSettings(); }
};

// Run by scripts/run-read-only.sh (e2e_read_only_folder), which gives a read-only folder.
TEST_F(WritablePlacesTest, FromAReadOnlyFolderTheSettingsGoToTheUsersFolderAndTheExitEnds) {
    const char* sourceText = std::getenv("ZAPITO_READ_ONLY_SOURCE");
    const char* viewText = std::getenv("ZAPITO_READ_ONLY_VIEW");
    if (!sourceText || !viewText) GTEST_SKIP() << "runs with a read-only folder (e2e_read_only_folder)";
    const std::wstring source = cp932ToWide(sourceText), view = cp932ToWide(viewText);
    const PerUserSettingsCleared cleared;

    ASSERT_NO_FATAL_FAILURE(writeZapitoFiles({.fontSize = 18, .transparency = 60, .hiderTimeMs = 5000}));
    const std::string ini = settingsText(folder.path(), settings);
    ASSERT_TRUE(CopyFileW(folder.zapitoExe().c_str(), (source + L"zapito.exe").c_str(), FALSE));
    ASSERT_TRUE(writeBytes(source + L"setting.ini", ini));
    ASSERT_FALSE(writeBytes(view + L"probe.txt", "x")) << "the folder zapito starts from can be written";
    ASSERT_EQ(readBytes(view + L"setting.ini"), ini);

    ASSERT_NO_FATAL_FAILURE(launchFrom(view, view));
    ASSERT_NO_FATAL_FAILURE(startStandIn());
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    // The settings beside the exe are in effect: the font size places and sizes the popup, and 60 %.
    const auto shown = hoverAndExpect(layerButton(5), layerName(0, 5));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->view.alpha, std::optional<BYTE>(152));

    ASSERT_NO_FATAL_FAILURE(exitWithin(6000));
    const std::optional<std::string> saved = readBytes(perUserFolder() + L"setting.ini");
    ASSERT_TRUE(saved) << "no setting.ini in the user's folder";
    expectEveryKey(*saved);
    EXPECT_NE(saved->find("\r\nFontSize=18\r\n"), std::string::npos);
    EXPECT_NE(saved->find("\r\nPopupWindowTransparency=60\r\n"), std::string::npos);
    EXPECT_EQ(readBytes(source + L"setting.ini"), ini) << "the exe folder's copy changed";

    // The next start reads the user's file, not the exe folder's, and asks nothing.
    std::string changed = *saved;
    changed.replace(changed.find("\r\nFontSize=18\r\n"), 15, "\r\nFontSize=24\r\n");
    ASSERT_TRUE(writeBytes(perUserFolder() + L"setting.ini", changed));
    settings.fontSize = 24;
    ASSERT_NO_FATAL_FAILURE(launchFrom(view, view));
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    EXPECT_TRUE(hoverAndExpect(layerButton(6), layerName(0, 6)));
    ASSERT_NO_FATAL_FAILURE(exitWithin(6000));
}

// Wine starts no program whose path is MAX_PATH characters or longer (CreateProcessW answers
// "file not found", in the extended \\?\ form too), so the exe's path here is as long as Wine
// allows, one character under MAX_PATH. Its folder can then still be the current folder: the
// reading of relative names beside the exe when it cannot is the layer-file unit test's.
TEST_F(WritablePlacesTest, FromTheLongestPathWineStartsWithSystem32CurrentEverythingIsBesideTheExe) {
    std::wstring deep = folder.path();
    std::vector<std::wstring> made;
    const std::size_t exeName = std::wstring(L"zapito.exe").size();
    while (deep.size() + exeName < MAX_PATH - 1) {
        const std::size_t room = MAX_PATH - 1 - exeName - deep.size() - 1;
        deep += std::wstring(std::min<std::size_t>(room, 60), L'd') + L"\\";
        ASSERT_TRUE(CreateDirectoryW(extended(deep).c_str(), nullptr));
        made.push_back(deep);
    }
    ASSERT_EQ(deep.size() + exeName, static_cast<std::size_t>(MAX_PATH - 1));
    struct Removed {
        std::vector<std::wstring>& folders;
        ~Removed() {
            for (const wchar_t* name : {L"zapito.exe", L"setting.ini", L"layers.jwf", L"DebugLog.txt"})
                DeleteFileW(extended(folders.back() + name).c_str());
            for (auto f = folders.rbegin(); f != folders.rend(); ++f) RemoveDirectoryW(extended(*f).c_str());
        }
    } removed{made};
    settings = {.fontSize = 20, .relativeLayerFiles = true};
    ASSERT_TRUE(CopyFileW(folder.zapitoExe().c_str(), extended(deep + L"zapito.exe").c_str(), FALSE));
    ASSERT_TRUE(writeBytes(deep + L"setting.ini", settingsText(deep, settings)));
    ASSERT_TRUE(writeBytes(deep + L"layers.jwf", layerFileText()));
    wchar_t system32[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system32, MAX_PATH), 0u);
    const std::wstring current = std::wstring(system32) + L"\\";
    ASSERT_FALSE(exists(current + L"setting.ini"));

    // As the Run key starts it: System32 current.
    ASSERT_NO_FATAL_FAILURE(launchFrom(deep, current));
    ASSERT_NO_FATAL_FAILURE(startStandIn());
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    // The relative layer-name file and the font size of the setting.ini beside the exe.
    EXPECT_TRUE(hoverAndExpect(layerButton(2), layerName(0, 2)));
    ASSERT_NO_FATAL_FAILURE(exitWithin(6000));

    const std::optional<std::string> saved = readBytes(deep + L"setting.ini");
    ASSERT_TRUE(saved);
    expectEveryKey(*saved);
    EXPECT_NE(saved->find("\r\njwfLayerName1=layers.jwf\r\n"), std::string::npos) << "the name as the user gave it";
    for (const wchar_t* name : {L"setting.ini", L"layers.jwf", L"DebugLog.txt"})
        EXPECT_FALSE(exists(current + name)) << wideToCp932(name) << " in System32";
}

TEST(ZapitoManifestTest, DeclaresLongPathAwareness) {
    const TestFolder folder;
    HMODULE exe = LoadLibraryExW(folder.zapitoExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(exe);
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_TRUE(found);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(exe, found)));
    const std::string manifest(bytes, SizeofResource(exe, found));
    FreeLibrary(exe);
    const std::size_t element = manifest.find("<longPathAware");
    ASSERT_NE(element, std::string::npos) << manifest;
    EXPECT_EQ(manifest.substr(manifest.find('>', element), 6), ">true<");
}
