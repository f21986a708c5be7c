#pragma once
// A test's world: a private folder with a prepared setting.ini and layer-name file, zapito.exe
// started there, and the Jw_cad stand-in in front with its toolbars in the chosen layouts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e_support.h"

// The names the prepared layer-name file gives; a layer's name ends in its group's digit.
std::wstring groupName(int group);
std::wstring layerName(int group, int layer);

struct PopupSettings {
    int fontSize = 14;
    int transparency = 80;  // percent
    int hiderTimeMs = 1000;
    int delayMs = 0;
    bool fadeOut = false;
    int fadeTimeMs = 1000;
    // Registered as layer-name file 2 when not empty: a file name in the test folder.
    std::wstring secondLayerFile;
    // Show the names of the drawing open in the stand-in.
    bool followDrawing = false;
    // The group's scale after the name, for names from a drawing.
    bool showGroupScale = false;
    // Layer-name files named relative to zapito's current folder (the test folder), as for a
    // folder whose name code page 932 cannot write.
    bool relativeLayerFiles = false;
};

// Offsets of position mode 0 for quadrants 1 to 4, all different so that a mix-up shows.
struct QuadrantOffset {
    int horizontal, vertical;
};
inline constexpr QuadrantOffset kQuadrantOffsets[4] = {{11, 12}, {21, 22}, {31, 32}, {41, 42}};
inline const std::wstring kFontFace = L"ＭＳ ゴシック";

std::string settingsText(const std::wstring& folder, const PopupSettings& settings);
std::string layerFileText();

class ZapitoSession : public ::testing::Test {
protected:
    ZapitoSession() = default;
    explicit ZapitoSession(const std::wstring& folderNamePrefix) : folder(folderNamePrefix) {}

    // Writes setting.ini and the layer-name file, starts zapito.exe and waits until its main
    // window shows.
    void startZapito(const PopupSettings& settings = {});
    // The two halves of startZapito, for a test that acts on the files in between.
    void writeZapitoFiles(const PopupSettings& settings);
    void launchZapito();
    // Starts the stand-in (ending one already running) and waits until it is in front. Its title
    // names the drawing file given, or "無題" when none is.
    void startStandIn(int layerLayout = 161, int groupLayout = 161, int currentGroup = 0,
                      const std::wstring& drawing = L"");
    void bringStandInToFront();
    // Waits until zapito's title logo is gone, then brings the stand-in to the front. For its
    // first two seconds the logo lies over the middle of the screen, and under Wine without a
    // window manager its hiding hands the foreground back to the stand-in and raises it over
    // whatever showed before: a click or a popup at that moment can be lost.
    void waitForTitleLogoToGo();
    // Starts the stand-in with these options, ending one already running, and waits until it is in front.
    void launchStandIn(const std::wstring& arguments);

    // The stand-in in its Jw_cad 10 mode: bars of cell windows at a display scaling.
    struct Jw10 {
        int scale = 100;  // percent
        int layerLayout = 161, groupLayout = 161;
        int currentGroup = 0;
        bool floatGroup = false;    // the group bar in a small owned top-level window
        bool digitCaption = true;   // else the group bar is captioned "レイヤグループ"
        std::wstring controlFile;   // the stand-in's --control file, in the test folder
    };
    void startJw10StandIn(const Jw10& jw10);
    // Screen centre of a Jw_cad 10 bar's place: cells 0 to 15, then "ALL" (16) and the second
    // button (17).
    POINT jw10Place(bool layerBar, int slot) const;
    HWND jw10Bar(bool layerBar) const;

    // Screen centre of a button; the group toolbar is found whatever group it names.
    POINT layerButton(int index) const;
    POINT groupButton(int index) const;
    // A point given in a toolbar's window, on the screen.
    static POINT onScreen(HWND toolbar, POINT inToolbar);
    HWND groupToolbar() const;
    // A point on the stand-in clear of every toolbar.
    POINT awayFromButtons() const;

    // Where position mode 0 puts a popup of that size for the cursor.
    static RECT expectedPopupRect(POINT cursor, SIZE popupSize);
    static SIZE expectedPopupSize(const std::wstring& text, int fontSize);

    // Moves the cursor onto the point and waits until the popup shows the text (its title, the
    // exact text) in the expected place, within the poll and popup ticks plus scheduling slack. Records a failure describing
    // what was seen instead when it does not.
    struct Shown {
        PopupView view;
        DWORD atTick;
    };
    std::optional<Shown> hoverAndExpect(POINT at, const std::wstring& text);
    bool popupOnScreen() const;

    static constexpr DWORD kShowDeadlineMs = 350 + 650;

    TestFolder folder;
    PopupSettings settings;
    std::unique_ptr<Process> zapito;
    std::unique_ptr<Process> standIn;
    HWND standInWindow = nullptr;
    int layerLayout = 161;
    int groupLayout = 161;
    int stretch = 100;  // percent: the stand-in's older toolbars as Windows shows them stretched
    Jw10 jw10;
};
