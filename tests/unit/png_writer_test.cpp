// The screenshot tool's PNG encoder: checksums against published values, the file's chunk
// structure, and (with zlib at hand) the pixels decoded back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_writer.h"

#ifdef ZAPITO_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

const std::uint8_t* bytes(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::uint32_t bigEndian(const std::string& data, std::size_t at) {
    std::uint32_t value = 0;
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
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        if (at + 12 + length > png.size()) break;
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
            rgb.push_back(static_cast<std::uint8_t>(x * 7 + y));
            rgb.push_back(static_cast<std::uint8_t>(y * 3));
            rgb.push_back(static_cast<std::uint8_t>(x ^ y));
        }
    return rgb;
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedCheckValues) {
    EXPECT_EQ(pngCrc32(bytes("123456789"), 9), 0xCBF43926u);
    EXPECT_EQ(pngCrc32(bytes(""), 0), 0u);
    // The IEND chunk's CRC every PNG file ends with.
    EXPECT_EQ(pngCrc32(bytes("IEND"), 4), 0xAE426082u);
    EXPECT_EQ(adler32(bytes("Wikipedia"), 9), 0x11E60398u);
    EXPECT_EQ(adler32(bytes(""), 0), 1u);
    // Long enough for both sums to wrap their modulus many times.
    const std::string million(1000000, '\xFF');
    EXPECT_EQ(adler32(bytes(million), million.size()), 0x3843E1BEu);
}

TEST(PngWriterTest, WritesSignatureHeaderDataAndEndWithValidChunkChecksums) {
    struct Case {
        int width, height;
    };
    // 1x1; a picture whose image data needs several stored blocks (over 65535 bytes).
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{200, 120}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string png = encodePng(c.width, c.height, gradient(c.width, c.height));
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const auto chunks = chunksOf(png);
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcMatches) << chunk.type;
        ASSERT_EQ(chunks[0].data.size(), 13u);
        EXPECT_EQ(bigEndian(chunks[0].data, 0), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(bigEndian(chunks[0].data, 4), static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x02\x00\x00\x00", 5)) << "8-bit RGB";
        EXPECT_TRUE(chunks[2].data.empty());
        const std::string& z = chunks[1].data;
        ASSERT_GE(z.size(), 2u);
        EXPECT_EQ((static_cast<std::uint8_t>(z[0]) * 256 + static_cast<std::uint8_t>(z[1])) % 31, 0)
            << "zlib header check bits";
    }
}

TEST(PngWriterTest, RefusesSizesThatDoNotMatchThePixels) {
    EXPECT_TRUE(encodePng(0, 1, {}).empty());
    EXPECT_TRUE(encodePng(2, 2, std::vector<std::uint8_t>(11)).empty());
    EXPECT_TRUE(encodePng(2, 2, std::vector<std::uint8_t>(13)).empty());
    EXPECT_FALSE(encodePng(2, 2, std::vector<std::uint8_t>(12)).empty());
}

TEST(PngWriterTest, ImageDataDecodesBackToTheRowsWithTheirFilterBytes) {
#ifndef ZAPITO_HAVE_ZLIB
    GTEST_SKIP() << "zlib is not available to decode with";
#else
    for (const int width : {1, 5, 300}) {
        const int height = width == 300 ? 90 : 4;  // 300x90 needs two stored blocks
        SCOPED_TRACE(width);
        const auto rgb = gradient(width, height);
        const auto chunks = chunksOf(encodePng(width, height, rgb));
        ASSERT_EQ(chunks.size(), 3u);
        const std::string& z = chunks[1].data;
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width * 3 + 1) * height + 16);
        uLongf rawSize = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &rawSize, bytes(z), z.size()), Z_OK);
        ASSERT_EQ(rawSize, static_cast<uLongf>(width * 3 + 1) * height);
        for (int y = 0; y < height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * (width * 3 + 1);
            EXPECT_EQ(raw[row], 0) << "filter byte of row " << y;
            const std::vector<std::uint8_t> decoded(raw.begin() + row + 1, raw.begin() + row + 1 + width * 3);
            const std::vector<std::uint8_t> expected(rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
            EXPECT_EQ(decoded, expected) << "row " << y;
        }
    }
#endif
}

}  // namespace
