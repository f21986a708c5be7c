#pragma once
// Messages the tests post to the stand-in's main window to make it act as Jw_cad sometimes does.
#include <windows.h>

// Stops the stand-in's user-interface thread for wParam milliseconds, as a Jw_cad busy redrawing
// or printing: its windows answer no message meanwhile. Post it: a sender would wait as well.
constexpr UINT kStandInPauseMessage = WM_APP + 0x51;

// For wParam milliseconds the stand-in looks at its queue only every 15 ms, as a Jw_cad does now
// and then during a long redraw: each time it handles what was sent to its windows and one other
// message (a click takes 15 ms or more). Its main window carries the property below meanwhile.
// Post it.
constexpr UINT kStandInSlowMessage = WM_APP + 0x52;
constexpr wchar_t kStandInSlowProperty[] = L"ZapitoStandInSlow";

// The stand-in's main window carries these properties, each a number plus one (0 is no property):
// - after a pause, the group cells' questions from other programs that waited in its queue and
//   were handled right after it;
constexpr wchar_t kStandInPauseQuestionsProperty[] = L"ZapitoStandInPauseQuestions";
// - with --control, the group the control file named, once its cell is pushed in and drawn.
constexpr wchar_t kStandInDrawnGroupProperty[] = L"ZapitoStandInDrawnGroup";
// Shows a modal dialog of the stand-in's own, in front over the drawing area, for wParam
// milliseconds, then closes it and makes the main window the foreground again, as Jw_cad's
// dialogs come and go. Post it.
constexpr UINT kStandInDialogMessage = WM_APP + 0x53;
