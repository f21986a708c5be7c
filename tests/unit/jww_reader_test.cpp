/*
 * Feeds built drawings to the layer name reader and checks the names, group settings and error it
 * returns. A test alters the fields of a jww::Drawing, then bytes() turns them into a file image;
 * names start out tagged with their place, so a shift by one slot shows. Broken images come from
 * cutting those bytes or planting a length prefix that claims too much. The last tests take the
 * UTF-16 conversion alone, then the reading of a file through a FileStore held in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "text/cp932_text.h"
#include "layers/jww_reader.h"
#include "support/jww_builder.h"

using namespace std::string_literals;

namespace {

// "G<group>" and "L<group>-<layer>": every slot named after its place, so a name read from the
// wrong place shows. Built by appending (GCC 12 warns falsely on "literal" + std::string).
std::string groupTag(int g) { return std::string(1, 'G').append(std::to_string(g)); }
// The dash keeps apart slots that would otherwise share a tag, such as L1-11 and L11-1.
std::string layerTag(int g, int l) {
    return std::string(1, 'L').append(std::to_string(g)).append(1, '-').append(std::to_string(l));
}

// Names go in as archive strings, length prefix included. Fields not set here keep the builder's
// defaults, such as the scale of 1.0 that the file reading test expects.
jww::Drawing namedDrawing() {
    jww::Drawing d;
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) d.layer(g, l) = jww::narrow(layerTag(g, l));
        d.groups[g] = jww::narrow(groupTag(g));
    }
    return d;
}

// Units are written low byte first without looking at pairs, so a lone surrogate reaches the
// converter unchanged.
std::string utf16le(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) jww::appendLittle(out, unit, 2);
    return out;
}

}  // namespace

TEST(JwwReaderTest, NamesComeGroupByGroupIntoTheTableLayout) {
    const JwwLayerNames names = readJwwLayerNames(namedDrawing().bytes());
    ASSERT_EQ(names.error, JwwError::none);
    for (int g = 0; g < 16; ++g) {
        // Column 0 of a row holds the group's own name and layer l sits in column l + 1, so layer
        // 4 of group 3 is rows[3][5].
        EXPECT_EQ(names.rows[g][0], groupTag(g));
        for (int l = 0; l < 16; ++l) EXPECT_EQ(names.rows[g][l + 1], layerTag(g, l));
    }
}

TEST(JwwReaderTest, TextsInEitherEncodingAndEveryLengthForm) {
    struct Case {
        const char* what;
        std::string memo;   // archive string
        std::string field;  // archive string put in group 3 layer 5 and group 9's name
        std::string expected;
    };
    const std::string longCp932(300, 'x');
    // 70000 is more than a 16-bit length can hold, so this text needs the double-word form, while
    // the 300 bytes above need only the word form.
    const std::u16string longWide(70000, u'壁');
    std::string longWideExpected;
    for (int i = 0; i < 70000; ++i) longWideExpected += "壁";
    // In the last case the yen sign, the surrogate pair and the lone \xD800 each become one "?".
    // Its literal is split before "d" because the hex escape would otherwise take the d as one
    // more digit.
    const Case cases[] = {
        {"code page 932 name", jww::narrow(""), jww::narrow("通り芯ｶﾞｲｺｳ"), "通り芯ｶﾞｲｺｳ"},
        {"UTF-16 name", jww::narrow(""), jww::wide(u"平面図・一階ｶﾞｲｺｳA"), "平面図・一階ｶﾞｲｺｳA"},
        {"empty UTF-16 memo and name", "\xFF\xFE\xFF\x00"s, "\xFF\xFE\xFF\x00"s, ""},
        {"empty code page 932 name", jww::narrow("memo"), jww::narrow(""), ""},
        {"long memo with a word length", jww::narrow(std::string(1000, 'm')), jww::narrow("a"), "a"},
        {"long UTF-16 memo with a double-word length", jww::wide(longWide), jww::narrow("a"), "a"},
        {"name of 300 bytes behind the 0xFF escape", jww::narrow(""), jww::narrow(longCp932), longCp932},
        {"name of 255 bytes, the first escaped length", jww::narrow(""), jww::narrow(std::string(255, 'y')),
         std::string(255, 'y')},
        {"name of 254 bytes, the last short length", jww::narrow(""), jww::narrow(std::string(254, 'z')),
         std::string(254, 'z')},
        {"UTF-16 name of 70000 characters", jww::narrow(""), jww::wide(longWide), longWideExpected},
        {"characters code page 932 lacks become ?", jww::narrow(""), jww::wide(u"a\u00A5b\U0001F600c\xD800" u"d"),
         "a?b?c?d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jww::Drawing d = namedDrawing();
        // The memo lies ahead of the names in the file, so a wrong length here would shift the
        // names behind it.
        d.memo = c.memo;
        d.layer(3, 5) = c.field;
        d.groups[9] = c.field;
        const JwwLayerNames names = readJwwLayerNames(d.bytes());
        ASSERT_EQ(names.error, JwwError::none);
        EXPECT_EQ(names.rows[3][6], c.expected);
        EXPECT_EQ(names.rows[9][0], c.expected);
        // The names around them stay in their places.
        EXPECT_EQ(names.rows[3][5], "L3-4");
        EXPECT_EQ(names.rows[3][7], "L3-6");
        EXPECT_EQ(names.rows[15][0], "G15");
    }
}

TEST(JwwReaderTest, GroupStatesWriteLayersAndScalesInBothEncodings) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double saved;
        // Unset unless the saved scale is finite and greater than zero.
        std::optional<double> read;
    };
    // Group g carries cases[g]; the write layer of group g is 15 - g, its state g % 4.
    const Case cases[] = {
        {"1/1", 1.0, 1.0},
        {"1/1.5", 1.5, 1.5},
        {"1/100", 100.0, 100.0},
        {"1/50000", 50000.0, 50000.0},
        {"a tiny but positive scale", 1e-300, 1e-300},
        {"zero", 0.0, std::nullopt},
        {"negative zero", -0.0, std::nullopt},
        {"negative", -100.0, std::nullopt},
        {"not a number", nan, std::nullopt},
        {"infinite", inf, std::nullopt},
        {"minus infinite", -inf, std::nullopt},
    };
    struct Encoding {
        std::uint32_t version;
        bool utf16;
    };
    // In the second round only the memo and two names are UTF-16; the others stay in code page
    // 932. One drawing then mixes both forms, so the encoding has to be told string by string, not
    // by version.
    for (const Encoding e : {Encoding{600, false}, Encoding{700, true}}) {
        SCOPED_TRACE(e.version);
        jww::Drawing d = namedDrawing();
        d.version = e.version;
        if (e.utf16) {
            d.memo = jww::wide(u"図面メモ");
            d.groups[2] = jww::wide(u"平面図");
            d.layer(2, 3) = jww::wide(u"壁芯");
        } else {
            d.memo = jww::narrow("図面メモ");
            d.groups[2] = jww::narrow("平面図");
            d.layer(2, 3) = jww::narrow("壁芯");
        }
        d.writeGroup = 2;
        for (int g = 0; g < 16; ++g) {
            d.groupFields[g].state = g % 4;
            // 15 - g differs from g for every group, so a reader that returned the group number
            // instead would fail.
            d.groupFields[g].writeLayer = 15 - g;
            // There are eleven cases for sixteen groups; groups 11 to 15 are filled up with 1.0.
            d.groupFields[g].scale = g < static_cast<int>(std::size(cases)) ? cases[g].saved : 1.0;
            // Layer 2 of group 3 carries 5 % 4 = 1 and its neighbours 0 and 2, so states read one
            // place off do not match.
            for (int l = 0; l < 16; ++l) d.groupFields[g].layerStates[l] = (g + l) % 4;
        }
        const JwwLayerNames names = readJwwLayerNames(d.bytes());
        ASSERT_EQ(names.error, JwwError::none);
        EXPECT_EQ(names.rows[2][0], "平面図");
        EXPECT_EQ(names.rows[2][4], "壁芯");
        EXPECT_EQ(names.layout.writeGroup, 2);
        for (int g = 0; g < 16; ++g) {
            const DrawingGroup& group = names.layout.groups[g];
            EXPECT_EQ(group.state, static_cast<std::uint32_t>(g % 4)) << g;
            EXPECT_EQ(group.writeLayer, 15 - g) << g;
            for (int l = 0; l < 16; ++l) EXPECT_EQ(group.layerStates[l], static_cast<std::uint32_t>((g + l) % 4));
            if (g < static_cast<int>(std::size(cases))) {
                EXPECT_EQ(group.scale, cases[g].read) << cases[g].what;
            }
        }
    }
}

TEST(JwwReaderTest, AWriteGroupOrLayerOutsideTheDigitsIsUnknown) {
    // 16 is the first value past the digits 0 to F. The other two turn negative as a signed 32-bit
    // number, so a check for "greater than 15" made after such a conversion would let them
    // through.
    for (std::uint32_t saved : {16u, 0xFFFFFFFFu, 0x80000000u}) {
        jww::Drawing d = namedDrawing();
        d.writeGroup = saved;
        d.groupFields[4].writeLayer = saved;
        d.groupFields[5].writeLayer = 15;
        const JwwLayerNames names = readJwwLayerNames(d.bytes());
        // An unusable write group or layer is no failed reading: the names still count.
        ASSERT_EQ(names.error, JwwError::none);
        EXPECT_EQ(names.layout.writeGroup, std::nullopt) << saved;
        EXPECT_EQ(names.layout.groups[4].writeLayer, std::nullopt) << saved;
        EXPECT_EQ(names.layout.groups[5].writeLayer, 15);
    }
}

TEST(JwwReaderTest, VersionsAndSignatures) {
    for (std::uint32_t version : {230u, 300u, 351u, 420u, 600u, 700u}) {
        jww::Drawing d = namedDrawing();
        d.version = version;
        EXPECT_EQ(readJwwLayerNames(d.bytes()).error, JwwError::none) << version;
    }
    // 229 and 701 lie just outside the accepted range. 0x02BC0000 is 700 moved up by 16 bits,
    // which is refused only if the version is read as a whole.
    for (std::uint32_t version : {0u, 229u, 701u, 800u, 0x02BC0000u}) {
        jww::Drawing d = namedDrawing();
        d.version = version;
        EXPECT_EQ(readJwwLayerNames(d.bytes()).error, JwwError::unknownVersion) << version;
    }
    const std::string drawing = namedDrawing().bytes();
    // The eight signature bytes must match exactly and from the first byte: seven of them, a small
    // j, or a zero byte in front are each refused.
    for (const std::string& bytes : {""s, "JwwData"s, "jwwData."s + drawing.substr(8), "LAYNAM_0=a,b\r\n"s,
                                     "\x00JwwData."s}) {
        EXPECT_EQ(readJwwLayerNames(bytes).error, JwwError::notADrawing) << bytes;
        EXPECT_FALSE(startsLikeJww(bytes));
    }
    // The bare signature is enough for this check, though reading a file of those eight bytes ends
    // in truncated.
    EXPECT_TRUE(startsLikeJww("JwwData."));
}

TEST(JwwReaderTest, EveryShorterFileFailsAndAFieldBoundaryCutCountsAsTruncated) {
    jww::Drawing d = namedDrawing();
    d.memo = jww::wide(std::u16string(300, u'メ'));  // a multi-byte length prefix to cut into
    d.layer(0, 0) = jww::narrow(std::string(400, 'n'));
    d.layer(7, 7) = jww::wide(u"壁");
    // A cut inside bytes that follow the names would still read without error, so the drawing has
    // to end with its last name.
    d.after.clear();
    // A scale the reader accepts, as the whole file proves below, so that an unset scale in the
    // loop can only come from the cut.
    d.groupFields[15].scale = 100.0;
    const std::string whole = d.bytes();
    ASSERT_EQ(readJwwLayerNames(whole).error, JwwError::none);
    ASSERT_EQ(readJwwLayerNames(whole).layout.groups[15].scale, 100.0);

    // Where each field ends: signature, version, memo, paper size, write group, every group's
    // block, the rest of the fixed fields, then every name.
    const std::size_t m = 12 + d.memo.size();
    // 8 bytes of signature and 4 of version put the memo at 12 and its end at m; paper size and
    // write group add 4 bytes each.
    std::vector<std::size_t> boundaries = {8, 12, m, m + 4, m + 8};
    for (int g = 0; g < 16; ++g) {
        const std::size_t block = m + 8 + 148 * g;
        boundaries.insert(boundaries.end(), {block + 4, block + 8, block + 16, block + 20, block + 148});
    }
    // The sixteen blocks of 148 bytes run from m + 8 to m + 2376, and the remaining fixed fields
    // take 156 bytes more.
    boundaries.push_back(m + 2532);
    // All layer names come before the group names in the file, and each size includes the length
    // prefix.
    for (const std::string& name : d.layers) boundaries.push_back(boundaries.back() + name.size());
    for (const std::string& name : d.groups) boundaries.push_back(boundaries.back() + name.size());
    // Proves that the offsets added up by hand agree with the builder. The last one is the uncut
    // file, which is no cut and is dropped next.
    ASSERT_EQ(boundaries.back(), whole.size());
    boundaries.pop_back();

    // Starts at 8 because fewer bytes fail as no drawing at all. Either error will do here, since
    // which one comes depends on where in a field the cut falls.
    for (std::size_t size = 8; size < whole.size(); ++size) {
        const JwwLayerNames names = readJwwLayerNames(std::string_view(whole).substr(0, size));
        ASSERT_TRUE(names.error == JwwError::truncated || names.error == JwwError::lengthBeyondFile) << size;
        EXPECT_EQ(names.rows[0][1], "") << "names of a failed reading are left empty";
        EXPECT_EQ(names.layout.groups[15].scale, std::nullopt) << size;
        // Group 0 comes first in the file, so even settings read in full before the cut must not
        // be handed back.
        EXPECT_EQ(names.layout.groups[0].writeLayer, std::nullopt) << size;
    }
    // At a boundary nothing of the next field is left, not even a length that could point past the
    // end, so only truncated is right.
    for (std::size_t size : boundaries)
        EXPECT_EQ(readJwwLayerNames(std::string_view(whole).substr(0, size)).error, JwwError::truncated) << size;
}

TEST(JwwReaderTest, LengthsBeyondTheFileOfEveryWidth) {
    // Each a length prefix followed by a few bytes only; the huge ones must not wrap around.
    const std::string prefixes[] = {
        "\x05" "ab"s,
        "\xFF\x00\x01" "abc"s,
        "\xFF\xFF\xFF\x00\x00\x01\x00"s,
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s,
        "\xFF\xFE\xFF" "\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F"s,
        "\xFF\xFE\xFF" "\x02" "a"s,
        // After the UTF-16 mark, 0xFFFE is a plain length, not a second mark.
        "\xFF\xFE\xFF" "\xFF\xFE\xFF" "ab"s,
    };
    // The first prefix claims 5 bytes where 2 follow, the second 256 where 3 follow. The one
    // ending in \x7F claims 2^63 - 1 UTF-16 units, which is 2^64 - 2 bytes; adding the current
    // position to that in 64 bits would wrap to a small number and seem to fit.
    for (const std::string& prefix : prefixes) {
        jww::Drawing d;
        d.memo = prefix;
        d.after.clear();
        // Only the memo's bytes: the string runs past the end of the file.
        const std::string bytes = d.bytes().substr(0, 12 + prefix.size());
        EXPECT_EQ(readJwwLayerNames(bytes).error, JwwError::lengthBeyondFile);
        jww::Drawing named = namedDrawing();
        // Group 15's name is the last field, and with nothing after it no later bytes can make up
        // the claimed length.
        named.groups[15] = prefix;
        named.after.clear();
        EXPECT_EQ(readJwwLayerNames(named.bytes()).error, JwwError::lengthBeyondFile);
    }
}

TEST(Utf16ToCp932Test, MapsWhatTheCodePageHoldsAndMarksTheRest) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"", ""},
        {u"AZaz09 ~\\", "AZaz09 ~\\"},
        {u"ｱｲｳｶﾞ", "ｱｲｳｶﾞ"},
        {u"レイヤ・ソ表能", "レイヤ・ソ表能"},  // 0x5C as a second byte
        {u"①Ⅰ㈱∵≒", "①Ⅰ㈱∵≒"},                  // NEC special characters
        {u"纊褜鍈", "纊褜鍈"},                    // IBM extensions
        {u"～－", "～－"},
        {u"\u00A5\u301C\u00E9\u4E02", "????"},   // no such character in the code page
        {u"\U0001F600", "?"},                    // one character, one "?"
        {u"\xDC00\xD800", "??"},                 // lone surrogates
    };
    // U+1F600 is a proper pair and gives one mark, while \xDC00\xD800 has its halves in the wrong
    // order and gives two.
    for (const Case& c : cases) EXPECT_EQ(utf16leToCp932(utf16le(c.text)), c.expected);
    // Of the three bytes, 41 00 makes the A and 42 is left over.
    EXPECT_EQ(utf16leToCp932("A\0B"s), "A") << "an odd last byte is no character";
}

namespace {

// Files held in memory, read only through their start, with every read's size noted.
class MemoryFiles final : public FileStore {
public:
    std::map<std::string, std::string> files;
    // Holds the sizes asked for, not those returned. They are noted before the lookup, so a read
    // of an absent file counts too.
    std::vector<std::size_t> startReads;
    FileKind fileKind(const std::string& path) override {
        return files.count(path) ? FileKind::regular : FileKind::none;
    }
    // Any call fails the running test, which holds the reader to readStart().
    std::optional<std::string> readUpTo(const std::string&, std::size_t) override {
        ADD_FAILURE() << "a drawing read whole";
        return std::nullopt;
    }
    std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override {
        startReads.push_back(maxBytes);
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        // A file shorter than maxBytes comes back whole and without an error, so a short result is
        // the sign that the file has ended.
        return found->second.substr(0, maxBytes);
    }
    bool writeFile(const std::string&, const std::string&) override { return false; }
    bool replaceFile(const std::string&, const std::string&) override { return false; }
};

}  // namespace

TEST(JwwReaderTest, AFileIsReadFromItsStartOnlyAsFarAsItsNamesGo) {
    jww::Drawing large = namedDrawing();
    large.after = std::string(std::size_t{8} << 20, 'e');
    jww::Drawing longMemo = namedDrawing();
    longMemo.memo = jww::narrow(std::string(300000, 'm'));
    jww::Drawing memoPastTheCap = namedDrawing();
    // The memo alone is as long as the cap, so the names behind it cannot lie within reach.
    memoPastTheCap.memo = jww::narrow(std::string(kJwwNamesMaxBytes, 'm'));
    const std::string cut = namedDrawing().bytes().substr(0, 3000);

    struct Case {
        const char* what;
        std::string bytes;
        JwwError error;
        // 0 leaves the number of reads open for that case.
        std::size_t reads;
    };
    const std::vector<Case> cases = {
        {"a large drawing: one read of its start", large.bytes(), JwwError::none, 1},
        {"a memo past the first read: its length says how far to go", longMemo.bytes(), JwwError::none, 2},
        {"names past the cap", memoPastTheCap.bytes(), JwwError::namesTooFar, 0},
        {"a drawing cut short stays cut short", cut, JwwError::truncated, 1},
        {"no drawing", "LAYNAM_0=x\r\n", JwwError::notADrawing, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        files.files["plan.jww"] = c.bytes;
        const JwwLayerNames names = readJwwFileLayerNames(files, "plan.jww");
        EXPECT_EQ(names.error, c.error);
        if (c.error == JwwError::none) {
            EXPECT_EQ(names.rows[4][4], layerTag(4, 3));
            EXPECT_EQ(names.layout.groups[4].scale, 1.0);
        } else {
            // No groups either: not even a write group 0 made up for a failed reading.
            EXPECT_EQ(names.layout.writeGroup, std::nullopt);
            EXPECT_EQ(names.layout.groups[4].scale, std::nullopt);
        }
        if (c.reads) {
            EXPECT_EQ(files.startReads.size(), c.reads);
        }
        // The cap holds for each single request, even when the memo's length would ask for more.
        for (std::size_t read : files.startReads) EXPECT_LE(read, kJwwNamesMaxBytes);
    }
    MemoryFiles none;
    const JwwLayerNames gone = readJwwFileLayerNames(none, "gone.jww");
    // A file that cannot be read has its own error, apart from one that is read but is no drawing.
    EXPECT_EQ(gone.error, JwwError::cannotRead);
    EXPECT_EQ(gone.layout.writeGroup, std::nullopt);
}
