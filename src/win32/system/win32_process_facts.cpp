/*
 * Each query opens the process anew from its id and keeps nothing between calls. Version and
 * bitness come back empty when the process cannot be opened or a system call fails. The DPI query
 * makes no such check: it hands the window and whatever handle it got to dpiAwarenessOf.
 */
#include "win32/system/win32_process_facts.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win32/dpi_scaling.h"
#include "win32/handles.h"
#include "win32/system/process_image.h"

std::optional<std::array<unsigned, 4>> Win32ProcessFacts::fileVersion(std::uint32_t processId) {
    const KernelHandle process = openProcessForQuery(processId);
    if (!process) return std::nullopt;
    const std::wstring path(ProcessImagePath(process.get()).text());
    if (path.empty()) return std::nullopt;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return std::nullopt;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
    // Will point into block, so the numbers are copied out before block is freed.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) || length < sizeof(*info) ||
        info->dwSignature != 0xFEEF04BD)
        return std::nullopt;
    // Each DWORD packs two parts, high word first: 0x00080003 in dwFileVersionMS gives 8 and 3.
    return std::array<unsigned, 4>{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                                   HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

std::optional<int> Win32ProcessFacts::bits(std::uint32_t processId) {
    const KernelHandle process = openProcessForQuery(processId);
    BOOL emulated = FALSE;
    if (!process || !IsWow64Process(process.get(), &emulated)) return std::nullopt;
    if (emulated) return 32;
    // Not emulated: the system's own width, which a 32-bit zapito learns from its own emulation.
    if constexpr (sizeof(void*) == 8) {
        return 64;
    } else {
        // If this 32-bit build is itself emulated, Windows is 64-bit, and so is a process that is
        // not emulated.
        BOOL selfEmulated = FALSE;
        if (!IsWow64Process(GetCurrentProcess(), &selfEmulated)) return std::nullopt;
        return selfEmulated ? 64 : 32;
    }
}

DpiAwareness Win32ProcessFacts::dpiAwareness(std::uint32_t processId, WindowHandle window) {
    const KernelHandle process = openProcessForQuery(processId);
    return dpiAwarenessOf(reinterpret_cast<HWND>(window), process.get());
}
