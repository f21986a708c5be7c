// The options dialog's OK, Cancel and closing, and its style preview, as a user meets them:
// driven through its controls, checked in the controls, the shared state and setting.ini.
#include <functional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "layers/layer_names.h"
#include "options_dialog_support.h"
#include "screen_capture.h"
#include "settings/settings.h"

using D = TfmOption;

// ---- OK, Cancel, closing --------------------------------------------------------------------

TEST_F(OptionsDialogTest, OkTakesWhatTheControlsShowSavesAndReopensWithIt) {
    folder.write("names.jwf", "LAYNAM_0=グループ零,レイヤ零\r\n");
    // Starts at a mode other than the one clicked below, so the 2 checked at the end must come
    // from the click.
    CM::intPosType = 1;
    open();
    moveBar(D::tbPopDelay, 3000);
    moveBar(D::tbTransparency, 37);
    type(D::txFontColor, "12");
    click(D::bbtDefColor1 + 4);
    // Typed again after the default-colour button, so that the value checked below is the last one
    // entered.
    type(D::txFontColor, "12");
    click(D::ckPopFadeOut);
    chooseEntry(D::cbfmShowFadeOutAnimationTime, 19);
    click(D::ckJwFileName);  // on
    type(D::txJwFileName, "jw_win64.exe");
    click(D::ckJwFileName);  // off again: the name is still taken
    click(D::ckFollowDrawing);
    click(D::ckShowGroupScale);
    type(D::txLname1 + 3, folder.file("names.jwf"));
    click(D::rbLname1 + 3);
    // Lists are chosen by index, not by value: entry 0 here is stored as -100, while entry 5 of
    // the fixed Y list is stored as 5.
    chooseEntry(D::cb3V, 0);
    chooseEntry(D::cbVoluntaryYPos, 5);
    click(D::rbVoluntaryPos);
    click(D::btOK);
    ASSERT_TRUE(closedAndOwnerTold()) << (dialogs.errors.empty() ? "" : dialogs.errors.back());

    EXPECT_EQ(CM::intPopupDelayTime, 2000) << "the bar stops at the longest delay setting.ini keeps";
    EXPECT_EQ(CM::intTransparency, 37);
    EXPECT_EQ(CM::str16FontColor, "12");
    // "12" is read as the RRGGBB value 000012, so only blue is set. A COLORREF holds blue in its
    // highest colour byte, which gives 0x120000.
    EXPECT_EQ(CM::colFontColor, 0x120000u);
    EXPECT_EQ(CM::str16BuckGroundColor, "08080");
    EXPECT_FALSE(CM::blPopFadeOut);
    EXPECT_EQ(CM::intFadeOutTime, 2250);
    EXPECT_FALSE(CM::blJwEXEFileNameChange);
    EXPECT_EQ(CM::strJwEXEFileName, "jw_win64.exe");
    EXPECT_TRUE(CM::blFollowDrawing);
    EXPECT_TRUE(CM::blShowGroupScale);
    // The buttons count from 0 but the stored file number counts from 1, so rbLname1 + 3 is file
    // 4.
    EXPECT_EQ(CM::intLayNameNun, 4);
    EXPECT_EQ(CM::strLayFile, folder.file("names.jwf"));
    EXPECT_EQ(CM::intPopShow3Vpos, -100);
    EXPECT_EQ(CM::intPopVoluntaryYPos, 5);
    EXPECT_EQ(CM::intPosType, 2);
    EXPECT_EQ(fcstrL(0, 0), "グループ零") << "the active file's names are read";
    const std::string file = folder.read("setting.ini");
    // The \r\n in each text pins the end of the value, so 2000 could not pass as the start of
    // 20001. The last two texts also require the key to come directly after its section header.
    for (const char* line : {"PopupDelayTime=2000\r\n", "16FontColor=12\r\n", "16BuckGroundColor=08080\r\n",
                             "PopupWindowTransparency=37\r\n", "PopFadeOut=0\r\n", "PopupFadeOutAnimationTime=2250\r\n",
                             "JwEXEFileName=jw_win64.exe\r\n", "jwfLayerNameNum=4\r\n", "PosType=2\r\n",
                             "[JwDrawing]\r\nFollowOpenDrawing=1\r\n", "[LayerMap]\r\nShowGroupScale=1\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;

    // A new dialog is filled from the shared state. The colours are stored as short as they were
    // entered, and the boxes show them padded with zeros to six digits.
    dialog.reset();
    open();
    EXPECT_EQ(textOf(c(D::lbPopDelay)), "2000ms");
    EXPECT_EQ(trackPosition(c(D::tbPopDelay)), 2000);
    EXPECT_EQ(textOf(c(D::txFontColor)), "000012");
    EXPECT_EQ(textOf(c(D::txBuckGroundColor)), "008080");
    EXPECT_TRUE(checked(c(D::ckFollowDrawing)));
}

TEST_F(OptionsDialogTest, QuotedPathsAndNamesAreTakenAndShownAsSettingIniWouldGiveThemBack) {
    folder.write("names.jwf", "LAYNAM_0=引用符の中のファイル\r\n");
    const std::string path = folder.file("names.jwf");
    // File 1 is active at first, so the click on No.2 below is a real change of the active file.
    CM::intLayNameNun = 1;
    open();
    // Explorer's "Copy as path", pasted into box 2, then No.2 chosen: stored at once.
    type(D::txLname1 + 1, "\"" + path + "\"");
    click(D::rbLname1 + 1);
    EXPECT_EQ(CM::strLayFile2, path);
    EXPECT_EQ(CM::strLayFile, path);
    EXPECT_EQ(textOf(c(D::txLname1 + 1)), path);

    struct Case {
        int box;
        std::string typed, taken;
    };
    // Outer blanks and one matching pair of single or double quotes are dropped. A quote without a
    // partner belongs to the text and stays, and an empty pair leaves an empty name.
    const std::vector<Case> cases{
        {D::txLname1 + 2, " '" + folder.file("three.jwf") + "' ", folder.file("three.jwf")},
        {D::txLname1 + 3, "\"half-quoted.jwf", "\"half-quoted.jwf"},
        {D::txLname1 + 4, "\"\"", ""},
        {D::txJwFileName, "\"Jw_win64.exe\"", "Jw_win64.exe"},
    };
    for (const Case& k : cases) type(k.box, k.typed);
    click(D::btOK);
    ASSERT_TRUE(closedAndOwnerTold()) << (dialogs.errors.empty() ? "" : dialogs.errors.back());
    EXPECT_EQ(CM::strLayFile2, path);
    // The indexes below follow the order of the vector above, so a case added or moved there
    // shifts them.
    EXPECT_EQ(CM::strLayFile3, cases[0].taken);
    EXPECT_EQ(CM::strLayFile4, cases[1].taken);
    EXPECT_EQ(CM::strLayFile5, cases[2].taken);
    EXPECT_EQ(CM::strJwEXEFileName, cases[3].taken);
    EXPECT_EQ(fcstrL(0, 0), "引用符の中のファイル") << "the unquoted path is read at once";
    const std::string file = folder.read("setting.ini");
    for (const std::string& line : {"jwfLayerName2=" + path + "\r\n", std::string("JwEXEFileName=Jw_win64.exe\r\n")})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST_F(OptionsDialogTest, OkWithAListWithoutAChoiceNamesItFocusesItAndTakesNothing) {
    // prepare stores a value that has no entry in one list, so the dialog opens with nothing
    // chosen there. list and page say where the focus must land, and named is the caption that the
    // error must contain.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int list, page;
        std::string named;
    };
    // Position mode 1 folds and disables the offsets; the fade list is disabled below.
    const std::vector<Case> cases{
        {"fade time 1900", [] { CM::intFadeOutTime = 1900; }, D::cbfmShowFadeOutAnimationTime, 1, "フェードアウト時間"},
        {"font not installed", [] { CM::strFontName = "Missing"; }, D::lsFontName, 2, "フォント名"},
        {"size 60", [] { CM::intFontSize = 60; }, D::lsFontSize, 2, "フォントサイズ"},
        {"offset 2V of 300", [] { CM::intPopShow2Vpos = 300; }, D::cb2V, 4, "右下・縦"},
        {"offset 4H of -101 while folded", [] { CM::intPopShow4Hpos = -101, CM::intPosType = 1; }, D::cb4H, 4,
         "左上・横"},
        {"fixed X beyond the screen", [] { CM::intPopVoluntaryXPos = 5000; }, D::cbVoluntaryXPos, 3, "Ｘ座標"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        prepareSharedState();
        // Set before prepare runs, because the folded case replaces it with mode 1.
        CM::intPosType = 0;
        k.prepare();
        dialogs.errors.clear();
        open();
        moveBar(D::tbPopHider, 5000);
        moveBar(D::tbTransparency, 40);
        type(D::txLname1, "typed path");
        // Turns the fade-out off, which disables the fade time list. In the first case OK must
        // therefore enable that list again, since a disabled window cannot take the keyboard
        // focus.
        click(D::ckPopFadeOut);
        click(D::btOK);
        // An ASSERT, because the next line indexes the list and must not run when it is empty.
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_NE(dialogs.errors[0].find(k.named), std::string::npos) << dialogs.errors[0];
        EXPECT_EQ(GetFocus(), c(k.list));
        EXPECT_TRUE(enabled(c(k.list)));
        EXPECT_EQ(dialog->currentPage(), k.page);
        // Only this case starts with the offsets folded, so only here does the height show that OK
        // unfolded the group.
        if (k.list == D::cb4H) {
            EXPECT_EQ(heightOf(c(D::gbShowRelative)), 281) << "opened to show the list";
        }
        EXPECT_TRUE(IsWindow(dialog->hwnd())) << "stays open";
        // These are still the prepared values, not the 5000, 40 and "typed path" entered above: OK
        // looks for lists without a choice before it stores anything.
        EXPECT_EQ(CM::intPopupHiderTime, 1000);
        EXPECT_EQ(CM::intTransparency, 100);
        EXPECT_EQ(CM::strLayFile1, "VOID");
        EXPECT_TRUE(CM::blPopFadeOut);
        EXPECT_FALSE(files.isRegularFile(folder.file("setting.ini")));
        // Cancel now cancels everything.
        click(D::btCancel);
        EXPECT_TRUE(closedAndOwnerTold());
        EXPECT_EQ(CM::intTransparency, 100);
        // The next round needs a dialog built from freshly prepared state, not this one's
        // controls.
        dialog.reset();
    }
}

TEST_F(OptionsDialogTest, OkOnceTheListIsChosenCompletes) {
    CM::intFadeOutTime = 1900;
    open();
    click(D::btOK);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    // The same dialog goes on after the refusal. Entry 0 is stored as 100, and with every list
    // chosen the second OK saves and closes.
    chooseEntry(D::cbfmShowFadeOutAnimationTime, 0);
    click(D::btOK);
    EXPECT_TRUE(closedAndOwnerTold());
    EXPECT_EQ(CM::intFadeOutTime, 100);
    EXPECT_TRUE(files.isRegularFile(folder.file("setting.ini")));
}

TEST_F(OptionsDialogTest, AFailedSaveShowsTheErrorAndLeavesTheDialogOpenWithTheValuesTaken) {
    // This folder does not exist, so no file can be written in it.
    services().executableFolder = folder.path() + "no-such-folder\\";
    forgetSettingsLoad();  // the place a load would now choose: that folder
    open();
    moveBar(D::tbTransparency, 55);
    click(D::btOK);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("に書き込めません"), std::string::npos);
    EXPECT_TRUE(IsWindow(dialog->hwnd()));
    // Unlike an OK refused for a missing choice, this one stores the values before it writes the
    // file. The failed write does not take them back.
    EXPECT_EQ(CM::intTransparency, 55);
    click(D::btCancel);
    EXPECT_TRUE(closedAndOwnerTold());
}

TEST_F(OptionsDialogTest, OkWhileSettingIniIsStillUnreadSaysSoAndReadsItOnceItCan) {
    HeldSettingsStore held;
    services().files = &held;
    const std::string userFile = "[PopupStyle]\r\nFontSize=20\r\n; the user's own note\r\n";
    folder.write("setting.ini", userFile);
    // The store still holds the file back, so this load leaves the settings marked as unread, and
    // the first OK below must not write over them.
    fcLoadSetting();
    CM::strFontName = "Arial";
    open();
    moveBar(D::tbTransparency, 55);
    click(D::btOK);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("をまだ読み込めない"), std::string::npos) << dialogs.errors[0];
    // The message must differ from the one for a failed write, because here no write was tried and
    // the file on disk is unchanged.
    EXPECT_EQ(dialogs.errors[0].find("書き込めません"), std::string::npos) << dialogs.errors[0];
    EXPECT_TRUE(IsWindow(dialog->hwnd())) << "stays open";
    EXPECT_EQ(folder.read("setting.ini"), userFile);

    // From here the file can be read, and the second OK reads it before saving. The 55 moved in
    // the dialog wins over the file, the untouched font size becomes the file's 20, and the user's
    // note survives the rewrite.
    held.held = false;
    click(D::btOK);
    ASSERT_TRUE(closedAndOwnerTold()) << dialogs.errors.back();
    EXPECT_EQ(CM::intTransparency, 55);
    EXPECT_EQ(CM::intFontSize, 20) << "the file's, untouched in the dialog";
    const std::string saved = folder.read("setting.ini");
    EXPECT_NE(saved.find("PopupWindowTransparency=55\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("; the user's own note\r\n"), std::string::npos) << saved;
}

TEST_F(OptionsDialogTest, NoModeCheckedKeepsTheStoredModeAndRecordsIt) {
    // No radio button stands for 5, so the dialog opens with none checked. OK then has no mode to
    // take, leaves the 5 alone and logs it.
    CM::intPosType = 5;
    open();
    click(D::btOK);
    EXPECT_TRUE(closedAndOwnerTold());
    EXPECT_EQ(CM::intPosType, 5);
    EXPECT_TRUE(logHolds("switch(CM::intPosType)内で予期せぬ出力: 5"));
}

TEST_F(OptionsDialogTest, CancelTheCloseBoxAndTheSystemMenuCloseWithoutTakingAnything) {
    struct Case {
        const char* name;
        // Receives the fixture as an argument, so the lambdas need no capture. Access goes through
        // a reference to the base class, so the members used in them must be public there.
        std::function<void(OptionsDialogTest&)> close;
    };
    const std::vector<Case> cases{
        {"Cancel", [](OptionsDialogTest& t) { t.click(D::btCancel); }},
        {"close box", [](OptionsDialogTest& t) { SendMessageW(t.dialog->hwnd(), WM_CLOSE, 0, 0); }},
        {"system menu", [](OptionsDialogTest& t) { SendMessageW(t.dialog->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        prepareSharedState();
        CM::intLayNameNun = 1;
        open();
        moveBar(D::tbTransparency, 12);
        type(D::txFontColor, "ABCDEF");
        click(D::rbLname1 + 2);  // stored at once, and stays
        click(D::ckFollowDrawing);
        k.close(*this);
        EXPECT_TRUE(closedAndOwnerTold());
        EXPECT_EQ(CM::intTransparency, 100);
        EXPECT_EQ(CM::str16FontColor, "000000");
        // rbLname1 + 2 is file 3. The choice of the active file takes effect on the click itself,
        // so closing without OK does not undo it, while the other edits are lost.
        EXPECT_EQ(CM::intLayNameNun, 3);
        EXPECT_FALSE(CM::blFollowDrawing);
        EXPECT_FALSE(files.isRegularFile(folder.file("setting.ini")));
        dialog.reset();
    }
}

TEST_F(OptionsDialogTest, KeyboardEnterAndEscActOnlyOnTheFocusedControlTabAndArrowsMove) {
    CM::intLayNameNun = 1;
    open();
    // The casts give both keys one type, which the braced list needs.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        SetFocus(c(D::tbPopHider));
        // Built by hand and given to preTranslate, as a message loop does before dispatching.
        // Standard dialog key handling turns Enter into IDOK and Esc into IDCANCEL; here neither
        // may close the window.
        MSG down{c(D::tbPopHider), WM_KEYDOWN, key, 0, 0, {}};
        ModelessWindow::preTranslate(down);
        pumpMessages();
        EXPECT_TRUE(IsWindow(dialog->hwnd())) << key;
    }
    EXPECT_FALSE(files.isRegularFile(folder.file("setting.ini")));
    // Tab moves on within the page.
    SetFocus(c(D::tbPopHider));
    MSG tab{c(D::tbPopHider), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // True means that the key has been used up, so a message loop must not dispatch it as well.
    EXPECT_TRUE(ModelessWindow::preTranslate(tab));
    EXPECT_EQ(GetFocus(), c(D::tbPopDelay));
    // An arrow key within the radio group checks the next file, which runs the active-file choice.
    dialog->showPage(0);
    SetFocus(c(D::rbLname1));
    MSG down{c(D::rbLname1), WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(ModelessWindow::preTranslate(down));
    pumpMessages();
    EXPECT_EQ(GetFocus(), c(D::rbLname1 + 1));
    EXPECT_TRUE(checked(c(D::rbLname1 + 1)));
    // Button 2 became checked through the keyboard alone, and the stored number followed it just
    // as it does after a mouse click.
    EXPECT_EQ(CM::intLayNameNun, 2);
}

// ---- Style preview --------------------------------------------------------------------------

TEST_F(OptionsDialogTest, PreviewDrawsTheBoxesColoursAndTheChosenSizeCentredInItsGroup) {
    open();
    dialog->showPage(2);
    // The picture is taken from the screen, so a window lying over the dialog would be captured in
    // its place.
    SetForegroundWindow(dialog->hwnd());
    pumpMessages();
    // "12" reads as red 0, green 0, blue 0x12; the preview takes the boxes as they are typed.
    type(D::txFontColor, "12");
    type(D::txBuckGroundColor, "FFFFE1");
    type(D::txBorderColor, "FF0000");
    chooseEntry(D::lsFontSize, 19);  // 20 points
    // RDW_UPDATENOW paints the dialog and its children before the call returns, so the capture
    // below cannot pick up pixels from before the edits.
    RedrawWindow(dialog->hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pumpMessages();
    RECT preview;
    GetWindowRect(c(D::imgPreveiw), &preview);
    const Picture shot = captureScreen(preview);
    ASSERT_GT(shot.width, 10);
    // The corner pixel has the border colour and its diagonal neighbour already has the
    // background, so the border is one pixel wide there.
    EXPECT_EQ(shot.at(0, 0), RGB(0xFF, 0, 0)) << "border";
    EXPECT_EQ(shot.at(1, 1), RGB(0xFF, 0xFF, 0xE1)) << "background";
    int textPixels = 0;
    // Each comparison adds 0 or 1. Only exact matches count, so pixels that font smoothing blends
    // with the background are left out, and the limit of 20 is kept low.
    for (COLORREF pixel : shot.pixels) textPixels += pixel == RGB(0, 0, 0x12);
    EXPECT_GT(textPixels, 20) << "no text in blue 0x12";

    // Centred in the 601 x 81 group, at least 5 from its left and 15 from its top; a picture
    // wider than the surface shows only its first 588 x 57 pixels.
    for (int entry : {0, 11, 49}) {
        // No repaint is forced in this loop, because it measures window rectangles and reads no
        // pixels.
        chooseEntry(D::lsFontSize, entry);
        RECT group, image;
        GetWindowRect(c(D::gbStyleSample), &group);
        GetWindowRect(c(D::imgPreveiw), &image);
        const int w = image.right - image.left, h = image.bottom - image.top;
        EXPECT_LE(w, 588) << entry;
        EXPECT_LE(h, 57) << entry;
        if (w < 588) {
            // Integer division rounds down: a width of 200 gives (601 - 200) / 2 = 200.
            EXPECT_EQ(image.left - group.left, std::max((601 - w) / 2, 5)) << entry;
        } else {
            // A width of exactly 588 means that the picture was cut to the surface or just fills
            // it. Centring 588 would give 6, but the expected left edge is 5.
            EXPECT_EQ(image.left - group.left, 5) << "a picture wider than the group starts at 5";
        }
        if (h < 57) {
            // The lower limit matters for tall pictures: a height of 41 gives 20, while 55 gives
            // 13, which is raised to 15.
            EXPECT_EQ(image.top - group.top, std::max((81 - h) / 2, 15)) << entry;
        } else {
            EXPECT_EQ(image.top - group.top, 15) << entry;
        }
    }
}
