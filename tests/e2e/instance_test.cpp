// Starting the program: a first run, a second copy, and leaving through the tray menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "win32/handles.h"
#include "win32/shell/menu_ids.h"
#include "win32/system/cp932.h"
#include "zapito_session.h"

namespace {

// Starts the real zapito.exe in the fixture's private folder and checks how a run begins and ends:
// the box and exit code of a second copy, the tray commands that switch files and leave, and the
// dialog of a first run. The tests find windows by process id and class, drive them with
// WM_COMMAND messages and poll until a result appears or a deadline passes. Saved settings are
// judged from setting.ini itself, compared whole or read through iniValue. What the program saves
// on exit is read after waitForExit has succeeded.
constexpr DWORD kExitCodeSecondInstance = 0xFFFFFFFF;  // -1

// A value of an INI file in code page 932, whatever the system's code page: the first key of that
// name in the first section of that name, names compared without regard to case.
std::wstring iniValue(const std::string& ini, const std::string& section, const std::string& key) {
    const auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // The casts keep bytes from 0x80 up, which code page 932 text contains, from
                   // reaching tolower as negative values it does not accept.
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    std::istringstream lines(ini);
    std::string line, current;
    bool inSection = false, sectionSeen = false;
    while (std::getline(lines, line)) {
        // getline cuts at the line feed alone, so a CRLF file leaves a carriage return that would
        // hide the closing bracket of a header and end up in the values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // The next header ends the wanted section; a key found only further down counts as
            // missing.
            if (inSection) break;
            // "[JwInfo]" has 8 characters, so substr(1, 6) leaves "JwInfo".
            inSection = !sectionSeen && same(line.substr(1, line.size() - 2), section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        const size_t equals = line.find('=');
        // The key is all that stands before the first equals sign, with no spaces trimmed; the
        // value is the whole rest and may hold further equals signs.
        if (inSection && equals != std::string::npos && same(line.substr(0, equals), key))
            return cp932ToWide(line.substr(equals + 1));
    }
    // Distinct from an empty value, so a failed check tells an absent key from one saved with
    // nothing after the equals sign.
    return L"<missing>";
}

}  // namespace

using InstanceTest = ZapitoSession;

TEST_F(InstanceTest, ASecondCopySaysSoAndEndsWithMinusOneLeavingTheFirstAlone) {
    // Another program's mutex of the name many programs use keeps neither copy from its part.
    const KernelHandle common(CreateMutexW(nullptr, FALSE, L"My program"));
    ASSERT_TRUE(common);
    ASSERT_NO_FATAL_FAILURE(startZapito());
    ASSERT_EQ(topLevelWindow(zapito->id(), L"#32770"), nullptr) << "zapito refused to start";
    // Kept as an optional: the comparison at the end then also notices a file that was absent here
    // and created by the second copy.
    const auto settingsBefore = folder.readFile(L"setting.ini");

    Process second(folder.zapitoExe(), L"", folder.path());
    HWND box = nullptr;
    // Visible only once its caption and text are set.
    ASSERT_TRUE(waitUntil(
        [&] {
            box = topLevelWindow(second.id(), L"#32770");
            return box && IsWindowVisible(box);
        },
        15000))
        << "the second copy showed no message box";
    EXPECT_EQ(windowText(box), L"ざぴとEXE");
    EXPECT_NE(findDescendant(box, L"Static", L"二重起動なので終了します。"), nullptr);
    EXPECT_EQ(topLevelWindow(second.id(), L"TfmMain"), nullptr) << "the second copy created its main window";
    EXPECT_TRUE(second.running()) << "the second copy must wait for the box to be closed";

    // Posted, so the test does not block in the box's handler; the wait below has its own
    // deadline.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(second.waitForExit(10000)) << "the second copy did not end after OK";
    EXPECT_EQ(second.exitCode(), kExitCodeSecondInstance);

    EXPECT_TRUE(zapito->running());
    EXPECT_NE(topLevelWindow(zapito->id(), kMainWindowClass), nullptr);
    EXPECT_EQ(folder.readFile(L"setting.ini"), settingsBefore) << "the second copy touched setting.ini";
}

TEST_F(InstanceTest, TheTrayMenuSwitchesTheLayerNameFileAndExitSavesTheSettings) {
    // Only group 0 is named in the second file; the other groups keep the first file's names.
    folder.writeFile(L"second.jwf", wideToCp932(L"LAYNAM_0=別案,案A,案B,案C,二番目のファイルの名前\r\n"));
    ASSERT_NO_FATAL_FAILURE(startZapito({.transparency = 150, .secondLayerFile = L"second.jwf"}));
    ASSERT_NO_FATAL_FAILURE(startStandIn(161, 161, 0));
    HWND main = topLevelWindow(zapito->id(), kMainWindowClass);

    // Sent, not posted: the second file is read before the cursor moves.
    SendMessageW(main, WM_COMMAND, MenuId::pmLay1 + 1, 0);
    settings.transparency = 100;  // what a value over 100 % shows as
    // The fields after the equals sign are the group's name and then its layers from 0 up, so the
    // fifth field names layer 3.
    EXPECT_TRUE(hoverAndExpect(layerButton(3), L"二番目のファイルの名前"));
    EXPECT_TRUE(hoverAndExpect(groupButton(4), groupName(4)));

    PostMessageW(main, WM_COMMAND, MenuId::pmEnd, 0);
    ASSERT_TRUE(zapito->waitForExit(10000)) << "the exit command did not end the program";
    EXPECT_EQ(zapito->exitCode(), 0u);

    // A missing file becomes an empty text, and each check below then fails showing "<missing>"
    // instead of reading an empty optional.
    const std::string ini = folder.readFile(L"setting.ini").value_or("");
    EXPECT_EQ(iniValue(ini, "JwInfo", "jwfLayerNameNum"), L"2");
    EXPECT_EQ(iniValue(ini, "JwInfo", "jwfLayerName1"), folder.path() + L"layers.jwf");
    EXPECT_EQ(iniValue(ini, "JwInfo", "jwfLayerName2"), folder.path() + L"second.jwf");
    EXPECT_EQ(iniValue(ini, "JwInfo", "jwfLayerName5"), L"VOID");
    EXPECT_EQ(iniValue(ini, "PopupStyle", "FontName"), kFontFace);
    EXPECT_EQ(iniValue(ini, "PopupStyle", "FontSize"), L"14");
    EXPECT_EQ(iniValue(ini, "PopupStyle", "16BorderColor"), L"0000FF");
    // Started with 150 and saved as 100: the limit reaches the file as well as the popup.
    EXPECT_EQ(iniValue(ini, "PopupAciton", "PopupWindowTransparency"), L"100");
    EXPECT_EQ(iniValue(ini, "PopupAciton", "PopupDelayTime"), L"0");
    EXPECT_EQ(iniValue(ini, "PopupPosition", "PopShow3Hpos"), L"31");
    EXPECT_EQ(iniValue(ini, "PopupPosition", "PosType"), L"0");
    EXPECT_EQ(iniValue(ini, "Others", "JwEXEFileNameChange"), L"0");
    EXPECT_EQ(iniValue(ini, "Others", "JwEXEFileName"), L"Jw_win.exe");
}

TEST_F(InstanceTest, AFirstRunWithoutSettingsShowsTheVersionDialogBeforeTheLogoAndWritesNothing) {
    Process first(folder.zapitoExe(), L"", folder.path());
    HWND dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            dialog = topLevelWindow(first.id(), L"#32770");
            return dialog && IsWindowVisible(dialog);
        },
        15000))
        << "no version dialog on a first run";
    // The main window may not exist yet or may exist hidden; both pass, and the wait below
    // therefore looks it up again.
    HWND main = topLevelWindow(first.id(), kMainWindowClass);
    EXPECT_FALSE(main && IsWindowVisible(main)) << "the logo showed before the dialog was closed";

    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(waitUntil(
        [&] {
            main = topLevelWindow(first.id(), kMainWindowClass);
            return main && IsWindowVisible(main);
        },
        5000))
        << "no logo after the dialog was closed";
    // Checked while the program still runs. The local Process is destroyed before the fixture, so
    // the program has been ended by the time its folder is removed.
    EXPECT_FALSE(folder.readFile(L"setting.ini")) << "setting.ini is written only by a save";
}
