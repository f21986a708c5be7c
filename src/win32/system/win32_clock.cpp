/*
 * Implements the clock, sleep and wake-up interfaces with direct Windows calls.
 */
#include "win32/system/win32_clock.h"

#include <windows.h>
#include <mmsystem.h>

#include "core/app_error.h"

// Wraps to 0 after about 49.7 days.
std::uint32_t Win32TickClock::nowMs() { return timeGetTime(); }

void Win32Sleeper::sleepMs(std::uint32_t ms) { Sleep(ms); }

Win32WakeSignal::Win32WakeSignal() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if (!event_) throw AppError("ポップアップのイベントを作成できません。");
}

// Several notifies before a wait release it only once.
void Win32WakeSignal::notify() { SetEvent(event_.get()); }

void Win32WakeSignal::wait() { WaitForSingleObject(event_.get(), INFINITE); }
