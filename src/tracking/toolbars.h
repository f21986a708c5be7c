#pragma once
// Finds Jw_cad's layer and layer-group toolbars among the windows of its process, keeps them
// (kept_bars.h, which also decides how each is read), and mirrors each kept toolbar's rectangle
// and layout code, and the current group, into the shared state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A bar of Jw_cad's that the walk met: which one, where it sits and what told which it is.
struct FoundBar {
    Toolbar which = Toolbar::layer;
    WindowHandle window = 0;
    bool floating = false;  // in another top-level window of the process than the main one
    bool byCaption = true;
};
// The bars the walk met, in its order. A bar taken replaces an earlier one of its kind: the last
// of each kind is the one in use.
struct FoundBars {
    std::vector<FoundBar> met;
    // The last of that kind; null for none.
    const FoundBar* last(Toolbar which) const;
};
// The walk over a Jw_cad process's windows, in the system's order: the descendants of its main
// window (none for 0), then, until both kinds are met, those of the process's other top-level
// windows (a floating toolbar sits in one). It stops at the window that completes both kinds.
// Asks the window system only: keeps nothing and logs nothing. Without `processId`, the main
// window's process, asked only when the walk goes past the main window.
FoundBars findBars(WindowSystem& windows, WindowHandle mainWindow,
                   std::optional<std::uint32_t> processId = std::nullopt);

// One discovery pass: keeps each bar findBars meets under CM::hwndJw, in the walk's order.
void fcFindToolbars();

// Re-reads the kept toolbars' visibility and rectangles into the shared state, without a walk
// (their cell windows too for the timer's poll, `timerPoll`). False when a walk is due: a kept
// toolbar is gone or has a new size.
bool refreshToolbars(bool timerPoll);
// Reads the current group again from the kept group toolbar (no message to Jw_cad: the caption,
// else the read of the pushed cell in force, group_cells.h); while it is unknown, logs why once
// per walk.
void refreshGroupNo();

// The group bar's caption, asked of the system once a walk or a hit test: the decision that
// follows the hit test, whether to ask the group cells, takes the hit test's.
std::string groupBarCaption(WindowHandle window);
// A walk or a hit test begins: the caption is asked again when needed.
void newLookAtBars();

// Where the current group came from: the group toolbar's caption digit, the one group cell
// pushed in, or nowhere (the layer cells then show no name).
enum class GroupSource { caption, pushed, unknown };
struct CurrentGroup {
    int group = -1;  // 0 to 15; -1 while unknown
    GroupSource source = GroupSource::unknown;
};
// As the last poll or sample found it.
CurrentGroup lastFoundGroup();
// The group that the group bar's caption names, else the one cell `cells` found pushed in (null:
// no read that holds), else unknown.
CurrentGroup currentGroupOf(const std::string& caption, const GroupCellRead* cells);

// Forgets the group's source and the cells' read, as at program start.
void forgetGroup();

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
