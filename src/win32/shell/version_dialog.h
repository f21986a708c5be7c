#pragma once
// The version information dialog: version, memory figures, help and support.
#include <windows.h>

// Shows the dialog modally over `owner` (centred on the screen while the owner is hidden).
void showVersionDialog(HINSTANCE instance, HWND owner);
