#pragma once
// Messages the tests post to the stand-in's main window to make it act as Jw_cad sometimes does.
#include <windows.h>

// Stops the stand-in's user-interface thread for wParam milliseconds, as a Jw_cad busy redrawing
// or printing: its windows answer no message meanwhile. Post it: a sender would wait as well.
constexpr UINT kStandInPauseMessage = WM_APP + 0x51;
