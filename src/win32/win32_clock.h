#pragma once
// The popup's millisecond clock and sleep over the Windows services.
#include "core/platform.h"

class Win32TickClock final : public TickClock {
public:
    std::uint32_t nowMs() override;  // timeGetTime
};

class Win32Sleeper final : public Sleeper {
public:
    void sleepMs(std::uint32_t ms) override;  // Sleep
};
