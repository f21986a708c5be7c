#pragma once
// Finds Jw_cad's layer and layer-group toolbars among the children of its foreground window,
// records their rectangles and the current group, and classifies each toolbar's layout.
#include "core/types.h"

// Layout codes: how a toolbar arranges its 16 buttons.
constexpr int kLayoutOneRow = 161;
constexpr int kLayoutTwoRows = 82;
constexpr int kLayoutFourRows = 44;
constexpr int kLayoutTwoColumns = 28;
constexpr int kLayoutOneColumn = 116;

// One discovery pass over the descendants of CM::hwndJw.
void fcFindToolbars();

// The pass's per-window step; false stops the enumeration (both toolbars found).
bool fcEnumToolbarProc(WindowHandle window);

void fcGetLayerToolbarRect_L(WindowHandle window);
// Also reads the current group from the toolbar's caption.
void fcGetLayerToolbarRect_G(WindowHandle window);
void fcGetGroupNo(WindowHandle window);

// The layout code for a toolbar of that size; 82 (and a diagnostic message) when none fits.
int fcCheckLaySize(int width, int height);
