#pragma once
// Finds Jw_cad's layer and layer-group toolbars among the windows of its process, keeps them
// (kept_bars.h, which also decides how each is read), and mirrors each kept toolbar's rectangle
// and layout code, and the current group, into the shared state.
#include <optional>
#include <string>

#include "core/types.h"
#include "tracking/kept_bars.h"

// Control IDs of Jw_cad's bars, which tell a bar whose caption does not say which one it is.
constexpr int kLayerBarControlId = 0x8056;
constexpr int kGroupBarControlId = 0x8058;

// Which of Jw_cad's bars a window is: a "ToolbarWindow32" whose caption says so ("レイヤ",
// "レイヤグループ" or a group's "0" to "F"), else whose control ID does. Nothing for any other.
struct BarIdentity {
    Toolbar which = Toolbar::layer;
    bool byCaption = true;
};
std::optional<BarIdentity> identifyBar(WindowHandle window, WindowSystem& windows);

// One discovery pass: the descendants of CM::hwndJw, then, until both toolbars are found, the
// other top-level windows of its process (a floating toolbar sits in one) and their descendants.
void fcFindToolbars();

// The pass's per-window step; false stops the enumeration (both toolbars found).
bool fcEnumToolbarProc(WindowHandle window);

// Re-reads the kept toolbars' visibility and rectangles into the shared state, without a walk.
// False when a walk is due: a kept toolbar is gone or has a new size.
bool fcRefreshToolbars();
// Reads the current group again from the kept group toolbar (no message to Jw_cad: the caption,
// else the read of the pushed cell in force, group_cells.h); while it is unknown, logs why once
// per walk.
void fcRefreshGroupNo();

// Where the current group came from: the group toolbar's caption digit, the one group cell
// pushed in, or nowhere (the layer cells then show no name).
enum class GroupSource { caption, pushed, unknown };
struct CurrentGroup {
    int group = -1;  // 0 to 15; -1 while unknown
    GroupSource source = GroupSource::unknown;
};
// As the last poll or sample found it.
CurrentGroup fcCurrentGroup();
// The group that the group bar's caption names, else the one cell `cells` found pushed in (null:
// no read that holds), else unknown.
CurrentGroup currentGroupOf(const std::string& caption, const GroupCellRead* cells);

// Forgets the group's source and the cells' read, as at program start.
void fcForgetGroup();

// Keeps the toolbar (kept_bars.h, which classifies it) and mirrors its rectangle and layout code
// into the shared state; for a toolbar read by its fixed grid, the code of the size rules
// (fcCheckLaySize). A null handle is logged and changes nothing.
void fcGetLayerToolbarRect_L(WindowHandle window);
// Also reads the current group from the toolbar's caption.
void fcGetLayerToolbarRect_G(WindowHandle window);
// From the caption "0" to "F"; without such a caption, from the one cell pushed in as the read in
// force found it; else unknown, CM::intGroupNo keeping its last value.
void fcGetGroupNo(WindowHandle window);

// The group that a group toolbar's caption "0" to "F" names, or -1 for any other caption.
int groupOfCaption(const std::string& caption);

// The layout code of the size rules for a toolbar of that size; 82 (and a diagnostic message)
// when none holds.
int fcCheckLaySize(int width, int height);

// Where one toolbar's rectangle and layout code are mirrored in the shared state.
struct ToolbarPlace {
    int &top, &left, &width, &height, &laySize;
};
ToolbarPlace placeOf(Toolbar toolbar);
