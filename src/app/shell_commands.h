#pragma once
// The help and web-site commands, shared by the tray menu and the version dialog.
#include <string>

// Opens "readme.txt" beside the executable in Notepad, or says that it is missing.
void fcOpenReadme();

// Opens `address` in the default browser; with no address (the program has no site of its
// own yet) opens the user guide "guide/index.html" beside the executable, or says that it is missing.
void openWebSite(const std::string& address);
