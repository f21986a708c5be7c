// The options dialog as a user meets it: opened on a prepared shared state, driven through
// its controls, checked in the controls, the shared state and setting.ini.
#include <functional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "options_dialog_support.h"
#include "settings/settings.h"
#include "win32/system/win32_services.h"

using D = TfmOption;

// ---- Opening ------------------------------------------------------------------------------

TEST_F(OptionsDialogTest, OpensAsAFixedDialogOfTheDesignedSizeOnTheSecondPageOverItsOwner) {
    open();
    HWND d = dialog->hwnd();
    EXPECT_EQ(textOf(d), "fmOption");
    EXPECT_EQ(GetWindow(d, GW_OWNER), owner);
    const LONG style = GetWindowLongW(d, GWL_STYLE);
    // The frame cannot be resized and has no minimize or maximize box, but the system menu, and
    // with it the close box, is there.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_SYSMENU);
    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, 666);
    EXPECT_EQ(client.bottom, 384);
    EXPECT_EQ(dialog->currentPage(), 1);
    EXPECT_TRUE(IsWindowVisible(dialog->page(1)));
    EXPECT_FALSE(IsWindowVisible(dialog->page(0)));
    // Centred over the owner (200, 150, 433 x 113), halves toward zero.
    RECT outer;
    GetWindowRect(d, &outer);
    // C++ division drops the fraction toward zero. An outer width of 672 would give (433 - 672) /
    // 2 = -239 / 2 = -119, so left = 81; rounding down would give 80.
    EXPECT_EQ(outer.left, 200 + (433 - (outer.right - outer.left)) / 2);
    // The dialog is taller than its owner, so the offset is negative and the top is held at 0. An
    // outer height of 412 gives -299 / 2 = -149 and top 1; one of 420 gives -153, which would be
    // -3 without the limit.
    EXPECT_EQ(outer.top, std::max(0L, 150 + (113 - (outer.bottom - outer.top)) / 2));
    for (int id : {D::btOK, D::btCancel, D::btHelp})
        EXPECT_FALSE(GetWindowLongW(c(id), GWL_STYLE) & BS_DEFPUSHBUTTON) << id;
}

TEST_F(OptionsDialogTest, PopulationShowsTheSharedStateAndChangesNothing) {
    // `prepare` runs before the dialog opens and touches only the shared state; `check` runs on
    // the open dialog. The lambdas capture nothing, so `check` is handed the fixture to reach the
    // controls.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(OptionsDialogTest&)> check;
    };
    const std::vector<Case> cases{
        {"active file 3 with five paths",
         [] {
             CM::intLayNameNun = 3;
             CM::strLayFile1 = "C:\\一.jwf", CM::strLayFile2 = "", CM::strLayFile3 = "C:\\ソフト\\三.jwf";
             CM::strLayFile4 = "VOID", CM::strLayFile5 = "D:\\five.jwf", CM::strLayFile = "former";
         },
         [](OptionsDialogTest& t) {
             // The stored number counts from 1 and n from 0, so file 3 is the button at n == 2.
             // The button ids are consecutive, as are those of the path boxes.
             for (int n = 0; n < 5; ++n) EXPECT_EQ(checked(t.c(D::rbLname1 + n)), n == 2) << n;
             EXPECT_EQ(textOf(t.c(D::txLname1)), "C:\\一.jwf");
             EXPECT_EQ(textOf(t.c(D::txLname1 + 1)), "");
             EXPECT_EQ(textOf(t.c(D::txLname1 + 2)), "C:\\ソフト\\三.jwf");
             EXPECT_EQ(textOf(t.c(D::txLname1 + 4)), "D:\\five.jwf");
             // strLayFile was set to differ from path 3 on purpose: opening must not copy the
             // checked row's path into it.
             EXPECT_EQ(CM::strLayFile, "former");
             EXPECT_EQ(CM::intLayNameNun, 3);
             EXPECT_EQ(textOf(t.c(D::lbSettingsPlace)), "設定の保存先: " + settingsFilePath());
         }},
        {"active file outside 1 to 5",
         [] { CM::intLayNameNun = 7; },
         [](OptionsDialogTest& t) {
             // A number without a button falls back to the first one and is logged, but the stored
             // 7 stays, since opening only shows the state.
             EXPECT_TRUE(checked(t.c(D::rbLname1)));
             EXPECT_TRUE(logHolds("rbLname5->Checkedでエラーが発生しました。"));
             EXPECT_EQ(CM::intLayNameNun, 7);
         }},
        {"times beyond the track bars",
         [] { CM::intPopupHiderTime = 100, CM::intPopupDelayTime = 6000, CM::intTransparency = 100; },
         [](OptionsDialogTest& t) {
             // The bar cannot go below 200 and stops there, while the label is made from the
             // stored value and still says 100. The delay below does the same at the upper end,
             // with 2000 on the bar and 6000 in the label.
             EXPECT_EQ(trackPosition(t.c(D::tbPopHider)), 200);
             EXPECT_EQ(textOf(t.c(D::lbPopHider)), "100ms");
             EXPECT_EQ(trackPosition(t.c(D::tbPopDelay)), 2000) << "the bar ends where setting.ini does";
             EXPECT_EQ(textOf(t.c(D::lbPopDelay)), "6000ms");
             EXPECT_EQ(trackPosition(t.c(D::tbTransparency)), 100);
             EXPECT_EQ(textOf(t.c(D::lbTransparency)), "透明度 100 ％");
         }},
        {"fade time 1900, fade off",
         [] { CM::intFadeOutTime = 1900, CM::blPopFadeOut = false; },
         [](OptionsDialogTest& t) {
             HWND list = t.c(D::cbfmShowFadeOutAnimationTime);
             EXPECT_EQ(entryCount(list), 26);
             // 1900 is none of the 26 entries, so nothing is selected rather than the nearest
             // time. The list is disabled for another reason, the cleared fade box.
             EXPECT_EQ(chosen(list), -1);
             EXPECT_FALSE(enabled(list));
             EXPECT_FALSE(checked(t.c(D::ckPopFadeOut)));
         }},
        {"fade time 2250, fade on",
         [] { CM::intFadeOutTime = 2250, CM::blPopFadeOut = true; },
         [](OptionsDialogTest& t) {
             HWND list = t.c(D::cbfmShowFadeOutAnimationTime);
             // 2250 is an entry of the list, so it is selected, and the checked fade box enables
             // the list.
             EXPECT_EQ(entryText(list, chosen(list)), "2250");
             EXPECT_TRUE(enabled(list));
             EXPECT_TRUE(checked(t.c(D::ckPopFadeOut)));
         }},
        {"screen 1920 wide, X 1920",
         [] { CM::intScreenWidth = 1920, CM::intPopVoluntaryXPos = 1920, CM::intPopVoluntaryYPos = 1023; },
         [](OptionsDialogTest& t) {
             HWND x = t.c(D::cbVoluntaryXPos), y = t.c(D::cbVoluntaryYPos);
             // The entries are the pixel columns 0 to 1919, so the stored X of 1920 lies one past
             // the end and selects nothing.
             EXPECT_EQ(entryCount(x), 1920);
             EXPECT_EQ(entryText(x, 0), "0");
             EXPECT_EQ(entryText(x, 1919), "1919");
             EXPECT_EQ(chosen(x), -1);
             // The height stays at the 1024 of prepareSharedState(), which makes 1023 the last
             // entry and still a valid choice.
             EXPECT_EQ(entryCount(y), 1024);
             EXPECT_EQ(entryText(y, chosen(y)), "1023");
         }},
        {"offsets in and out of range",
         [] { CM::intPopShow1Hpos = -100, CM::intPopShow2Vpos = 100, CM::intPopShow3Hpos = 101, CM::intPopShow4Vpos = 0; },
         [](OptionsDialogTest& t) {
             // -100 to 100 with zero makes 201 entries, so an offset stands at index value + 100:
             // -100 at 0 and 100 at 200. The loop needs the eight ids from cb1H to cb4V to be
             // consecutive.
             for (int id = D::cb1H; id <= D::cb4V; ++id) EXPECT_EQ(entryCount(t.c(id)), 201) << id;
             EXPECT_EQ(entryText(t.c(D::cb1H), 0), "-100");
             EXPECT_EQ(entryText(t.c(D::cb1H), 200), "100");
             EXPECT_EQ(entryText(t.c(D::cb1H), chosen(t.c(D::cb1H))), "-100");
             EXPECT_EQ(entryText(t.c(D::cb2V), chosen(t.c(D::cb2V))), "100");
             // 101 is one past the last entry and leaves the list without a selection.
             EXPECT_EQ(chosen(t.c(D::cb3H)), -1);
             EXPECT_EQ(entryText(t.c(D::cb4V), chosen(t.c(D::cb4V))), "0");
             // This row does not set the offset behind cb1V, so the 10 comes from the defaults
             // loaded before it.
             EXPECT_EQ(entryText(t.c(D::cb1V), chosen(t.c(D::cb1V))), "10");
         }},
        {"background stored as 08080",
         [] { CM::str16BuckGroundColor = "08080", CM::colBuckGroundColor = fcHexToColor("08080"); },
         [](OptionsDialogTest& t) { EXPECT_EQ(textOf(t.c(D::txBuckGroundColor)), "008080"); }},
        {"font size 12 and an installed face",
         [] { CM::intFontSize = 12, CM::strFontName = "Tahoma"; },
         [](OptionsDialogTest& t) {
             HWND sizes = t.c(D::lsFontSize), names = t.c(D::lsFontName);
             EXPECT_EQ(entryCount(sizes), 50);
             // Index 11 holds size 12. With 50 entries, the size 51 of the next row finds no
             // match.
             EXPECT_EQ(chosen(sizes), 11);
             EXPECT_EQ(entryText(sizes, 11), "12");
             EXPECT_EQ(entryText(names, chosen(names)), "Tahoma");
             EXPECT_EQ(entryText(names, 0), "Arial") << "sorted";
         }},
        {"font not installed, size 51",
         [] { CM::intFontSize = 51, CM::strFontName = "Missing Face"; },
         [](OptionsDialogTest& t) {
             // A size or face missing from its list leaves that list unselected; no substitute is
             // chosen.
             EXPECT_EQ(chosen(t.c(D::lsFontSize)), -1);
             EXPECT_EQ(chosen(t.c(D::lsFontName)), -1);
             // Everything after the lists is filled all the same.
             EXPECT_EQ(textOf(t.c(D::txFontColor)), "000000");
             EXPECT_EQ(textOf(t.c(D::txJwFileName)), "Jw_win.exe");
         }},
        {"position mode 5",
         [] { CM::intPosType = 5; },
         [](OptionsDialogTest& t) {
             // An unknown mode checks no button and leaves both groups enabled. The offsets group
             // then has a height of 250, neither the 281 of mode 0 nor the 15 of modes 1 and 2.
             for (int id : {D::rbMousePos, D::rbCenterPos, D::rbVoluntaryPos}) EXPECT_FALSE(checked(t.c(id)));
             EXPECT_TRUE(enabled(t.c(D::gbVoluntaryPos)));
             EXPECT_TRUE(enabled(t.c(D::gbShowRelative)));
             EXPECT_EQ(heightOf(t.c(D::gbShowRelative)), 250);
             EXPECT_TRUE(logHolds("switch(CM::intPosType)内で予期せぬ出力: 5"));
         }},
        {"executable name set",
         [] { CM::blJwEXEFileNameChange = true, CM::strJwEXEFileName = "jw_win64.exe"; },
         [](OptionsDialogTest& t) {
             EXPECT_TRUE(checked(t.c(D::ckJwFileName)));
             // The name box is enabled only together with its check box; the next row shows the
             // other half.
             EXPECT_TRUE(enabled(t.c(D::txJwFileName)));
             EXPECT_EQ(textOf(t.c(D::txJwFileName)), "jw_win64.exe");
         }},
        {"executable name not set",
         [] { CM::blJwEXEFileNameChange = false; },
         [](OptionsDialogTest& t) {
             EXPECT_FALSE(checked(t.c(D::ckJwFileName)));
             EXPECT_FALSE(enabled(t.c(D::txJwFileName)));
         }},
        {"following the open drawing",
         [] { CM::blFollowDrawing = true; },
         [](OptionsDialogTest& t) {
             EXPECT_TRUE(checked(t.c(D::ckFollowDrawing)));
             EXPECT_TRUE(enabled(t.c(D::ckFollowDrawing)));
             EXPECT_EQ(textOf(t.c(D::ckFollowDrawing)), "Jw_cadで開いている図面(.jww)のレイヤ名を表示する");
             // IsChild accepts any depth, so the box may sit in a window nested inside the page.
             EXPECT_TRUE(IsChild(t.dialog->page(0), t.c(D::ckFollowDrawing))) << "on the layer-name page";
             EXPECT_TRUE(CM::blFollowDrawing);
         }},
        {"not following the open drawing",
         [] { CM::blFollowDrawing = false; },
         [](OptionsDialogTest& t) {
             EXPECT_FALSE(checked(t.c(D::ckFollowDrawing)));
             EXPECT_FALSE(CM::blFollowDrawing);
         }},
        {"the group's scale in the popup",
         [] { CM::blShowGroupScale = true; },
         [](OptionsDialogTest& t) {
             EXPECT_TRUE(checked(t.c(D::ckShowGroupScale)));
             EXPECT_EQ(textOf(t.c(D::ckShowGroupScale)), "グループの縮尺も表示する");
             EXPECT_TRUE(IsChild(t.dialog->page(0), t.c(D::ckShowGroupScale))) << "on the layer-name page";
         }},
        {"no scale in the popup",
         [] { CM::blShowGroupScale = false; },
         [](OptionsDialogTest& t) { EXPECT_FALSE(checked(t.c(D::ckShowGroupScale))); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every row starts from the defaults, and its own values go on top. In the other order the
        // reset would wipe them, and without it a row would inherit the previous one's values.
        prepareSharedState();
        // An entry logged by an earlier row would otherwise satisfy logHolds() in a later one.
        clearDebugLog();
        k.prepare();
        open();
        k.check(*this);
        // Destroyed here so that the next row's reset does not happen under an open dialog.
        dialog.reset();
    }
}

TEST_F(OptionsDialogTest, PositionModesSetTheGroupsAtOpeningAndOnAClick) {
    // The two flags say which group is enabled in a mode: the one for a fixed screen point or the
    // one for offsets. offsetsHeight is the height of the offsets group, which shrinks to 15 when
    // it is not in use.
    struct Case {
        int mode;
        bool fixedPoint, offsets;
        int offsetsHeight;
    };
    const std::vector<Case> cases{{0, false, true, 281}, {1, false, false, 15}, {2, true, false, 15}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        prepareSharedState();
        CM::intPosType = k.mode;
        open();
        // The three buttons have consecutive ids in the order of the modes, so adding the mode to
        // the first id finds its button.
        EXPECT_TRUE(checked(c(D::rbMousePos + k.mode)));
        EXPECT_EQ(enabled(c(D::gbVoluntaryPos)), k.fixedPoint);
        // IsWindowEnabled reports a window's own flag, so a control within a group is checked as
        // well as the group box.
        EXPECT_EQ(enabled(c(D::cbVoluntaryXPos)), k.fixedPoint);
        EXPECT_EQ(enabled(c(D::gbShowRelative)), k.offsets);
        EXPECT_EQ(enabled(c(D::cb2V)), k.offsets);
        EXPECT_EQ(heightOf(c(D::gbShowRelative)), k.offsetsHeight);
        dialog.reset();
    }
    // From mode 5 (nothing checked) through each click; the shared state keeps 5 until OK.
    CM::intPosType = 5;
    // Only the mode was changed since the last pass above, so everything else is still as
    // prepareSharedState() left it.
    open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        click(D::rbMousePos + k.mode);
        EXPECT_EQ(enabled(c(D::gbVoluntaryPos)), k.fixedPoint);
        EXPECT_EQ(enabled(c(D::gbShowRelative)), k.offsets);
        EXPECT_EQ(heightOf(c(D::gbShowRelative)), k.offsetsHeight);
        // The click rearranges the groups but must not write the new mode.
        EXPECT_EQ(CM::intPosType, 5);
    }
}

// ---- Immediate stores and live controls --------------------------------------------------

TEST_F(OptionsDialogTest, ActiveFileChoiceAndFilePickStoreAtOnceOrNotAsTheRowSays) {
    // `act` works the open dialog, and the fields after it are the shared state expected then.
    // Clicking No.2 while it is checked stores nothing, so "edited" stays in the box; coming from
    // No.1 it goes to file 2 and the active file. A pick for the checked row 3 is not stored at
    // once, but one for row 3 while No.1 is checked is, and makes 3 active. Row 5 stores its pick
    // even when it is checked.
    struct Case {
        const char* name;
        int activeBefore;
        std::function<void(OptionsDialogTest&)> act;
        std::string file2, file3, file5, active;
        int number;
    };
    // Stored paths before: "s1" ... "s5"; the active file is the one named by activeBefore.
    const std::vector<Case> cases{
        {"No.2 checked, box 2 edited, No.2 clicked", 2,
         [](OptionsDialogTest& t) { t.type(D::txLname1 + 1, "edited"), t.click(D::rbLname1 + 1); }, "s2", "s3", "s5",
         "s2", 2},
        {"No.1 checked, box 2 edited, No.2 clicked", 1,
         [](OptionsDialogTest& t) { t.type(D::txLname1 + 1, "edited"), t.click(D::rbLname1 + 1); }, "edited", "s3", "s5",
         "edited", 2},
        {"ref of row 3 while No.3 is checked", 3,
         [](OptionsDialogTest& t) { t.pickers.files.push_back("C:\\p\\三.jwf"), t.click(D::btLfileRef1 + 2); },
         "s2", "s3", "s5", "s3", 3},
        {"ref of row 3 while No.1 is checked", 1,
         [](OptionsDialogTest& t) { t.pickers.files.push_back("C:\\p\\三.jwf"), t.click(D::btLfileRef1 + 2); },
         "s2", "C:\\p\\三.jwf", "s5", "C:\\p\\三.jwf", 3},
        {"ref of row 5 while No.5 is checked", 5,
         [](OptionsDialogTest& t) { t.pickers.files.push_back("C:\\p\\five.jwf"), t.click(D::btLfileRef1 + 4); },
         "s2", "s3", "C:\\p\\five.jwf", "C:\\p\\five.jwf", 5},
        {"ref cancelled", 1, [](OptionsDialogTest& t) { t.click(D::btLfileRef1 + 3); }, "s2", "s3", "s5", "s1", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        prepareSharedState();
        CM::strLayFile1 = "s1", CM::strLayFile2 = "s2", CM::strLayFile3 = "s3", CM::strLayFile4 = "s4";
        CM::strLayFile5 = "s5";
        CM::intLayNameNun = k.activeBefore;
        // Number and active path start out in agreement: 3 goes with "s3".
        CM::strLayFile = "s" + std::to_string(k.activeBefore);
        // The cancelled row relies on an empty queue; a path left over from an earlier row would
        // be handed out as its answer.
        pickers.files.clear();
        open();
        k.act(*this);
        EXPECT_EQ(CM::strLayFile2, k.file2);
        EXPECT_EQ(CM::strLayFile3, k.file3);
        EXPECT_EQ(CM::strLayFile5, k.file5);
        EXPECT_EQ(CM::strLayFile, k.active);
        EXPECT_EQ(CM::intLayNameNun, k.number);
        // The expected number counts from 1, hence the - 1 for the button.
        EXPECT_TRUE(checked(c(D::rbLname1 + k.number - 1)));
        // Cancel leaves what was stored.
        click(D::btCancel);
        // This looks at the dialog object, so it has to come before the reset. It also clears the
        // count for the next row.
        EXPECT_TRUE(closedAndOwnerTold());
        EXPECT_EQ(CM::strLayFile, k.active);
        EXPECT_EQ(CM::intLayNameNun, k.number);
        dialog.reset();
    }
    // Four of the six rows press a ref button, and the cancelled pick counts too.
    EXPECT_EQ(pickers.filePicks, 4);
}

TEST_F(OptionsDialogTest, FilePickOffersJwCadFilesFirstAndShowsThePathInItsBox) {
    // Row 3 is the active one, where a pick is not stored at once; its box must show the path all
    // the same.
    CM::intLayNameNun = 3;
    open();
    pickers.files.push_back("C:\\Jww\\ソフト.jww");
    click(D::btLfileRef1 + 2);
    EXPECT_EQ(textOf(c(D::txLname1 + 2)), "C:\\Jww\\ソフト.jww");
    const std::vector<FileFilter> offered{{"Jw_cadファイル (*.jwf;*.jww)", "*.jwf;*.jww"},
                                          {"すべてのファイル (*.*)", "*.*"}};
    EXPECT_EQ(pickers.lastFilters, offered);
    // What the system's file-open dialog receives: NUL after each label and pattern, one more at the end.
    const std::wstring expected = std::wstring(L"Jw_cadファイル (*.jwf;*.jww)") + L'\0' + L"*.jwf;*.jww" + L'\0' +
                                  L"すべてのファイル (*.*)" + L'\0' + L"*.*" + L'\0' + L'\0';
    // Comparing std::wstring values covers the embedded NULs and the final one; a C string
    // comparison would stop after the first label.
    EXPECT_EQ(openFileFilter(offered), expected);
}

TEST_F(OptionsDialogTest, JwwFolderButtonAsksForJwCadUntilItWasFound) {
    open();
    // With the default state there is no folder to open yet, so the click only brings up the
    // message.
    click(D::btOpenjwwHolder);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"Jw_Win.exeを起動し、JwwフォルダパスをざぴとEXEに登録してください。"});
    CM::strJwwFolder = "C:\\jww\\";
    // The fake shell is to answer 2, the Windows code for a file not found, which the dialog has
    // to turn into a message.
    shell.folderResult = 2;
    click(D::btOpenjwwHolder);
    // One entry for two clicks: the first click opened nothing.
    EXPECT_EQ(shell.openedFolders, std::vector<std::string>{"C:\\jww\\"});
    EXPECT_EQ(dialogs.messages.back(), "ERROR_FILE_NOT_FOUND");
}

TEST_F(OptionsDialogTest, TrackBarsShowTheirPositionAndLeaveTheSharedStateAlone) {
    // 80 is none of the positions used below, so a value stored by mistake would show in the last
    // check.
    CM::intTransparency = 80;
    open();
    struct Case {
        int bar, label, position;
        std::string text;
    };
    for (const Case& k : std::vector<Case>{{D::tbTransparency, D::lbTransparency, 37, "透明度 37 ％"},
                                           {D::tbPopHider, D::lbPopHider, 5400, "5400ms"},
                                           {D::tbPopDelay, D::lbPopDelay, 0, "0ms"}}) {
        moveBar(k.bar, k.position);
        EXPECT_EQ(textOf(c(k.label)), k.text);
    }
    // A key on the focused bar moves it and notifies, as the mouse does.
    SetFocus(c(D::tbTransparency));
    // The bar still stands at 37 from the loop, and the arrow key moves it one step to 38. The
    // label changes only if the dialog handles the bar's own scroll notification, which moveBar()
    // imitates.
    SendMessageW(c(D::tbTransparency), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(c(D::tbTransparency), WM_KEYUP, VK_RIGHT, 0);
    pumpMessages();
    EXPECT_EQ(textOf(c(D::lbTransparency)), "透明度 38 ％");
    EXPECT_EQ(CM::intTransparency, 80);
}

TEST_F(OptionsDialogTest, CheckBoxesEnableTheirControlsAndKeepTheirValues) {
    CM::blPopFadeOut = true;
    CM::intFadeOutTime = 700;
    CM::blJwEXEFileNameChange = true;
    open();
    click(D::ckPopFadeOut);
    EXPECT_FALSE(enabled(c(D::cbfmShowFadeOutAnimationTime)));
    // Disabling the list must not clear its selection, so that checking the box again brings 700
    // back.
    EXPECT_EQ(entryText(c(D::cbfmShowFadeOutAnimationTime), chosen(c(D::cbfmShowFadeOutAnimationTime))), "700");
    click(D::ckPopFadeOut);
    EXPECT_TRUE(enabled(c(D::cbfmShowFadeOutAnimationTime)));
    click(D::ckJwFileName);
    EXPECT_FALSE(enabled(c(D::txJwFileName)));
    // The name survives in the disabled box as well.
    EXPECT_EQ(textOf(c(D::txJwFileName)), "Jw_win.exe");
    EXPECT_TRUE(CM::blPopFadeOut);
    // The box is clear by now while the shared value is still true, so the click was not stored.
    EXPECT_TRUE(CM::blJwEXEFileNameChange);
}

TEST_F(OptionsDialogTest, ColourPicksStartOnTheStoredColourAndPresetsFillTheBoxes) {
    // Colour values have blue in the high byte and red in the low one (0x00BBGGRR), while the text
    // boxes show red first.
    CM::colBuckGroundColor = 0x00E1FFFF;
    CM::colFontColor = 0x00123456;
    open();
    click(D::bbtDefColor1 + 1);
    // A preset fills all three boxes, here with font FFFF00, background 0000FF and border 000000,
    // without touching the stored colours.
    EXPECT_EQ(textOf(c(D::txFontColor)), "FFFF00");
    EXPECT_EQ(textOf(c(D::txBuckGroundColor)), "0000FF");
    EXPECT_EQ(textOf(c(D::txBorderColor)), "000000");
    // Nothing is queued in the picker yet, which makes it answer as cancelled, so the box keeps
    // the preset's colour.
    click(D::btBuckGroundColor);  // cancelled
    EXPECT_EQ(textOf(c(D::txBuckGroundColor)), "0000FF");
    pickers.colours.push_back(0x00336699);
    click(D::btBuckGroundColor);
    click(D::btFontColor);  // cancelled
    // Each pick starts from the shared state, not from the box: the background box said 0000FF and
    // the font box FFFF00 when their pickers opened. Cancelled picks are recorded too, which makes
    // three.
    EXPECT_EQ(pickers.colourStarts, (std::vector<Colour>{0x00E1FFFF, 0x00E1FFFF, 0x00123456}));
    // The picked 0x00336699 has red 99, green 66 and blue 33, so the text reads 996633.
    EXPECT_EQ(textOf(c(D::txBuckGroundColor)), "996633");
    EXPECT_EQ(textOf(c(D::txFontColor)), "FFFF00");
    click(D::bbtDefColor1 + 4);
    // A preset's text goes into the box unchanged with its five digits, whereas opening the dialog
    // on a stored 08080 shows 008080.
    EXPECT_EQ(textOf(c(D::txBuckGroundColor)), "08080") << "kept as the preset has it";
    // Neither the presets nor the accepted pick has reached the shared state.
    EXPECT_EQ(CM::colBuckGroundColor, 0x00E1FFFFu);
}
