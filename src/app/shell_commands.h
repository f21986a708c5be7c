#pragma once
// The help command, shared by the tray menu and the version dialog.

// Opens "readme.txt" beside the executable in Notepad, or says that it is missing.
void fcOpenReadme();
