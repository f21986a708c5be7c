/*
 * Passes straight to Windows; the millisecond count wraps after about 49.7 days.
 */
#include "win32/win32_clock.h"

#include <windows.h>
#include <mmsystem.h>

std::uint32_t Win32TickClock::nowMs() { return timeGetTime(); }

void Win32Sleeper::sleepMs(std::uint32_t ms) { Sleep(ms); }
