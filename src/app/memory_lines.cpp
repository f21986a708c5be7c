#include "app/memory_lines.h"

#include <cmath>

namespace {

// A figure rounded down and written in plain decimal digits.
std::string wholeNumber(double x) { return std::to_string(static_cast<long long>(std::floor(x))); }

double megabytes(double bytes) { return bytes * (1.0 / 1024) * (1.0 / 1024); }

// A total of 0 (a status call that reported nothing) would divide by zero; show 0 % instead.
double percentOf(double part, double total) { return total > 0 ? (part / total) * 100 : 0; }

}  // namespace

MemoryLines memoryLines(std::uint64_t totalBytes, std::uint64_t availableBytes) {
    const double total = static_cast<double>(totalBytes);
    const double available = static_cast<double>(availableBytes);
    const double used = total - available;
    return MemoryLines{
        "合計物理メモリ：" + wholeNumber(megabytes(total)) + "MB 100%",
        "使用物理メモリ：" + wholeNumber(megabytes(used)) + "MB " + wholeNumber(percentOf(used, total)) + "%",
        "空き物理メモリ：" + wholeNumber(megabytes(available)) + "MB " + wholeNumber(percentOf(available, total)) + "%",
    };
}
