// Starting a second copy, and leaving through the tray menu.
#include <gtest/gtest.h>

#include "win32/cp932.h"
#include "win32/menu_ids.h"
#include "zapito_session.h"

namespace {

constexpr DWORD kExitCodeSecondInstance = 0xFFFFFFFF;  // -1

std::wstring iniValue(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    wchar_t value[512];
    GetPrivateProfileStringW(section, key, L"<missing>", value, 512, file.c_str());
    return value;
}

}  // namespace

using InstanceTest = ZapitoSession;

TEST_F(InstanceTest, ASecondCopySaysSoAndEndsWithMinusOneLeavingTheFirstAlone) {
    ASSERT_NO_FATAL_FAILURE(startZapito());
    const auto settingsBefore = folder.readFile(L"setting.ini");

    Process second(folder.zapitoExe(), L"", folder.path());
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = topLevelWindow(second.id(), L"#32770")) != nullptr; }, 15000))
        << "the second copy showed no message box";
    EXPECT_EQ(windowText(box), L"ざぴとEXE");
    EXPECT_NE(findDescendant(box, L"Static", L"二重起動なので終了します。"), nullptr);
    EXPECT_EQ(topLevelWindow(second.id(), L"TfmMain"), nullptr) << "the second copy created its main window";
    EXPECT_TRUE(second.running()) << "the second copy must wait for the box to be closed";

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

    PostMessageW(main, WM_COMMAND, MenuId::pmLay1 + 1, 0);
    settings.transparency = 100;  // what a value over 100 % shows as
    EXPECT_TRUE(hoverAndExpect(layerButton(3), L"二番目のファイルの名前"));
    EXPECT_TRUE(hoverAndExpect(groupButton(4), groupName(4)));

    PostMessageW(main, WM_COMMAND, MenuId::pmEnd, 0);
    ASSERT_TRUE(zapito->waitForExit(10000)) << "the exit command did not end the program";
    EXPECT_EQ(zapito->exitCode(), 0u);

    const std::wstring ini = folder.path() + L"setting.ini";
    EXPECT_EQ(iniValue(ini, L"JwInfo", L"jwfLayerNameNum"), L"2");
    EXPECT_EQ(iniValue(ini, L"JwInfo", L"jwfLayerName1"), folder.path() + L"layers.jwf");
    EXPECT_EQ(iniValue(ini, L"JwInfo", L"jwfLayerName2"), folder.path() + L"second.jwf");
    EXPECT_EQ(iniValue(ini, L"JwInfo", L"jwfLayerName5"), L"VOID");
    EXPECT_EQ(iniValue(ini, L"PopupStyle", L"FontName"), kFontFace);
    EXPECT_EQ(iniValue(ini, L"PopupStyle", L"FontSize"), L"14");
    EXPECT_EQ(iniValue(ini, L"PopupStyle", L"16BorderColor"), L"0000FF");
    EXPECT_EQ(iniValue(ini, L"PopupAciton", L"PopupWindowTransparency"), L"100");
    EXPECT_EQ(iniValue(ini, L"PopupAciton", L"PopupDelayTime"), L"0");
    EXPECT_EQ(iniValue(ini, L"PopupPosition", L"PopShow3Hpos"), L"31");
    EXPECT_EQ(iniValue(ini, L"PopupPosition", L"PosType"), L"0");
    EXPECT_EQ(iniValue(ini, L"Others", L"JwEXEFileNameChange"), L"0");
    EXPECT_EQ(iniValue(ini, L"Others", L"JwEXEFileName"), L"Jw_win.exe");
}
