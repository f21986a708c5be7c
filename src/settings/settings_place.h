#pragma once
// Where setting.ini is read and written. Beside the executable while a file can be made in its
// folder: the portable convention, so that a copy on a USB stick carries its settings. In a
// folder the user may only read (Program Files, a read-only share or stick), in the user's own
// folder (%APPDATA%\zapito\) instead, which starts as a copy of the executable folder's file.
#include <string>

#include "core/platform.h"

enum class SettingsHome {
    besideExe,
    perUser,
};

struct SettingsPlace {
    std::string path;  // of setting.ini itself
    SettingsHome home = SettingsHome::besideExe;
    friend bool operator==(const SettingsPlace&, const SettingsPlace&) = default;
};

// Chooses the place, and makes the per-user file from the executable folder's one when the
// per-user file is new. An executable folder's file that exists but cannot be read now keeps the
// settings beside it: it is never left behind unread. Without `folders` or a per-user folder, or
// when the per-user folder cannot be made, the settings stay beside the executable.
SettingsPlace chooseSettingsPlace(FileStore& files, Folders* folders, const std::string& exeFolder,
                                  const std::string& perUserFolder);

// The one line the options dialog and the version dialog show.
std::string settingsPlaceLine(const std::string& path);
