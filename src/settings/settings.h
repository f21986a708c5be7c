#pragma once
// "setting.ini" beside the executable, and the colour text conversions.
#include <string>

#include "core/types.h"

// Reads every setting into the shared state; missing or malformed values give the defaults.
void fcLoadSetting();

// Brings five values into range, then writes all settings. Throws AppError
// ("<path> に書き込めません") when the file cannot be written; the old file then stays as it was.
void fcSaveSetting();

// Full path of "setting.ini": the executable's folder followed by the file name.
std::string settingsFilePath();

// "RRGGBB" read like strtol base 16 (no digit gives black); only the last six digits count.
Colour fcHexToColor(const std::string& text);
// Six upper-case hexadecimal digits "RRGGBB"; the colour's top byte is ignored.
std::string fcColorToHex(Colour colour);
