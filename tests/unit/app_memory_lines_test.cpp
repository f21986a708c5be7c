#include <gtest/gtest.h>

#include <cstdint>

#include "app/memory_lines.h"

namespace {

constexpr std::uint64_t MiB = 1ull << 20;
constexpr std::uint64_t GiB = 1ull << 30;

struct MemoryCase {
    std::uint64_t total, available;
    const char* totalLine;
    const char* usedLine;
    const char* availableLine;
};

}  // namespace

TEST(AppMemoryLines, FiguresAreWholeMegabytesAndPercentagesRoundedDown) {
    const MemoryCase cases[] = {
        {3 * GiB, 1 * GiB, "合計物理メモリ：3072MB 100%", "使用物理メモリ：2048MB 66%", "空き物理メモリ：1024MB 33%"},
        {2 * GiB, 512 * MiB, "合計物理メモリ：2048MB 100%", "使用物理メモリ：1536MB 75%", "空き物理メモリ：512MB 25%"},
        // Beyond 32-bit byte counts the full figures show.
        {16 * GiB, 5 * GiB, "合計物理メモリ：16384MB 100%", "使用物理メモリ：11264MB 68%", "空き物理メモリ：5120MB 31%"},
        // Partial megabytes are dropped, never rounded up.
        {1000 * MiB + MiB - 1, 0, "合計物理メモリ：1000MB 100%", "使用物理メモリ：1000MB 100%", "空き物理メモリ：0MB 0%"},
        // The quotient is taken before the factor 100: 29/100*100 lies just below 29.
        {100, 29, "合計物理メモリ：0MB 100%", "使用物理メモリ：0MB 71%", "空き物理メモリ：0MB 28%"},
        // A status call that reports nothing must not divide by zero.
        {0, 0, "合計物理メモリ：0MB 100%", "使用物理メモリ：0MB 0%", "空き物理メモリ：0MB 0%"},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.total);
        const MemoryLines lines = memoryLines(c.total, c.available);
        EXPECT_EQ(lines.total, c.totalLine);
        EXPECT_EQ(lines.used, c.usedLine);
        EXPECT_EQ(lines.available, c.availableLine);
    }
}
