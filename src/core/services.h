#pragma once
// Where the core finds its platform services. The program entry (or a test fixture)
// installs them before any core function runs.
#include <string>

#include "core/platform.h"

class FileWorker;
class WindowSystem;

struct Services {
    WindowSystem* windows = nullptr;
    UtcClock* utcClock = nullptr;
    TickClock* tickClock = nullptr;
    UserDialogs* dialogs = nullptr;
    Shell* shell = nullptr;
    FileStore* files = nullptr;
    PickerDialogs* pickers = nullptr;
    FontCatalog* fonts = nullptr;
    SystemLookups* lookups = nullptr;
    // None: one monitor, the screen of CM::intScreenWidth × CM::intScreenHeight at 96 DPI.
    Displays* displays = nullptr;
    // Where the layer-name files are read (layers/file_worker.h); none: on the caller's thread.
    FileWorker* fileWorker = nullptr;
    // Folder of the running executable, ending in its path separator.
    std::string executableFolder;
};

Services& services();
