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
    // None: every folder counts as writable, and the settings stay beside the executable.
    Folders* folders = nullptr;
    // Where the layer-name files are read (layers/file_worker.h); none: on the caller's thread.
    FileWorker* fileWorker = nullptr;
    // Folder of the running executable, ending in its path separator.
    std::string executableFolder;
    // The user's own folder for this program's settings (%APPDATA%\zapito\), ending in its path
    // separator; empty when the system gives none that code page 932 can write.
    std::string perUserFolder;
};

Services& services();

// A path as the user gave it, made absolute: a relative one means the executable's folder, not
// the current folder, which Windows may have left in System32.
std::string besideExecutable(const std::string& path);
