#pragma once
// The Jw_cad window report: a plain-text account of what zapito sees of one Jw_cad process (its
// executable, the monitors, the layer and group bars with their cells and other children, and
// where the current group comes from), for a user to paste into a report when a name is missing
// or wrong. Built from the same queries the poll makes, plus the facts below that only the report
// needs; it changes none of the tracker's state and logs nothing.
//
// One line per fact, "key=value" pairs separated by single spaces, lines ending in "\n" (the
// caller turns them into CR LF for the clipboard). A text stands in double quotes with '%', '"',
// control bytes (below 0x20) and 0x7F written as "%" and two upper-case hex digits, so a line
// splits at spaces outside quotes and a text ends at its first '"'. No trail byte of a code page
// 932 character is one of those bytes, so double-byte text passes unchanged. A fact that cannot
// be had is written as `unknown`. Numbers are decimal (the current group 0 to 15), control IDs and
// styles lower-case hexadecimal with "0x".
//
// Lines, in this order: "[Jw_cad]"; "process"; one "monitor" per monitor, the primary first; for
// the layer bar, then the group bar, as far as found: "bar", one "cell" per cell window (in grid
// order where the 16 form a grid, else as the bar holds them) and one "child" per other window
// inside the bar; "group". A "bar" line ends with the factor Windows stretches the bar by
// ("stretch=", "none" for none or 1) and where it came from: the bar's top-level window, the
// monitor Windows puts that window on, and that monitor's DPI. Without a Jw_cad running:
// "[Jw_cad]" and "none". The tray command
// adds a last line, "tracking source=" and the source of cursor moves in use while Jw_cad was last
// in front (cursor_watch.h): "winevent", "mouse-hook" or "samples".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/types.h"
#include "core/window_system.h"
#include "tracking/cursor_watch.h"
#include "tracking/detection.h"

class Displays;

// What the report says of a process beyond what the window system tells the poll.
class ProcessFacts {
public:
    virtual ~ProcessFacts() = default;
    // The executable's file version (the four parts of its version resource's fixed info).
    virtual std::optional<std::array<unsigned, 4>> fileVersion(std::uint32_t processId) = 0;
    // 32 or 64.
    virtual std::optional<int> bits(std::uint32_t processId) = 0;
    // The awareness `window` was made with where the system tells it per window, else the process's.
    virtual DpiAwareness dpiAwareness(std::uint32_t processId, WindowHandle window) = 0;
};

// Jw_cad's answers to the report's questions, by cell window; a cell not listed is unknown.
using CellAnswers = std::vector<std::pair<WindowHandle, WindowSystem::PushAnswer>>;

// The cells the report asks whether they are pushed in, a batch for each bar found (the layer
// bar's, then the group bar's, each as the bar holds them, at most 16): the Jw_cad and the bars
// that buildWindowReport describes.
std::vector<std::vector<WindowHandle>> windowReportQuestions(WindowSystem& windows, JwSighting lastSeen,
                                                             const std::string& executableName);

// The report on the process of `lastSeen` while it still runs an executable of that name, else
// on the first process, by the window system's order of top-level windows, whose executable file
// is named `executableName`. `displays` may be null (then the monitors are unknown). Each cell's
// pushed state is its answer in `answers` (window_report_read.h gathers them without waiting).
std::string buildWindowReport(WindowSystem& windows, Displays* displays, ProcessFacts& facts, JwSighting lastSeen,
                              const std::string& executableName, const CellAnswers& answers);

// A text in double quotes, escaped as above.
std::string quotedReportText(const std::string& text);

// The line that says how zapito follows the cursor, with its "\n".
std::string trackingReportLine(CursorSource source);
