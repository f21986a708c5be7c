#pragma once
// The program's own window messages, in one list so that no two of them share a number.
#include <windows.h>

enum AppMessage : UINT {
    kMsgTrayIcon = WM_APP + 1,  // the tray icon's mouse messages, to the main window
    kMsgOptionsClosed,          // an options window has closed, to its owner, which releases it
    kMsgCursorMoved,            // wParam: the CursorSource that saw the move
    kMsgCursorSourcesRestart,
    kMsgCellAnswers,            // wParam: the CellReadChannel whose read is in
    kMsgForegroundChanged,      // from the cursor hooks' thread: another window is in front
    kMsgPopupOpacity,           // from the popup's worker; wParam: the percentage
    kMsgPopupHide,              // from the popup's worker; must follow kMsgPopupOpacity
};
