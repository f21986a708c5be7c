#pragma once
// What the options dialog's controls show when it opens, taken from the shared state.
// Texts are code page 932 bytes; an index is a list's chosen entry, none when the stored
// value is not among the entries.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "options/option_rules.h"

struct OptionPopulation {
    int hiderPosition = 0, delayPosition = 0, transparencyPosition = 0;  // limited to the bars' ranges
    std::string hiderLabel, delayLabel, transparencyLabel;               // the stored values themselves
    int activeLayerFile = 1;                                             // the checked "No." radio button
    std::array<std::string, kLayerFileSlots> layerFiles;
    bool followDrawing = false;  // names of the drawing open in Jw_cad
    bool showGroupScale = false;  // the group's scale beside the popup's name
    bool fadeOut = false;  // checks the box and enables the fade-time list
    std::optional<int> fadeTimeIndex;
    std::vector<std::string> fontNames;
    std::optional<int> fontNameIndex, fontSizeIndex;
    std::array<std::optional<int>, 4> horizontalOffsetIndex, verticalOffsetIndex;  // quadrants 1 to 4
    int xEntryCount = 0, yEntryCount = 0;
    std::optional<int> xIndex, yIndex;
    PositionGroups position;
    std::array<std::string, 3> colours;  // font, background, border, normalised "RRGGBB"
    bool jwFileNameChange = false;       // checks the box and enables the name box
    std::string jwFileName;
};

// Reads the shared state (changing nothing in it) with the installed font families in any
// order; the fixed-point lists offer one entry per pixel of `screen`, the monitor the dialog is
// on. Records in the diagnostic ring an active file or a position mode outside its cases.
OptionPopulation populateOptions(std::vector<std::string> installedFontFamilies, Size screen);
