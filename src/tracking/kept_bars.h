#pragma once
// The layer and group bars that the last walk over Jw_cad's windows found, kept by handle, so
// that a poll needs no walk: refresh() re-reads each kept bar's rectangle, one call a bar, and
// says when a walk is due again (a kept bar gone, or resized, which means a new shape). Whether
// a bar is shown is asked only when the cursor lies on it (hitAt). Hidden bars are kept too:
// Jw_cad 10 starts with its group bar hidden, and the bar counts from the first poll after the
// user shows it.
//
// How a kept bar is hit-tested is decided once, when it is kept (bar_layout.h): from its own 16
// cell windows (Jw_cad 10); else from every reading its size allows (the cells the size implies,
// the fixed grid in its own pixels where Windows stretched it), a cell only where all of them
// name it; else from the fixed grid of its layout code (the caller's part); else not at all.
// Everything here runs on the user-interface thread.
#include <array>
#include <optional>
#include <vector>

#include "core/types.h"
#include "core/window_system.h"
#include "tracking/bar_cells.h"
#include "tracking/bar_layout.h"

enum class Toolbar { layer, group };

// Jw_cad 10's cell buttons all carry this control ID (so does its "ALL" button, which is not
// owner-drawn).
constexpr int kCellControlId = 0x810e;

// One of Jw_cad 10's cell buttons: its control ID and class, owner-drawn and shown (the "ALL"
// button with the same ID is not owner-drawn).
bool isCellWindow(WindowHandle window, WindowSystem& windows);

// The factor Windows stretches a window by, from what it says of it: the monitor's DPI over the
// DPI the window was drawn for (96 unaware, the system's system-aware; a window aware of each
// monitor is never stretched). Nothing where that is 1 or not known.
std::optional<Ratio> windowsStretchOf(const WindowScaling& scaling);

struct KeptBar {
    WindowHandle window = 0;
    // Its size when the walk found it; another size is another shape.
    Size walkedSize;
    // The 16 cell windows in the order the bar holds them; empty for a bar without them.
    std::vector<WindowHandle> cells;
    BarLayout layout;
    // The factor Windows stretched its top-level window by when the walk found it, if it said.
    std::optional<Ratio> windowsStretch;
    // As of the last refresh (or the walk): the one record of where the bar is.
    Rect rect;
};

// What the walk reads of a toolbar window, for classifyBar (bar_layout.h). Asks the window
// system for the toolbar's rectangle, its children (class, control ID and style of each), the
// rectangle of its first cell window and how Windows scales it (its top-level window: Jw_cad's
// frame for a docked bar, the floating window for a floating one).
struct WalkedBar {
    Rect rect;
    BarReading reading;
    std::vector<WindowHandle> cells;  // Jw_cad 10's cell windows, in the order the bar holds them
    WindowScaling scaling;            // what Windows said of it
};
WalkedBar readToolbar(WindowHandle bar, WindowSystem& windows);

// What lies under the cursor on one bar.
struct BarHit {
    enum class Kind {
        fixedGrid,  // no such bar kept, or one read by its layout code's grid (shown or away
                    // from the point): that grid decides
        nothing,    // hidden, outside, on no cell (a gap, "ALL", "0", "><"), or a bar of no reading
        cell,
    };
    Kind kind = Kind::fixedGrid;
    int index = -1;  // the cell, 0 to 15, for Kind::cell
};

// What the group bar's cells said about the current group.
struct GroupCellRead {
    enum class Result {
        one,        // exactly one cell pushed in: `group`
        nonePushed,
        several,    // two pushed in (the user holds the mouse on another cell)
        noAnswer,   // a cell did not answer within the read's deadline, or Jw_cad drops our messages
        noCells,    // no group bar kept, or one without cell windows, or a cell gone
    };
    Result result = Result::noCells;
    int group = -1;
};

// The one rule for the group cells' answers, taken in order by `answerOf(i)` for i from 0 to
// `count` - 1: exactly one pushed in names its group (its index i). Stops at the first cell
// without an answer and at a second pushed one.
template <typename AnswerOf>
GroupCellRead onePushedCell(int count, AnswerOf answerOf) {
    using Result = GroupCellRead::Result;
    if (count == 0) return {};
    int pushed = -1;
    for (int i = 0; i < count; ++i) {
        switch (answerOf(i)) {
        case WindowSystem::PushAnswer::noAnswer: return {Result::noAnswer};
        case WindowSystem::PushAnswer::notPushed: continue;
        case WindowSystem::PushAnswer::pushed:
            if (pushed >= 0) return {Result::several};
            pushed = i;
        }
    }
    if (pushed < 0) return {Result::nonePushed};
    return {Result::one, pushed};
}

class KeptBars {
public:
    void forget();
    // Keeps the bar, in place of one of its kind kept before: its cells, size, rectangle and how
    // it is read.
    void keep(Toolbar which, WindowHandle bar, WindowSystem& windows);
    // Re-reads each kept bar's rectangle, without a walk. False when a kept bar (or a cell found
    // gone by a hit test) no longer exists or a bar changed its size: walk again. A bar's cells
    // are read again when it has moved, or with `rereadCells` (the timer's poll).
    bool refresh(WindowSystem& windows, bool rereadCells);

    bool found(Toolbar which) const { return bars_[slot(which)].has_value(); }
    // Null when none is kept.
    const KeptBar* bar(Toolbar which) const;

    // Where the point lies on the bar, as of the last refresh; when the point is inside the bar,
    // asks whether the bar is shown, and takes its cell windows' rectangles as read once since
    // they were last due (a move along a bar between polls asks nothing more of them).
    BarHit hitAt(Toolbar which, Point point, WindowSystem& windows);
    // The place in the grid (the group or layer it stands for) of the bar's cell window at
    // `barIndex` in the order the bar holds them; nothing when a cell is gone or they form no grid.
    std::optional<int> gridPlaceOfCell(Toolbar which, int barIndex, WindowSystem& windows);

private:
    static int slot(Toolbar which) { return which == Toolbar::layer ? 0 : 1; }
    // Each cell's rectangle and place in the grid, in the order the bar holds them.
    struct CellPlaces {
        std::array<Rect, kCellsPerBar> rects;
        std::array<int, kCellsPerBar> order;
    };
    // The bar's cells as read once since they were last due; null when a cell is gone or they
    // form no grid.
    const CellPlaces* cellPlaces(Toolbar which, WindowSystem& windows);

    std::array<std::optional<KeptBar>, 2> bars_;
    // Per bar: read since they were last due, and what was read (nothing: no grid, or a cell gone).
    std::array<bool, 2> cellsRead_{};
    std::array<std::optional<CellPlaces>, 2> cells_;
    bool cellGone_ = false;
};

// The tracker's kept bars.
KeptBars& keptBars();
