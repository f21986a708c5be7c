#pragma once
// Where the running program's exe file is.
#include <string>

// This exe's full path exactly as Windows has it, any characters, up to the longest path Windows
// knows; empty when it cannot be had.
std::wstring executablePath();
