// setting.ini and the files beside the executable as a user meets them: a file another program
// holds, a save that fails at exit, a folder whose name code page 932 cannot write, and a start
// from another current folder.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win32/shell/menu_ids.h"
#include "win32/system/cp932.h"
#include "zapito_session.h"

namespace {

// setting.ini opened by the test with no sharing at all, as a backup or sync tool may hold it.
class HeldFile {
public:
    explicit HeldFile(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

HWND visibleBox(DWORD processId) {
    HWND box = topLevelWindow(processId, L"#32770");
    return box && IsWindowVisible(box) ? box : nullptr;
}

BOOL CALLBACK addNotepadWindow(HWND window, LPARAM param) {
    wchar_t name[64];
    if (GetClassNameW(window, name, 64) > 0 && std::wstring(name) == L"Notepad")
        reinterpret_cast<std::set<HWND>*>(param)->insert(window);
    return TRUE;
}

std::set<HWND> notepadWindows() {
    std::set<HWND> found;
    EnumWindows(addNotepadWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Ends a program the test had zapito start.
void closeProgramOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (process && WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    if (process) CloseHandle(process);
}

}  // namespace

class SettingsFileTest : public ZapitoSession {
protected:
    SettingsFileTest() = default;
    explicit SettingsFileTest(const std::wstring& folderNamePrefix) : ZapitoSession(folderNamePrefix) {}

    HWND mainWindow() const { return topLevelWindow(zapito->id(), kMainWindowClass); }

    // The exit command cannot save: a box names setting.ini and asks whether to end without
    // saving. No closes it and the program runs on; Yes ends it.
    void expectExitAsked(const std::wstring& settingsPath, int answer) {
        PostMessageW(mainWindow(), WM_COMMAND, MenuId::pmEnd, 0);
        HWND box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = visibleBox(zapito->id())) != nullptr; }, 10000))
            << "no box for a setting.ini that cannot be written";
        const std::wstring text =
            settingsPath + L" に書き込めません\r\n設定を保存できませんでした。保存せずに終了しますか？";
        EXPECT_NE(findDescendant(box, L"Static", text.c_str()), nullptr) << "the box does not name the file and ask";
        PostMessageW(box, WM_COMMAND, answer, 0);
        if (answer == IDYES) {
            ASSERT_TRUE(zapito->waitForExit(6000)) << "Yes did not end the program";
            EXPECT_EQ(zapito->exitCode(), 0u);
            return;
        }
        ASSERT_TRUE(waitUntil([&] { return visibleBox(zapito->id()) == nullptr; }, 5000));
        EXPECT_FALSE(zapito->waitForExit(500)) << "the program ended although the user said No";
        EXPECT_NE(mainWindow(), nullptr);
    }

    void expectExitSaves() {
        PostMessageW(mainWindow(), WM_COMMAND, MenuId::pmEnd, 0);
        ASSERT_TRUE(zapito->waitForExit(10000)) << "the exit command did not end the program";
        EXPECT_EQ(zapito->exitCode(), 0u);
    }

    std::string savedSettings() const { return folder.readFile(L"setting.ini").value_or("<no file>"); }
};

TEST_F(SettingsFileTest, ExitWithAnUnwritableSettingsFileAsksAndOnNoASecondTryAfterItIsFreedSaves) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.transparency = 150}));
    HeldFile held(folder.path() + L"setting.ini");
    ASSERT_TRUE(held.held());
    ASSERT_NO_FATAL_FAILURE(expectExitAsked(folder.path() + L"setting.ini", IDNO));
    held.release();
    EXPECT_EQ(savedSettings(), settingsText(folder.path(), settings));

    ASSERT_NO_FATAL_FAILURE(expectExitSaves());
    // 150 % is saved as 100 %: this run's values reached the file.
    EXPECT_NE(savedSettings().find("PopupWindowTransparency=100\r\n"), std::string::npos) << savedSettings();
}

TEST_F(SettingsFileTest, ASettingsFileHeldAtStartIsNeitherOverwrittenNorLostAndLoadsOnceFree) {
    writeZapitoFiles({.fontSize = 14, .transparency = 150});
    const std::string userFile = savedSettings();
    HeldFile held(folder.path() + L"setting.ini");
    ASSERT_TRUE(held.held());
    ASSERT_NO_FATAL_FAILURE(launchZapito());

    // Running on the defaults meanwhile, it must not save them over the user's file.
    ASSERT_NO_FATAL_FAILURE(expectExitAsked(folder.path() + L"setting.ini", IDNO));
    held.release();
    EXPECT_EQ(savedSettings(), userFile);

    // Tried about once a second: soon read, and the exit then saves the user's settings.
    pumpFor(2500);
    ASSERT_NO_FATAL_FAILURE(expectExitSaves());
    const std::string saved = savedSettings();
    EXPECT_NE(saved.find("FontSize=14\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PopShow3Hpos=31\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PopupWindowTransparency=100\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsFileTest, ExitWithAnUnwritableSettingsFileEndsOnYesAndLeavesTheFileAsItWas) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.transparency = 150}));
    HeldFile held(folder.path() + L"setting.ini");
    ASSERT_TRUE(held.held());
    ASSERT_NO_FATAL_FAILURE(expectExitAsked(folder.path() + L"setting.ini", IDYES));
    held.release();
    EXPECT_EQ(savedSettings(), settingsText(folder.path(), settings));
}

class UnwritableFolderNameTest : public SettingsFileTest {
protected:
    UnwritableFolderNameTest() : SettingsFileTest(L"José Tools ") {}
};

TEST_F(UnwritableFolderNameTest, SettingsLoadTheReadmeOpensAndExitSaves) {
    ASSERT_FALSE(wideToCp932Exact(folder.path())) << "the folder's name must be one code page 932 cannot write";
    folder.writeFile(L"readme.txt", "zapito readme\r\n");
    ASSERT_NO_FATAL_FAILURE(startZapito({.fontSize = 14, .transparency = 150, .relativeLayerFiles = true}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));

    // The popup in the file's font size with the file's names: setting.ini and the layer names loaded.
    EXPECT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));

    // The help command hands Notepad the readme beside the executable.
    const std::set<HWND> before = notepadWindows();
    PostMessageW(mainWindow(), WM_COMMAND, MenuId::pmHelp, 0);
    HWND notepad = nullptr;
    const bool opened = waitUntil(
        [&] {
            for (HWND window : notepadWindows())
                if (!before.count(window) && IsWindowVisible(window)) notepad = window;
            return notepad != nullptr && windowText(notepad).find(L"readme") != std::wstring::npos;
        },
        15000);
    EXPECT_TRUE(opened) << "Notepad did not open readme.txt; its window says \""
                        << (notepad ? wideToCp932(windowText(notepad)) : std::string("<none>")) << "\"";
    EXPECT_EQ(visibleBox(zapito->id()), nullptr) << "zapito says the readme is missing";
    if (notepad) closeProgramOf(notepad);

    ASSERT_NO_FATAL_FAILURE(expectExitSaves());
    const std::string saved = savedSettings();
    EXPECT_NE(saved.find("FontSize=14\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("PopupWindowTransparency=100\r\n"), std::string::npos) << saved;
}

// Installed as users do, in a folder whose name has spaces and Japanese letters.
class SpacedJapaneseFolderTest : public SettingsFileTest {
protected:
    SpacedJapaneseFolderTest() : SettingsFileTest(L"Jw ツール 置き場 ") {}
};

// Started as the Run key starts it, with System32 as the current folder: what it names
// relatively is still the file beside the exe.
TEST_F(SpacedJapaneseFolderTest, StartedInAnotherFolderItReadsAndWritesItsFilesBesideTheExe) {
    ASSERT_TRUE(wideToCp932Exact(folder.path())) << "the folder's name must be one code page 932 can write";
    writeZapitoFiles({.relativeLayerFiles = true});
    wchar_t system32[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system32, MAX_PATH), 0u);
    zapito = std::make_unique<Process>(folder.zapitoExe(), L"", system32);
    HWND main = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            main = mainWindow();
            return visibleBox(zapito->id()) || (main && IsWindowVisible(main));
        },
        15000))
        << "zapito.exe showed neither its logo nor a dialog";
    ASSERT_EQ(visibleBox(zapito->id()), nullptr) << "the first-run dialog showed with setting.ini beside the exe";
    ASSERT_TRUE(waitUntil([&] { return topLevelWindow(zapito->id(), L"TfmShow") != nullptr; }, 5000));

    // "layers.jwf", named without a folder, is the one beside the exe: its names, not the defaults.
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));
    EXPECT_TRUE(hoverAndExpect(layerButton(3), layerName(0, 3)));

    // The dump, answered Yes, lands beside the exe.
    PostMessageW(mainWindow(), WM_COMMAND, MenuId::pmDebugLog, 0);
    HWND question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = visibleBox(zapito->id())) != nullptr; }, 10000))
        << "no question before the dump";
    ASSERT_NE(findDescendant(question, L"Static", L"デバッグログを吐き出しますか？"), nullptr);
    PostMessageW(question, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(waitUntil(
        [&] { return folder.readFile(L"DebugLog.txt").value_or("").rfind(wideToCp932(L"ざぴとEXEデバッグ情報"), 0) == 0; },
        10000))
        << "no DebugLog.txt beside the exe";
}
