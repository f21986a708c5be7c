/*
 * Turns RGB pixels into the bytes of a PNG file. encodePng checks the sizes, puts a filter byte
 * before each row, has zlibStream compress the rows and wraps the result in chunks closed by a
 * CRC. deflateFixed finds repeats through hash chains and passes literals and matches to a
 * BitWriter, which packs them into bytes. Nothing that changes is kept between calls; the CRC
 * table is built on first use and then only read.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Entry n is byte n after eight shift steps, so pngCrc32 can take a whole byte at a time. For n =
// 128, seven shifts bring the bit down to 1 and the eighth gives 0xEDB88320.
const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers the type and the data; they are joined
// first so that one pass covers both. `type` must have four characters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    putBigEndian(out, pngCrc32(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()));
}

// Deflate's bit stream: values go in from their lowest bit, Huffman codes from their highest.
class BitWriter {
public:
    // `value` must have no bits set above `count`, or they would be mixed into what follows. At
    // most 7 bits stay behind after the loop, so the 64-bit store has room for the next value.
    void put(std::uint32_t value, int count) {
        bits_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Reverses the code so that put, which starts at the lowest bit, sends its highest bit first:
    // 0x30 in 8 bits goes in as 0x0C.
    void putCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        put(reversed, length);
    }
    // Fills the last byte up with zero bits and gives the bytes away, so it comes last.
    std::string finish() {
        if (count_ > 0) out_.push_back(static_cast<char>(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
        return std::move(out_);
    }

private:
    std::string out_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// The fixed literal/length code of deflate.
void putSymbol(BitWriter& out, int symbol) {
    if (symbol < 144) out.putCode(0x30 + symbol, 8);
    else if (symbol < 256) out.putCode(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.putCode(symbol - 256, 7);
    else out.putCode(0xC0 + symbol - 280, 8);
}

// Entry l belongs to symbol 257 + l: the shortest length it stands for, and how many extra bits
// count up from there. Length 258 has an entry of its own without extra bits.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                   193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768, which also stop both searches inside
// the tables. Length 20 at distance 300 gives symbol 269 with extra 1 in 2 bits, then distance
// code 16 with extra 43 in 7 bits.
void putMatch(BitWriter& out, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    putSymbol(out, 257 + l);
    out.put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    out.putCode(static_cast<std::uint32_t>(d), 5);
    out.put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// One final deflate block with the fixed codes; each match is the longest of a few recent
// places with the same next three bytes.
std::string deflateFixed(const std::vector<std::uint8_t>& data) {
    constexpr std::size_t kWindow = 32768, kMinMatch = 3, kMaxMatch = 258;
    constexpr int kMaxChain = 48, kHashBits = 15;
    const std::size_t size = data.size();
    // `head` holds the latest position for each hash and `previous` links a position to the one
    // before it with the same hash; -1 ends the chain.
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1), previous(size, -1);
    auto hashAt = [&](std::size_t i) {
        return ((static_cast<std::size_t>(data[i]) << 10) ^ (static_cast<std::size_t>(data[i + 1]) << 5) ^ data[i + 2]) &
               ((std::size_t{1} << kHashBits) - 1);
    };
    auto remember = [&](std::size_t i) {
        // The hash reads three bytes, so the last two positions are left out.
        if (i + kMinMatch > size) return;
        const std::size_t hash = hashAt(i);
        previous[i] = head[hash];
        head[hash] = static_cast<std::int64_t>(i);
    };

    BitWriter out;
    out.put(1, 1);  // BFINAL
    out.put(1, 2);  // BTYPE 01: fixed Huffman codes
    std::size_t at = 0;
    while (at < size) {
        std::size_t bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= size) {
            const std::size_t limit = std::min(kMaxMatch, size - at);
            std::int64_t candidate = head[hashAt(at)];
            // The chain runs from the newest position to the oldest, so the first one beyond the
            // window ends the search.
            for (int chain = 0; candidate >= 0 && at - static_cast<std::size_t>(candidate) <= kWindow && chain < kMaxChain;
                 ++chain, candidate = previous[static_cast<std::size_t>(candidate)]) {
                const std::size_t from = static_cast<std::size_t>(candidate);
                // A match may run on past `at` into the bytes it describes: ten equal bytes become
                // one literal and a match of length 9 at distance 1.
                std::size_t length = 0;
                while (length < limit && data[from + length] == data[at + length]) ++length;
                // Only a longer match replaces the best one, so among equals the nearest stays.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - from;
                    if (length == limit) break;
                }
            }
        }
        // Different bytes can share a hash, so a candidate may still match fewer than three bytes.
        if (bestLength >= kMinMatch) {
            putMatch(out, static_cast<int>(bestLength), static_cast<int>(bestDistance));
            // Positions inside the match are entered too, so that later matches can start there.
            for (std::size_t i = 0; i < bestLength; ++i) remember(at + i);
            at += bestLength;
        } else {
            putSymbol(out, data[at]);
            remember(at);
            ++at;
        }
    }
    putSymbol(out, 256);  // end of block
    return out.finish();
}

std::string zlibStream(const std::vector<std::uint8_t>& raw) {
    std::string out = {'\x78', '\x01'};  // deflate, 32 KiB window, no dictionary; 0x7801 % 31 == 0
    out += deflateFixed(raw);
    // The checksum is taken over the bytes before compression.
    putBigEndian(out, adler32(raw.data(), raw.size()));
    return out;
}

}  // namespace

std::uint32_t pngCrc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = crcTable()[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Both sums stay below 65521 and so fit 16 bits each. The single byte 1 gives a = 2 and b = 2,
// thus 0x00020002; no bytes give 1.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kBase = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % kBase;
        b = (b + a) % kBase;
    }
    return (b << 16) | a;
}

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (rgb.size() != rowBytes * static_cast<std::size_t>(height)) return {};

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // Added as a list of characters because a plain literal would end at its first zero byte.
    header += {'\x08', '\x02', '\x00', '\x00', '\x00'};  // 8 bits, truecolour, deflate, no filter, no interlace

    std::vector<std::uint8_t> raw;
    // One byte more per row for the filter type: 2 x 2 pixels make 2 * (6 + 1) = 14 bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter type None
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }

    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStream(raw));
    putChunk(png, "IEND", {});
    return png;
}
