// Imports GetDpiForWindow directly, as zapito.exe must not: the import check has to name it.
#include <windows.h>

int main() { return static_cast<int>(GetDpiForWindow(GetDesktopWindow())); }
