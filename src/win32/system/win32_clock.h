#pragma once
// The popup's millisecond clock, sleep and wake-up over the Windows services.
#include "core/platform.h"
#include "win32/handles.h"

class Win32TickClock final : public TickClock {
public:
    std::uint32_t nowMs() override;  // timeGetTime
};

class Win32Sleeper final : public Sleeper {
public:
    void sleepMs(std::uint32_t ms) override;  // Sleep
};

// An auto-reset event: a notify before the wait is kept until the wait takes it.
class Win32WakeSignal final : public WakeSignal {
public:
    Win32WakeSignal();
    void notify() override;  // SetEvent
    void wait() override;  // WaitForSingleObject without a timeout

private:
    KernelHandle event_;
};
