#pragma once
// Test hook: how often the program woke its user-interface thread (its timers' ticks and the
// cursor's move messages). Only the end-to-end test of the cost at rest reads it, by sending the
// main window the message registered under kWakeCountMessage; nothing else depends on it.
inline constexpr wchar_t kWakeCountMessage[] = L"zapito test: wake-ups";

void countWakeUp();
long wakeUps();
