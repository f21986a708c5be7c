#pragma once
// The version dialog's three lines about physical memory.
#include <cstdint>
#include <string>

struct MemoryLines {
    std::string total;      // "合計物理メモリ：<MB>MB 100%"
    std::string used;       // "使用物理メモリ：<MB>MB <percent>%"
    std::string available;  // "空き物理メモリ：<MB>MB <percent>%"
};

// Figures in whole megabytes (2^20 bytes) and percentages of the total, each rounded down.
// Byte counts are 64-bit so that machines with more than 4 GiB show their full memory.
MemoryLines memoryLines(std::uint64_t totalBytes, std::uint64_t availableBytes);
