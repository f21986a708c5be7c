// Imports GetDpiForWindow (Windows 10) directly, as zapito.exe must not: it is on no list of
// Windows 7 imports, and the import check has to name it.
#include <windows.h>

int main() { return static_cast<int>(GetDpiForWindow(GetDesktopWindow())); }
