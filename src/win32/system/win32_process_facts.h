#pragma once
// What the window report says of another process beyond what the poll reads: its executable's
// file version, whether it runs as 32 or 64 bits, and its DPI awareness (asked through the DPI
// calls' one place, dpi_scaling.h, so the program still starts on Windows 7).
#include "tracking/window_report.h"

class Win32ProcessFacts final : public ProcessFacts {
public:
    std::optional<std::array<unsigned, 4>> fileVersion(std::uint32_t processId) override;
    std::optional<int> bits(std::uint32_t processId) override;
    DpiAwareness dpiAwareness(std::uint32_t processId, WindowHandle window) override;
};
