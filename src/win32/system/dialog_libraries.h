#pragma once
// System functions only the dialogs need, loaded when a dialog first wants them: linked as
// imports, comdlg32 would map the printing stack (winspool, CUPS, TLS) and comctl32 several
// hundred KB more into a program that mostly sits in the tray.
#include <windows.h>
#include <commdlg.h>

// Registers the common controls the dialogs use (tabs, track bars, list views); once per run.
void loadCommonControls();

// GetOpenFileNameW and ChooseColorW, from comdlg32 loaded on first use.
BOOL showOpenFileDialog(OPENFILENAMEW& dialog);
BOOL showColourDialog(CHOOSECOLORW& dialog);
