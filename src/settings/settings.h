#pragma once
// "setting.ini" (beside the executable, or where settings_place.h puts it), and the colour text
// conversions.
#include <string>

#include "core/types.h"

// Chooses where the settings live (settings_place.h), then reads every setting into the shared
// state; missing or malformed values give the defaults.
// A setting.ini that exists but cannot be read (held by a backup or sync tool, a read error)
// gives the defaults too and stays unread: no save writes over it until a load reads it.
void fcLoadSetting();

// Brings five values into range, then writes all settings. Throws AppError
// ("<path> に書き込めません") when the file cannot be written, and, with a reason in the
// diagnostic log, while an existing file has not been read; the old file then stays as it was.
void fcSaveSetting();

// True while setting.ini exists but no load in this run has read it.
bool settingsFileUnread();
// For a file unread so far: false while it still cannot be read. Once it reads, a setting
// the user changed in this run keeps the change, every other takes the file's value, and
// saves write again.
bool takeUpUnreadSettings();
// As at program start, before any load.
void forgetSettingsLoad();

// The longest popup delay setting.ini keeps: the options dialog's bar ends there, and a save
// puts a stored value outside 0 to this in its place.
constexpr int kPopupDelayMaxMs = 2000;
// The popup delay in effect, as a save would keep it: a hand-edited value outside the range
// counts as the save's replacement rather than as a wait of minutes.
int popupDelayMs();

// Full path of "setting.ini" as the last load chose it; before any load, the executable's
// folder followed by the file name.
std::string settingsFilePath();
// The folder of settingsFilePath(), ending in its separator; empty for a bare file name.
std::string settingsFolder();

// "RRGGBB" read like strtol base 16 (no digit gives black); only the last six digits count.
Colour fcHexToColor(const std::string& text);
// Six upper-case hexadecimal digits "RRGGBB"; the colour's top byte is ignored.
std::string fcColorToHex(Colour colour);
