#pragma once
// Folders over Win32 for the settings' place, and the user's own folder for them.
#include <string>

#include "core/platform.h"

class Win32Folders final : public Folders {
public:
    bool canCreateFileIn(const std::string& folder) override;
    bool makeFolder(const std::string& folder) override;
};

// "%APPDATA%\zapito\" in code page 932 (through the short name of %APPDATA% where its own name
// cannot be written so), or empty when the system gives no such folder.
std::string perUserSettingsFolder();
