#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "layers/group_scale.h"
#include "layers/layer_file.h"
#include "layers/layer_names.h"
#include "map/layer_map.h"
#include "map/width_folding.h"
#include "support/fake_platform.h"
#include "support/jww_builder.h"

namespace {

// A drawing's names and groups: group 2 "平面図" at 1/100 with layer 3 "壁芯" written to,
// group 0 at 1/1, group 5 at 1/1.5, group 7 with a scale of 0; the rest empty names at 1/50.
struct DrawingFixture {
    // Column 0 of a row is the group's name and columns 1 to 16 are its layers, so rows[2][4] is
    // layer 3 of group 2. Empty entries let the table's own names show through.
    LayerNameRows rows;
    DrawingGroups groups;
    DrawingFixture() {
        rows[2][0] = "平面図";
        rows[2][4] = "壁芯";
        rows[2][5] = "ﾃﾞｨﾃｰﾙ";
        rows[9][0] = "ＰＬＡＮ２";
        rows[9][1] = "寸法";
        for (DrawingGroup& g : groups.groups) g.scale = 50.0;
        groups.groups[0].scale = 1.0;
        groups.groups[2].scale = 100.0;
        groups.groups[5].scale = 1.5;
        groups.groups[7].scale = std::nullopt;
        groups.writeGroup = 2;
        groups.groups[2].writeLayer = 3;
        groups.groups[2].state = layerWrite;
        groups.groups[2].layerStates[0] = layerHidden;
        groups.groups[2].layerStates[1] = layerDisplayOnly;
        groups.groups[2].layerStates[2] = layerEditable;
        groups.groups[2].layerStates[3] = layerWrite;
    }
    void show() const { layerNameTable().setDrawingNames(rows, groups); }
};

}  // namespace

class LayerMapTest : public CoreTest {};

// The denominator gets the fewest digits that still read back as the same double: a third needs
// sixteen 3s, while 1e20 is written out with all its zeros.
TEST_F(LayerMapTest, ScaleFractionsInTheirShortestDecimalForm) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1/1"},         {1.5, "1/1.5"},       {100.0, "1/100"},          {2.5, "1/2.5"},
        {0.5, "1/0.5"},       {1.0 / 3, "1/0.3333333333333333"},               {50000.0, "1/50000"},
        {1e20, "1/100000000000000000000"},          {123.456, "1/123.456"},
    };
    for (const auto& [denominator, expected] : cases) EXPECT_EQ(scaleFraction(denominator), expected) << expected;
    // Too small for 17 decimals: the exponent form, still reading back as the same value.
    const std::string tiny = scaleFraction(1e-300);
    // Guards the + 2 below: strtod has to start behind the "1/", or it would read just the 1.
    ASSERT_TRUE(tiny.starts_with("1/"));
    EXPECT_EQ(std::strtod(tiny.c_str() + 2, nullptr), 1e-300) << tiny;
}

namespace {

// The fewest decimals that the C library prints and reads back as the same double, else
// "%.17g": what the scale text must be, byte for byte.
std::string printedScale(double denominator) {
    char text[400];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, denominator);
        if (std::strtod(text, nullptr) == denominator) return std::string("1/") + text;
    }
    std::snprintf(text, sizeof text, "%.17g", denominator);
    return std::string("1/") + text;
}

}  // namespace

TEST_F(LayerMapTest, ScaleFractionsAreTheTextsTheCLibraryPrintsAndReadsBack) {
    // Halves at a place that read back (2^50 + 0.25 to one place: ties to even), numbers near
    // 2^53, fractions that need all 17 decimals or more, and the ends of the range.
    std::vector<double> values = {
        1125899906842624.25, 1125899906842624.75, 562949953421312.125, 4503599627370495.5, 9007199254740991.0,
        9007199254740992.0, 9007199254740994.0, 1e16, 1e17 + 8, 0.1, 0.2 + 0.1, 1e-17, 1.5e-17, 0.00012345678901234567,
        0.001234567890123456789, 5e-5, 1e-5, 4.9406564584124654e-324, 1.7976931348623157e308, 1.0 / 7, 22.0 / 7,
        100.0 / 3, 1234.5678, 0.0625, 33.333333333333336,
    };
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0; i < 3000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    for (int i = 0; i < 1000; ++i) {
        const double value = std::bit_cast<double>(random() >> 1);  // positive
        if (std::isfinite(value) && value > 0) values.push_back(value);
    }
    for (int n = 1; n <= 2000; ++n) values.push_back(n / 8.0 + n / 1000.0);
    for (const double value : values) ASSERT_EQ(scaleFraction(value), printedScale(value)) << printedScale(value);
}

// The folded text is a key for comparing, so only equality counts. A half-width kana and its
// separate voicing mark join into one character: ｶﾍﾞ has three, カベ two, and both give the same
// key.
TEST_F(LayerMapTest, WidthFoldingJoinsTheFormsUsersTypeInterchangeably) {
    const std::pair<const char*, const char*> same[] = {
        {"ＡＢＣ１２３", "abc123"}, {"ｚ", "Z"},           {"ｶﾍﾞ", "カベ"},      {"ﾊﾟﾈﾙ", "パネル"},
        {"ｳﾞｨﾗ", "ヴィラ"},         {"ｷｰ", "キー"},        {"ｯｬｮ", "ッャョ"},    {"ｦﾝ", "ヲン"},
        {"ﾃﾞｨﾃｰﾙ", "ディテール"},   {"ﾐﾑ", "ミム"},        {"｡｢｣､･", "。「」、・"},
    };
    for (const auto& [a, b] : same) EXPECT_EQ(foldWidth(a), foldWidth(b)) << a << " / " << b;
    // Folding must not go too far: plain, voiced and semi-voiced kana stay apart, as do hiragana
    // and katakana. A mark its kana cannot take is not dropped, so ｱﾞ differs from ア.
    const std::pair<const char*, const char*> different[] = {
        {"ｶ", "ガ"}, {"ﾊﾟ", "バ"}, {"ア", "あ"}, {"ガﾞ", "ギ"}, {"ｱﾞ", "ア"}, {"1", "２"}, {"ソ", "ゾ"},
    };
    for (const auto& [a, b] : different) EXPECT_NE(foldWidth(a), foldWidth(b)) << a << " / " << b;
    // A 0x5C second byte stays part of its character.
    EXPECT_EQ(foldWidth("ソ\\").size(), 2u);
}

// A hit's text is its number in hexadecimal digits, a space and the name as stored, even when the
// query matched only through folding: plan2 gives "9 ＰＬＡＮ２".
TEST_F(LayerMapTest, SearchListsGroupsAndLayersAcrossAllGroupsInOrder) {
    DrawingFixture().show();
    struct Case {
        const char* query;
        std::vector<std::string> texts;
    };
    // Part of a name is enough, but an empty query finds nothing rather than everything. The last
    // query ends in a bracket because default layer names have a hyphen there, which leaves group
    // 0 as the sole hit.
    const Case cases[] = {
        {"壁芯", {"2-3 壁芯"}},
        {"plan2", {"9 ＰＬＡＮ２"}},
        {"ﾃﾞｨﾃｰﾙ", {"2-4 ﾃﾞｨﾃｰﾙ"}},
        {"ディテ", {"2-4 ﾃﾞｨﾃｰﾙ"}},
        {"", {}},
        {"見つからない", {}},
        // Defaults of the file's table show through where the drawing has no name.
        {"3ｸﾞﾙｰﾌﾟ-Fﾚｲﾔ", {"3-F 3ｸﾞﾙｰﾌﾟ-Fﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)"}},
        {"0ｸﾞﾙｰﾌﾟ(", {"0 0ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const MapHit& hit : searchMap(layerNameTable(), c.query)) texts.push_back(hit.text);
        EXPECT_EQ(texts, c.texts) << c.query;
    }
    const std::vector<MapHit> hits = searchMap(layerNameTable(), "壁");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].group, 2);
    EXPECT_EQ(hits[0].layer, 3);
    // A group's hit comes before its layers' hits, groups in order.
    layerNameTable().setDrawingNames(std::nullopt);
    const std::vector<MapHit> all = searchMap(layerNameTable(), "ﾃﾞﾌｫﾙﾄ");
    // Each default name contains the word, so 16 groups with 1 + 16 hits make 272. Group 0 takes
    // hits 0 to 16, and hit 17 is group 1 itself, without a layer.
    ASSERT_EQ(all.size(), 272u);
    EXPECT_EQ(all[0].layer, std::nullopt);
    EXPECT_EQ(all[1].layer, 0);
    EXPECT_EQ(all[17].group, 1);
    EXPECT_EQ(all[17].layer, std::nullopt);
}

// Names, scales and states come from the table, the write flag from the marks passed in, so other
// marks can be shown without touching the table.
TEST_F(LayerMapTest, GroupAndLayerRowsCarryScalesStatesAndWriteMarks) {
    DrawingFixture().show();
    const WriteMarks marks = writeMarksOfDrawing(layerNameTable());
    EXPECT_EQ(marks.group, 2);
    EXPECT_EQ(marks.layers[2], 3);
    const auto groups = groupRows(layerNameTable(), marks);
    EXPECT_EQ(groups[2].number, "2");
    EXPECT_EQ(groups[2].name, "平面図");
    EXPECT_EQ(groups[2].scale, "S=1/100");
    EXPECT_TRUE(groups[2].write);
    EXPECT_EQ(groups[2].state, "書込");
    EXPECT_EQ(groups[0].scale, "S=1/1");
    EXPECT_EQ(groups[5].scale, "S=1/1.5");
    EXPECT_EQ(groups[7].scale, "") << "an unusable scale shows none";
    EXPECT_EQ(groups[15].number, "F");
    EXPECT_EQ(groups[15].name, "Fｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
    EXPECT_FALSE(groups[15].write);
    EXPECT_EQ(groups[15].state, "非表示");

    const auto layers = layerRows(layerNameTable(), 2, marks);
    EXPECT_EQ(layers[3].name, "壁芯");
    EXPECT_TRUE(layers[3].write);
    EXPECT_EQ(layers[0].state, "非表示");
    EXPECT_EQ(layers[1].state, "表示のみ");
    EXPECT_EQ(layers[2].state, "編集可");
    EXPECT_EQ(layers[3].state, "書込");
    EXPECT_EQ(layers[6].name, "2ｸﾞﾙｰﾌﾟ-6ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)");
    EXPECT_FALSE(layers[6].write);

    // Live marks go over the drawing's.
    WriteMarks live = marks;
    // Only the copy changes; the drawing still has group 2 as its write group. Row 2 must lose its
    // mark all the same, because the marks replace the drawing's choice instead of adding to it.
    live.group = 9;
    live.layers[9] = 0;
    EXPECT_TRUE(groupRows(layerNameTable(), live)[9].write);
    EXPECT_FALSE(groupRows(layerNameTable(), live)[2].write);
    EXPECT_TRUE(layerRows(layerNameTable(), 9, live)[0].write);

    // Names of a layer-name file: no scale, no state, nothing marked.
    layerNameTable().setDrawingNames(std::nullopt);
    const WriteMarks none = writeMarksOfDrawing(layerNameTable());
    EXPECT_EQ(none.group, std::nullopt);
    for (const MapRow& row : groupRows(layerNameTable(), none)) {
        EXPECT_EQ(row.scale, "");
        EXPECT_EQ(row.state, "");
        EXPECT_FALSE(row.write);
    }
}

TEST_F(LayerMapTest, ClipboardTextHoldsAll256LayersAsTheyAreShown) {
    DrawingFixture().show();
    const std::string text = mapClipboardText(layerNameTable());
    std::vector<std::string> lines;
    // The body moves start past each CR LF. The assertion also ends the test when none is found,
    // since npos + 2 wraps round to 1 and the loop would start over.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0], "0\t0\t0ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t0ｸﾞﾙｰﾌﾟ-0ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t1/1");
    EXPECT_EQ(lines[2 * 16 + 3], "2\t3\t平面図\t壁芯\t1/100");
    EXPECT_EQ(lines[5 * 16 + 10], "5\tA\t5ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t5ｸﾞﾙｰﾌﾟ-Aﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t1/1.5");
    EXPECT_EQ(lines[7 * 16], "7\t0\t7ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t7ｸﾞﾙｰﾌﾟ-0ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t");
    EXPECT_EQ(lines[255], "F\tF\tFｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\tFｸﾞﾙｰﾌﾟ-Fﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)\t1/50");

    // Names are copied as they are, spaces included; a file's names have no scale field.
    LayerNameRow row = {" 外 ", "  a", "b  "};
    layerNameTable().setDrawingNames(std::nullopt);
    layerNameTable().setRow(1, row);
    const std::string fromFile = mapClipboardText(layerNameTable());
    EXPECT_NE(fromFile.find("1\t0\t 外 \t  a\t\r\n1\t1\t 外 \tb  \t\r\n"), std::string::npos);
}

// popupText takes a name column, not a layer number: index 4 is layer 3 and index 0 the group. A
// layer shows its group's scale, after a full-width space.
TEST_F(LayerMapTest, PopupTextAddsTheGroupScaleOnlyWhenAskedAndKnown) {
    DrawingFixture drawing;
    struct Case {
        const char* what;
        bool option, fromDrawing;
        int group, index;
        std::string expected;
    };
    const Case cases[] = {
        {"layer with the option on", true, true, 2, 4, "壁芯　S=1/100"},
        {"group with the option on", true, true, 2, 0, "平面図　S=1/100"},
        {"1/1.5", true, true, 5, 1, "5ｸﾞﾙｰﾌﾟ-0ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)　S=1/1.5"},
        {"option off", false, true, 2, 4, "壁芯"},
        {"unusable scale", true, true, 7, 0, "7ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)"},
        {"names from a file", true, false, 2, 4, "2ｸﾞﾙｰﾌﾟ-3ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)"},
    };
    for (const Case& c : cases) {
        // The option and the table outlive a case, so both are set anew each time.
        CM::blShowGroupScale = c.option;
        if (c.fromDrawing)
            drawing.show();
        else
            layerNameTable().setDrawingNames(std::nullopt);
        EXPECT_EQ(popupText(c.group, c.index), c.expected) << c.what;
    }
    // A drawing read without its groups (none known) has no scale either.
    CM::blShowGroupScale = true;
    layerNameTable().setDrawingNames(drawing.rows);
    EXPECT_EQ(popupText(2, 4), "壁芯");
}

TEST_F(LayerMapTest, EveryChangeOfTheShownNamesMovesTheRevision) {
    const auto r0 = layerNameTable().changes();
    DrawingFixture().show();
    const auto r1 = layerNameTable().changes();
    EXPECT_NE(r1, r0);
    layerNameTable().setRow(0, LayerNameRow{});
    const auto r2 = layerNameTable().changes();
    EXPECT_NE(r2, r1);
    fcSetDefaultLayName();
    EXPECT_NE(layerNameTable().changes(), r2);
    // Restoring the defaults changes the rows beneath the drawing, not the drawing's own names, so
    // its groups survive.
    EXPECT_EQ(layerNameTable().drawingGroups().has_value(), true);
    layerNameTable().setDrawingNames(std::nullopt, DrawingFixture().groups);
    EXPECT_FALSE(layerNameTable().drawingGroups()) << "no groups without the drawing's names";
}

TEST_F(LayerMapTest, ADrawingReadAsTheLayerNameFileGivesItsScalesAndASettingsFileNone) {
    TempFolder folder;
    jww::Drawing d;
    d.layer(4, 2) = jww::wide(u"通り芯");
    d.groupFields[4].scale = 200.0;
    // A negative scale is unusable. Group 6 has no name either, and its popup must then be empty,
    // not a scale on its own.
    d.groupFields[6].scale = -1.0;
    folder.write("plan.jww", d.bytes());
    folder.write("names.jwf", "LAYNAM_4=設備,通り芯\r\n");
    CM::blShowGroupScale = true;

    CM::intLayNameNun = 1;
    CM::strLayFile1 = folder.file("plan.jww");
    fcReadLayName();
    EXPECT_EQ(popupText(4, 3), "通り芯　S=1/200");
    EXPECT_EQ(popupText(6, 0), "") << "the drawing's empty name, no scale to add";
    EXPECT_EQ(groupRows(layerNameTable(), writeMarksOfDrawing(layerNameTable()))[4].scale, "S=1/200");

    // Following an open drawing, its groups count while its names show, the file's afterwards.
    DrawingFixture followed;
    // Name and scale can come from different sources: the fixture does not name layer 2 of group
    // 4, so the file's name shows, but with the fixture's 1/50 instead of the file's 1/200.
    followed.show();
    EXPECT_EQ(popupText(2, 0), "平面図　S=1/100");
    EXPECT_EQ(popupText(4, 3), "通り芯　S=1/50");
    layerNameTable().setDrawingNames(std::nullopt);
    EXPECT_EQ(popupText(4, 3), "通り芯　S=1/200");

    CM::strLayFile1 = folder.file("names.jwf");
    fcReadLayName();
    EXPECT_EQ(popupText(4, 1), "通り芯");
    EXPECT_FALSE(layerNameTable().drawingGroups());

    // A missing file gives the defaults, without a scale.
    CM::strLayFile1 = folder.file("plan.jww");
    // Brings the groups back first; the settings file left none, so the check on the missing file
    // would otherwise prove nothing.
    fcReadLayName();
    EXPECT_TRUE(layerNameTable().drawingGroups());
    CM::strLayFile1 = folder.file("gone.jww");
    fcReadLayName();
    EXPECT_FALSE(layerNameTable().drawingGroups());
}
