#include "options/option_rules.h"

#include <algorithm>

#include "core/mul_div.h"
#include "text/cp932_text.h"

std::string millisecondsLabel(int value) { return std::to_string(value) + "ms"; }

std::string transparencyLabel(int percent) { return "透明度 " + std::to_string(percent) + " ％"; }

const std::array<int, 26>& fadeTimeEntries() {
    static const std::array<int, 26> entries = [] {
        std::array<int, 26> e{};
        // Entries 0 to 17 are 100 to 1800 in steps of 100; the eight longer times follow from
        // entry 18. The two parts fill the 26 places exactly, so a change to either must go with
        // the array's size.
        for (int i = 0; i < 18; ++i) e[i] = (i + 1) * 100;
        const int longer[] = {2000, 2250, 2500, 2750, 3000, 3500, 4000, 5000};
        std::copy(std::begin(longer), std::end(longer), e.begin() + 18);
        return e;
    }();
    return entries;
}

// Only an exact entry counts: 1800 gives 17, while 1900 gives none rather than a neighbour.
std::optional<int> fadeTimeIndex(int milliseconds) {
    const auto& entries = fadeTimeEntries();
    const auto at = std::find(entries.begin(), entries.end(), milliseconds);
    if (at == entries.end()) return std::nullopt;
    return static_cast<int>(at - entries.begin());
}

// The list runs from -100 to 100, 201 entries, so -100 is entry 0, 0 is entry 100 and 100 is entry
// 200.
std::optional<int> offsetIndex(int value) {
    if (value < -100 || value > 100) return std::nullopt;
    return value + 100;
}

// The reverse of offsetIndex. The index is not checked, so pass only one from 0 to 200.
int offsetAt(int index) { return index - 100; }

std::optional<int> pixelIndex(int value, int count) {
    if (value < 0 || value >= count) return std::nullopt;
    return value;
}

// Entry 0 stands for 1 point, hence the shift by one.
std::optional<int> fontSizeIndex(int points) {
    if (points < 1 || points > kFontSizeEntryCount) return std::nullopt;
    return points - 1;
}

namespace {

// Latin letters folded to lower case; the second byte of a double-byte character is left
// alone, since it can look like a Latin letter.
std::string folded(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (isCp932LeadByte(c)) {
            // Steps over the second byte: ア is 0x83 0x41, and folding that 0x41 as an "A" would
            // turn it into another character.
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> sortedFontFamilies(std::vector<std::string> families) {
    // On Windows a leading "@" marks the variant of a font for vertical writing.
    std::erase_if(families, [](const std::string& name) { return name.empty() || name[0] == '@'; });
    // Sorting by bytes brings duplicates together, as std::unique removes only neighbours. It also
    // sets the order the later stable sort keeps among equals: "Arial" before "arial".
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    // Names equal but for case keep a fixed order among themselves.
    std::stable_sort(families.begin(), families.end(),
                     [](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
    return families;
}

// Compares bytes exactly, so a name differing only in case is not found.
std::optional<int> entryIndex(const std::vector<std::string>& entries, const std::string& name) {
    const auto at = std::find(entries.begin(), entries.end(), name);
    if (at == entries.end()) return std::nullopt;
    return static_cast<int>(at - entries.begin());
}

PositionGroups positionGroups(int mode) {
    switch (mode) {
        case 0: return {0, false, true, kOffsetsGroupOpen};
        case 1: return {1, false, false, kOffsetsGroupFolded};
        case 2: return {2, true, false, kOffsetsGroupFolded};
        // Leaves the checked mode empty, which populateOptions tests for in order to log the
        // value.
        default: return {};
    }
}

const std::array<ColourPreset, 5>& colourPresets() {
    static const std::array<ColourPreset, 5> presets{{
        {"000000", "FFFFE1", "000000"},
        {"FFFF00", "0000FF", "000000"},
        {"FFFFFF", "FF8000", "FFFFFF"},
        {"FFFFFF", "FF0080", "FFFFFF"},
        // Five digits, kept as users have them in their files: it reads as 008080.
        {"FFFFFF", "08080", "0080FF"},
    }};
    return presets;
}

// Centres the dialog on its owner, then holds it to the desktop's left and top edges: 600 wide
// over an owner from 0 to 400 gives -100, raised to 0 on a desktop starting there. The right and
// bottom edges are not limited.
Point dialogPlace(const Rect& owner, Size dialog, Point desktopTopLeft) {
    const int left = owner.left + (owner.right - owner.left - dialog.width) / 2;
    const int top = owner.top + (owner.bottom - owner.top - dialog.height) / 2;
    return {std::max(left, desktopTopLeft.x), std::max(top, desktopTopLeft.y)};
}

Point previewPlace(Size picture, int dpi) {
    const Size group = scaledToDpi(kPreviewGroup, dpi);
    return {std::max((group.width - picture.width) / 2, mulDiv(5, dpi, 96)),
            std::max((group.height - picture.height) / 2, mulDiv(15, dpi, 96))};
}

Size scaledToDpi(Size units, int dpi) { return {mulDiv(units.width, dpi, 96), mulDiv(units.height, dpi, 96)}; }

const char* const kPreviewSample = "ABC abc 123 ＡＢＣ ａｂｃ １２３ あいう 亜尹卯 ｱｲｳ";
