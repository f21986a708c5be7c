/*
 * Both functions gather chunks of at most 64 KiB from the caller's reader and discard what they
 * already have when it reports an error.
 */
#include "core/read_to_end.h"

#include <algorithm>
#include <vector>

std::optional<std::string> readToEnd(const ChunkReader& readChunk, std::size_t maxBytes) {
    std::vector<char> buffer(std::size_t{1} << 16);
    std::string bytes;
    for (;;) {
        const std::optional<std::size_t> count = readChunk(buffer.data(), buffer.size());
        if (!count) return std::nullopt;
        if (*count == 0) return bytes;
        // Compared by subtraction because a sum could overflow with maxBytes at SIZE_MAX; bytes
        // never exceeds maxBytes, so the difference cannot wrap.
        if (*count > maxBytes - bytes.size()) return std::nullopt;
        bytes.append(buffer.data(), *count);
    }
}

std::optional<std::string> readStart(const ChunkReader& readChunk, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const std::optional<std::size_t> read = readChunk(bytes.data() + done, std::min(count - done, std::size_t{1} << 16));
        if (!read) return std::nullopt;
        if (*read == 0) break;
        done += *read;
    }
    // Cuts off the unused zero filling: 10 bytes asked for and 4 read leave 4.
    bytes.resize(done);
    return bytes;
}
