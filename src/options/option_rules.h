#pragma once
// The options dialog's rules that need no window: the texts of its value labels, the entries of
// its lists and how a stored value finds its entry, the position-mode groups, the colour
// presets, and where the dialog and its style preview go. Texts are code page 932 bytes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

// "3000ms": the value itself, also when the track bar had to limit its position.
std::string millisecondsLabel(int value);
// "透明度 37 ％"
std::string transparencyLabel(int percent);

// The fade-out times offered, in list order ("1900" is not among them).
const std::array<int, 26>& fadeTimeEntries();
std::optional<int> fadeTimeIndex(int milliseconds);

// The offset lists hold -100 to 100 ascending: the entry of a value is at value + 100.
inline constexpr int kOffsetEntryCount = 201;
std::optional<int> offsetIndex(int value);
int offsetAt(int index);

// The fixed-point lists hold one entry per pixel, 0 to count - 1.
std::optional<int> pixelIndex(int value, int count);

// The font size list holds 1 to 50.
inline constexpr int kFontSizeEntryCount = 50;
std::optional<int> fontSizeIndex(int points);

// The installed font families as the font list shows them: without the vertical-writing
// variants ("@" + family), each once, sorted without regard to the case of Latin letters.
std::vector<std::string> sortedFontFamilies(std::vector<std::string> families);
// The index of the first entry equal to `name` byte for byte.
std::optional<int> entryIndex(const std::vector<std::string>& entries, const std::string& name);

// What a position mode means for the dialog's two position groups.
inline constexpr int kOffsetsGroupOpen = 281;
inline constexpr int kOffsetsGroupFolded = 15;
inline constexpr int kOffsetsGroupDesigned = 250;
struct PositionGroups {
    std::optional<int> checkedMode;  // none for a mode outside 0 to 2
    bool fixedPointEnabled = true;
    bool offsetsEnabled = true;
    int offsetsHeight = kOffsetsGroupDesigned;
    friend bool operator==(const PositionGroups&, const PositionGroups&) = default;
};
PositionGroups positionGroups(int mode);

// The five colour presets, texts as the boxes take them (preset 5's background "08080" included).
struct ColourPreset {
    const char* font;
    const char* background;
    const char* border;
};
const std::array<ColourPreset, 5>& colourPresets();

// The dialog centred over its owner (halves toward zero), kept off the area left of or above
// the desktop.
Point dialogPlace(const Rect& owner, Size dialog, Point desktopTopLeft);

// The style preview's picture centred in its 601 x 81 group, at least 5 from the left and 15
// from the top; all of these in the dialog's units, scaled with its DPI.
inline constexpr Size kPreviewSurface{588, 57};
inline constexpr Size kPreviewGroup{601, 81};
Point previewPlace(Size picture, int dpi = 96);
// A size given in the dialogs' units (pixels at 96 DPI) at `dpi`.
Size scaledToDpi(Size units, int dpi);
// The sample text the preview shows in the chosen style.
extern const char* const kPreviewSample;
