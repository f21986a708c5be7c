#pragma once
// Messages the tests post to the stand-in's main window to make it act as Jw_cad sometimes does.
#include <windows.h>

// Stops the stand-in's user-interface thread for wParam milliseconds, as a Jw_cad busy redrawing
// or printing: its windows answer no message meanwhile. Post it: a sender would wait as well.
constexpr UINT kStandInPauseMessage = WM_APP + 0x51;

// For wParam milliseconds the stand-in handles the messages sent to it only every 15 ms, as a
// Jw_cad that looks at its queue now and then during a long redraw: each answers in time for a
// 20 ms wait. Its main window carries the property below meanwhile. Post it.
constexpr UINT kStandInSlowMessage = WM_APP + 0x52;
constexpr wchar_t kStandInSlowProperty[] = L"ZapitoStandInSlow";

// Shows a modal dialog of the stand-in's own, in front over the drawing area, for wParam
// milliseconds, then closes it and makes the main window the foreground again, as Jw_cad's
// dialogs come and go. Post it.
constexpr UINT kStandInDialogMessage = WM_APP + 0x53;
