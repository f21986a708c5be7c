// The screenshot tool's PNG encoder: checksums against published values, the file's chunk
// structure, and (with zlib at hand) the pixels decoded back from its own deflate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_writer.h"

#ifdef ZAPITO_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

// The pointer is good only while the string lives. A literal passed in makes a temporary that
// lasts to the end of the full expression, long enough for a checksum call but not for keeping the
// result.
const std::uint8_t* bytes(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Needs four bytes from the given position on; callers check the size first.
std::uint32_t bigEndian(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
    // The cast to unsigned comes before the OR, since a plain char of 0x80 or more may be negative
    // and would fill the upper bits with ones.
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

struct Chunk {
    std::string type, data;
    bool crcMatches;
};

// Splits a PNG file after its signature into its chunks; stops at anything malformed.
std::vector<Chunk> chunksOf(const std::string& png) {
    std::vector<Chunk> chunks;
    // Skips the eight signature bytes.
    std::size_t at = 8;
    // Twelve bytes is the smallest chunk: length, type and checksum of four bytes each, with no
    // data.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        // A length reaching past the end stops the walk, so a damaged file shows up as too few
        // chunks.
        if (at + 12 + length > png.size()) break;
        // Type and data are kept together because the checksum covers both, but not the length
        // field.
        const std::string typed = png.substr(at + 4, 4 + length);
        chunks.push_back({typed.substr(0, 4), typed.substr(4),
                          bigEndian(png, at + 8 + length) == pngCrc32(bytes(typed), typed.size())});
        at += 12 + length;
    }
    return chunks;
}

// A picture whose every pixel differs from its neighbours.
std::vector<std::uint8_t> gradient(int width, int height) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Wraps at 256 through the cast; the neighbour to the right differs by 7.
            rgb.push_back(static_cast<std::uint8_t>(x * 7 + y));
            rgb.push_back(static_cast<std::uint8_t>(y * 3));
            rgb.push_back(static_cast<std::uint8_t>(x ^ y));
        }
    return rgb;
}

// Bytes with no pattern: literals only, all 256 values.
std::vector<std::uint8_t> noise(int width, int height) {
    std::vector<std::uint8_t> rgb;
    // A fixed seed gives the same bytes in each run, so the size limits tested below cannot fail
    // by chance.
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height * 3; ++i) {
        // Unsigned arithmetic wraps at 32 bits as intended. The byte is taken from bits 23 to 30,
        // as the low bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        rgb.push_back(static_cast<std::uint8_t>(state >> 23));
    }
    return rgb;
}

// Like a screenshot: flat areas, a few stripes, rows repeating rows far above them, bits of noise.
std::vector<std::uint8_t> screenLike(int width, int height) {
    std::vector<std::uint8_t> rgb = noise(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Widened before multiplying, so the product is computed as a size and not as an int.
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            // Blocks 37 wide and 5 high, one in four of them noise: the block at x 0, y 0 gives 0
            // and keeps it, the next one to the right gives 1 and is painted over.
            if ((x / 37 + y / 5) % 4 == 0) continue;  // keeps the noise
            const bool stripe = x % 97 < 3 || y % 11 == 0;
            rgb[at] = stripe ? 0x10 : 0xE2;
            rgb[at + 1] = stripe ? 0x20 : 0xEC;
            rgb[at + 2] = stripe ? 0x80 : 0xF6;
        }
    return rgb;
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedCheckValues) {
    EXPECT_EQ(pngCrc32(bytes("123456789"), 9), 0xCBF43926u);
    EXPECT_EQ(pngCrc32(bytes(""), 0), 0u);
    // The IEND chunk's CRC every PNG file ends with.
    EXPECT_EQ(pngCrc32(bytes("IEND"), 4), 0xAE426082u);
    EXPECT_EQ(adler32(bytes("Wikipedia"), 9), 0x11E60398u);
    // Adler-32 starts its first sum at 1, so empty input gives 1 where CRC-32 gives 0.
    EXPECT_EQ(adler32(bytes(""), 0), 1u);
    // Long enough for both sums to wrap their modulus many times.
    const std::string million(1000000, '\xFF');
    // The low half can be checked by hand: 1 + 255 · 1000000 = 255000001, which modulo 65521
    // leaves 57790, or 0xE1BE.
    EXPECT_EQ(adler32(bytes(million), million.size()), 0x3843E1BEu);
}

TEST(PngWriterTest, WritesSignatureHeaderDataAndEndWithValidChunkChecksums) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{200, 120}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string png = encodePng(c.width, c.height, gradient(c.width, c.height));
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const auto chunks = chunksOf(png);
        // An encoder that split the image data over several IDAT chunks would be valid PNG but
        // fail here, and the decoding test also relies on a single one.
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcMatches) << chunk.type;
        ASSERT_EQ(chunks[0].data.size(), 13u);
        EXPECT_EQ(bigEndian(chunks[0].data, 0), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(bigEndian(chunks[0].data, 4), static_cast<std::uint32_t>(c.height));
        // The length 5 is needed because the text contains zero bytes, at which a plain literal
        // would end. The bytes are bit depth 8, colour type 2, then compression, filter and
        // interlace methods 0.
        EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x02\x00\x00\x00", 5)) << "8-bit RGB";
        EXPECT_TRUE(chunks[2].data.empty());
        const std::string& z = chunks[1].data;
        ASSERT_GE(z.size(), 2u);
        // zlib requires its first two bytes, read as one big-endian number, to be a multiple of
        // 31; 78 01, for example, is 30721 = 31 · 991.
        EXPECT_EQ((static_cast<std::uint8_t>(z[0]) * 256 + static_cast<std::uint8_t>(z[1])) % 31, 0)
            << "zlib header check bits";
    }
}

TEST(PngWriterTest, RefusesSizesThatDoNotMatchThePixels) {
    EXPECT_TRUE(encodePng(0, 1, {}).empty());
    // A 2 × 2 picture needs 2 · 2 · 3 = 12 bytes. One too few and one too many are both refused,
    // with an empty string as the answer.
    EXPECT_TRUE(encodePng(2, 2, std::vector<std::uint8_t>(11)).empty());
    EXPECT_TRUE(encodePng(2, 2, std::vector<std::uint8_t>(13)).empty());
    EXPECT_FALSE(encodePng(2, 2, std::vector<std::uint8_t>(12)).empty());
}

TEST(PngWriterTest, ImageDataDecodesBackToTheRowsWithTheirFilterBytes) {
#ifndef ZAPITO_HAVE_ZLIB
    GTEST_SKIP() << "zlib is not available to decode with";
#else
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::uint8_t> (*make)(int, int);
    };
    // Matches of every length and of distances up to the whole window, and literals of every value.
    const Case cases[] = {
        {"1x1", 1, 1, gradient},          {"gradient", 5, 4, gradient},     {"gradient", 300, 90, gradient},
        {"noise", 64, 64, noise},         {"screen", 1200, 60, screenLike}, {"screen", 333, 200, screenLike},
        {"flat", 1000, 150, [](int w, int h) { return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3, 0x7F); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto rgb = c.make(c.width, c.height);
        const auto chunks = chunksOf(encodePng(c.width, c.height, rgb));
        ASSERT_EQ(chunks.size(), 3u);
        const std::string& z = chunks[1].data;
        // Three bytes a pixel plus the filter byte that PNG puts before each row.
        const std::size_t rowBytes = static_cast<std::size_t>(c.width) * 3 + 1;
        // The spare 16 bytes let slightly too long output be decoded and then caught by the size
        // check, which says more than a failed call.
        std::vector<std::uint8_t> raw(rowBytes * c.height + 16);
        // Goes in as the buffer's capacity and comes back as the number of bytes decoded.
        uLongf rawSize = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &rawSize, bytes(z), z.size()), Z_OK);
        ASSERT_EQ(rawSize, rowBytes * c.height);
        for (int y = 0; y < c.height; ++y) {
            const auto row = raw.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
            // Filter type 0 leaves the row unfiltered, so the bytes after it can be compared with
            // the pixels directly.
            ASSERT_EQ(row[0], 0) << "filter byte of row " << y;
            const std::vector<std::uint8_t> decoded(row + 1, row + static_cast<std::ptrdiff_t>(rowBytes));
            // The source has no filter bytes, so its rows are one byte shorter than the decoded
            // ones.
            const auto from = rgb.begin() + static_cast<std::ptrdiff_t>((rowBytes - 1) * y);
            ASSERT_EQ(decoded, std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(rowBytes - 1)))
                << "row " << y;
        }
    }
#endif
}

TEST(PngWriterTest, FlatAndRepeatingPicturesComeOutManyTimesSmaller) {
    const std::size_t flatRaw = 1000u * 150 * 3;
    // 450000 raw bytes have to fit in fewer than 9000, which needs long matches to be found.
    EXPECT_LT(encodePng(1000, 150, std::vector<std::uint8_t>(flatRaw, 0x7F)).size(), flatRaw / 50);
    const std::size_t screenRaw = 1200u * 60 * 3;
    EXPECT_LT(encodePng(1200, 60, screenLike(1200, 60)).size(), screenRaw / 2);
    // Noise cannot shrink; the fixed codes add at most one bit in eight.
    const std::size_t noiseRaw = 64u * 64 * 3;
    // The fixed Huffman codes spend 9 bits on literals from 144 up and 8 on the others. For 12288
    // raw bytes the bound is 13824 plus 200 for headers and chunk framing.
    EXPECT_LT(encodePng(64, 64, noise(64, 64)).size(), noiseRaw * 9 / 8 + 200);
}

}  // namespace
