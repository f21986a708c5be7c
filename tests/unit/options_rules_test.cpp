/*
 * Checks the option dialog's rules as plain functions, apart from the shared state: label texts,
 * list entries and their indices, font sorting, the position mode table, colour presets and window
 * placement. Most tests walk a table of inputs and hand-computed results and name the case when
 * one fails. Lookups answer with an empty optional when a value has no entry, and the placements
 * centre first and apply their limits afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/option_rules.h"
#include "settings/settings.h"

// Values outside a control's range, such as 6000 or -5 as transparency, are printed unchanged;
// limiting is not the labels' job.
TEST(OptionRules, ValueLabelsShowTheValueItselfUnlimited) {
    struct Case {
        int value;
        std::string ms, transparency;
    };
    for (const Case& c : std::vector<Case>{{100, "100ms", "透明度 100 ％"},
                                           {37, "37ms", "透明度 37 ％"},
                                           {6000, "6000ms", "透明度 6000 ％"},
                                           {-5, "-5ms", "透明度 -5 ％"}}) {
        EXPECT_EQ(millisecondsLabel(c.value), c.ms);
        EXPECT_EQ(transparencyLabel(c.value), c.transparency);
    }
}

TEST(OptionRules, FadeTimesAreTheTwentySixEntriesWithout1900) {
    // The steps widen: 100 up to 1800, then 2000, 250 up to 3000, 500 up to 4000 and finally 5000.
    // An index therefore cannot be computed from the value by one division.
    const std::vector<int> expected{100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100, 1200, 1300,
                                    1400, 1500, 1600, 1700, 1800, 2000, 2250, 2500, 2750, 3000, 3500, 4000, 5000};
    const auto& entries = fadeTimeEntries();
    EXPECT_EQ(std::vector<int>(entries.begin(), entries.end()), expected);
    EXPECT_EQ(fadeTimeIndex(100), 0);
    EXPECT_EQ(fadeTimeIndex(2000), 18);
    EXPECT_EQ(fadeTimeIndex(5000), 25);
    for (int missing : {1900, 0, 150, 5100, -100}) EXPECT_EQ(fadeTimeIndex(missing), std::nullopt) << missing;
}

TEST(OptionRules, ListIndicesOfStoredValues) {
    struct Case {
        const char* what;
        // Both are optionals, so "no entry" is compared like any other result. The lookups already
        // run while the table is being built.
        std::optional<int> got, expected;
    };
    for (const Case& c : std::vector<Case>{
             {"offset -100", offsetIndex(-100), 0},
             {"offset 0", offsetIndex(0), 100},
             {"offset 100", offsetIndex(100), 200},
             {"offset -101", offsetIndex(-101), std::nullopt},
             {"offset 101", offsetIndex(101), std::nullopt},
             {"x 0 of 1920", pixelIndex(0, 1920), 0},
             {"x 1919 of 1920", pixelIndex(1919, 1920), 1919},
             {"x 1920 of 1920", pixelIndex(1920, 1920), std::nullopt},
             {"x -1", pixelIndex(-1, 1920), std::nullopt},
             {"size 1", fontSizeIndex(1), 0},
             {"size 12", fontSizeIndex(12), 11},
             {"size 50", fontSizeIndex(50), 49},
             {"size 0", fontSizeIndex(0), std::nullopt},
             {"size 51", fontSizeIndex(51), std::nullopt},
         })
        EXPECT_EQ(c.got, c.expected) << c.what;
    // First, middle and last index go to an offset and back, which ties offsetAt and offsetIndex
    // together.
    for (int index : {0, 100, 200}) EXPECT_EQ(offsetIndex(offsetAt(index)), index);
}

// Eleven names go in and eight come out: the two starting with "@" are dropped and the second
// "Arial" is merged. "Tahoma" and "tahoma" differ in bytes, so both stay, with the capital first.
// In code page 932 the full-width names start with the bytes 81, 82 and 83, which gives their
// order.
TEST(OptionRules, FontFamiliesSortedWithoutRegardToCaseEachOnceWithoutVerticalVariants) {
    // "ソ" ends in the byte of a backslash; "＠" is not "@".
    const std::vector<std::string> installed{"tahoma", "Arial", "@ＭＳ ゴシック", "ＭＳ ゴシック", "Arial",
                                             "Courier New", "arial black", "ソフト", "@Arial", "＠font", "Tahoma"};
    // Double-byte names follow in code page 932 byte order.
    const std::vector<std::string> expected{"Arial", "arial black", "Courier New", "Tahoma", "tahoma",
                                            "＠font", "ＭＳ ゴシック", "ソフト"};
    EXPECT_EQ(sortedFontFamilies(installed), expected);
    EXPECT_EQ(entryIndex(expected, "Tahoma"), 3);
    EXPECT_EQ(entryIndex(expected, "tahoma"), 4) << "chosen byte for byte";
    EXPECT_EQ(entryIndex(expected, "TAHOMA"), std::nullopt);
}

// Modes 0, 1 and 2 have rows of their own; 5 and -1 stand for the rest, which check no mode and
// share one row.
TEST(OptionRules, PositionModeTable) {
    struct Case {
        int mode;
        PositionGroups expected;
    };
    for (const Case& c : std::vector<Case>{{0, {0, false, true, 281}},
                                           {1, {1, false, false, 15}},
                                           {2, {2, true, false, 15}},
                                           {5, {std::nullopt, true, true, 250}},
                                           {-1, {std::nullopt, true, true, 250}}})
        EXPECT_EQ(positionGroups(c.mode), c.expected) << "mode " << c.mode;
}

TEST(OptionRules, PresetsAndTheColoursTheyGive) {
    struct Case {
        std::string font, background, border;
        // Holds red in the lowest byte, so the text FFFFE1 becomes 0xE1FFFF and FF8000 becomes
        // 0x0080FF.
        Colour backgroundColour;
    };
    const std::vector<Case> expected{{"000000", "FFFFE1", "000000", 0xE1FFFF},
                                     {"FFFF00", "0000FF", "000000", 0xFF0000},
                                     {"FFFFFF", "FF8000", "FFFFFF", 0x0080FF},
                                     {"FFFFFF", "FF0080", "FFFFFF", 0x8000FF},
                                     {"FFFFFF", "08080", "0080FF", 0x808000}};
    const auto& presets = colourPresets();
    // The loop is bounded by the real presets and indexes the expected table, so a new preset
    // needs a row there as well.
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].font, expected[i].font) << "preset " << i + 1;
        EXPECT_EQ(presets[i].background, expected[i].background) << "preset " << i + 1;
        EXPECT_EQ(presets[i].border, expected[i].border) << "preset " << i + 1;
        EXPECT_EQ(fcHexToColor(presets[i].background), expected[i].backgroundColour) << "preset " << i + 1;
    }
    // Going through the colour value normalises the text: the five digits "08080" give 0x808000,
    // which comes back with six.
    EXPECT_EQ(fcColorToHex(fcHexToColor(presets[4].background)), "008080");
}

TEST(OptionRules, DialogCentredOverItsOwnerAndKeptOnTheDesktop) {
    struct Case {
        // Given as left, top, right and bottom, not as a width and height.
        Rect owner;
        Size dialog;
        Point desktop, expected;
    };
    // In the first case the owner is 500 × 300, so x = 100 + (500 - 300) / 2 = 200 and y = 100 +
    // (300 - 200) / 2 = 150. In the last one the left edge -900 + 250 = -650 stays, as the desktop
    // starts at -1920, while y would be -100 and is raised to 0.
    for (const Case& c : std::vector<Case>{
             {{100, 100, 600, 400}, {300, 200}, {0, 0}, {200, 150}},
             {{0, 0, 501, 301}, {300, 200}, {0, 0}, {100, 50}},     // halves toward zero
             {{0, 0, 200, 100}, {672, 413}, {0, 0}, {0, 0}},        // would start left of and above the desktop
             {{-900, -50, -100, 50}, {300, 200}, {-1920, 0}, {-650, 0}},
         })
        EXPECT_EQ(dialogPlace(c.owner, c.dialog, c.desktop), c.expected);
}

TEST(OptionRules, PreviewCentredInItsGroupWithMinimumMargins) {
    struct Case {
        Size picture;
        Point expected;
    };
    // The group is 601 × 81 and the least margins are 5 and 15. A 201 × 21 picture gets 400 / 2 =
    // 200 and 60 / 2 = 30; one 706 wide would start left of the group and gets 5. The sizes 591
    // and 589 lie at the edge of the rule: 10 / 2 = 5 and 12 / 2 = 6.
    for (const Case& c : std::vector<Case>{{{201, 21}, {200, 30}},
                                           {{200, 20}, {200, 30}},
                                           {{706, 30}, {5, 25}},
                                           {{591, 50}, {5, 15}},
                                           {{589, 49}, {6, 16}},
                                           {{100, 90}, {250, 15}}})
        EXPECT_EQ(previewPlace(c.picture), c.expected) << c.picture.width << " x " << c.picture.height;
}

TEST(OptionRules, PreviewAtAHigherDpiCentresInTheScaledGroupWithScaledMargins) {
    // At 150 % the group is 902 × 122 (601 × 81 scaled, rounded), the margins 8 and 23.
    struct Case {
        Size picture;
        Point expected;
    };
    // With 302 × 32 the result is (902 - 302) / 2 = 300 and (122 - 32) / 2 = 45. At a height of 90
    // centring would give 16, so the scaled margin 23 takes over.
    for (const Case& c : std::vector<Case>{{{302, 32}, {300, 45}},
                                           {{1000, 30}, {8, 46}},
                                           {{300, 90}, {301, 23}}})
        EXPECT_EQ(previewPlace(c.picture, 144), c.expected) << c.picture.width << " x " << c.picture.height;
    // 601 · 1.5 = 901.5 and 81 · 1.5 = 121.5 are both rounded up. At 96 dpi a size must come back
    // unchanged.
    EXPECT_EQ(scaledToDpi(kPreviewGroup, 144), (Size{902, 122}));
    EXPECT_EQ(scaledToDpi(kPreviewSurface, 192), (Size{1176, 114}));
    EXPECT_EQ(scaledToDpi(kPreviewSurface, 96), kPreviewSurface);
}
