#pragma once
// What the options dialog's buttons do to the shared state: the active-file choice and the
// file pick that store at once, the Jw_cad folder button, and OK. Texts are code page 932 bytes.
#include <array>
#include <optional>
#include <string>

#include "core/shared_state.h"

// Radio button N became checked: file N takes the text of its path box and becomes the active file.
void chooseLayerFile(int number, const std::string& pathBoxText);
// A file picked on row 5 is stored as file 5 and made the active file at once.
void pickLayerFile5(const std::string& path);
// Opens Jw_cad's folder, once the poll cycle has found it, and reports the two cases the user
// must know of.
void openJwwFolder();

// The lists OK reads, in the order it reads them.
enum class OptionList {
    fadeTime, fontName, fontSize,
    offset1H, offset2H, offset3H, offset4H,
    offset1V, offset2V, offset3V, offset4V,
    fixedX, fixedY,
};
// The setting a list sets, as the user knows it from the dialog.
std::string optionListName(OptionList list);

// What the controls hold when OK is pressed; a list's value is none while it has no chosen entry.
struct OptionControls {
    int hiderTime = 0, delayTime = 0;
    std::array<std::string, kLayerFileSlots> layerFiles;
    std::optional<int> checkedLayerFile;  // the first checked of "No.1" ... "No.5"
    int transparency = 0;
    bool fadeOut = false;
    std::optional<int> fadeTime;
    std::optional<std::string> fontName;
    std::optional<int> fontSize;
    std::array<std::string, 3> colours;  // font, background, border, as typed
    std::array<std::optional<int>, 4> horizontalOffsets, verticalOffsets;  // quadrants 1 to 4
    std::optional<int> fixedX, fixedY;
    std::optional<int> positionMode;  // the first checked of the three, 0 to 2
    bool jwFileNameChange = false;
    std::string jwFileName;
    bool followDrawing = false;
    bool showGroupScale = false;
};

// The first list without a chosen entry, in the order OK reads them.
std::optional<OptionList> firstListWithoutChoice(const OptionControls& controls);

// OK: when a list has no chosen entry, takes nothing and returns that list. Otherwise takes
// every value into the shared state in order, takes up a setting.ini unread so far (the
// values changed in the dialog win), saves the settings and reads the active file's layer
// names. An AppError from the taking up or the save leaves the values taken.
std::optional<OptionList> acceptOptions(const OptionControls& controls);
// The error OK shows for a list without a chosen entry.
std::string missingChoiceMessage(OptionList list);
