#pragma once
// The ring of the last twenty diagnostic messages and its dump to "DebugLog.txt".
#include <array>
#include <string>

constexpr int kDebugLogSlots = 20;

// Records a message, stamped with the current UTC time, in the next slot of the ring.
void fcAddDebugLog(const std::string& message);

// Writes the ring to "DebugLog.txt" in `folder` (ending in its separator; empty: the current
// folder) and opens it with the shell.
// False (after a message box) when the file cannot be opened.
bool fcWriteDebugLog(const std::string& folder);

const std::array<std::string, kDebugLogSlots>& debugLogRing();
int debugLogIndex();
// Empties the ring as at program start.
void clearDebugLog();
