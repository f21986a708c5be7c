/*
 * Locates one running process, reads its layer and group bars and renders what it finds as lines
 * of plain text. The work comes in two steps: windowReportQuestions lists the cells to ask, and
 * buildWindowReport later takes the answers gathered for them. Both steps look up the process and
 * its bars afresh through findJwCad and findBars, with no state kept between them, so an answer is
 * matched to its cell by window handle and not by position. A cell that appeared or changed its
 * handle in between therefore shows as unknown.
 */
#include "tracking/window_report.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "core/platform.h"
#include "core/window_system.h"
#include "tracking/bar_cells.h"
#include "tracking/cell_read.h"
#include "tracking/detection.h"
#include "tracking/kept_bars.h"
#include "tracking/bar_layout.h"
#include "tracking/toolbars.h"

namespace {

const std::string kUnknown = "unknown";

std::string rectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

const char* flag(bool value) { return value ? "1" : "0"; }

const char* pushedText(WindowSystem::PushAnswer answer) {
    switch (answer) {
    case WindowSystem::PushAnswer::pushed: return "1";
    case WindowSystem::PushAnswer::notPushed: return "0";
    // Leaves the switch for the shared return below, so an answer that never came is told apart
    // from "0", a cell known not to be pushed.
    case WindowSystem::PushAnswer::noAnswer: break;
    }
    return "unknown";
}

// Compares only the file name at the end of the path, byte for byte, so a name that differs in
// case does not match. `path` is overwritten even when the result is false; it belongs to the
// wanted process only after a true result.
bool runs(WindowSystem& windows, std::uint32_t processId, const std::string& executableName, std::string& path) {
    if (windows.processImage(processId, path) != WindowSystem::ImageResult::ok) return false;
    return std::string_view(path).substr(executableFileStart(path)) == executableName;
}

// Calls `visit` for each top-level window.
template <typename Visit>
void forEachTopLevel(WindowSystem& windows, Visit visit) {
    // Adapts a callable to the visitor interface. The callable's own result decides whether the
    // enumeration goes on: true for the next window, false to stop.
    class Visitor final : public WindowSystem::ChildVisitor {
    public:
        explicit Visitor(Visit& v) : visit_(v) {}
        bool visit(WindowHandle window) override { return visit_(window); }

    private:
        // Only a reference, which is enough because the visitor lives no longer than the call that
        // was given `visit`.
        Visit& visit_;
    } visitor(visit);
    windows.enumTopLevelWindows(visitor);
}

// The descendants of `parent`, in the system's order.
std::vector<WindowHandle> descendants(WindowSystem& windows, WindowHandle parent) {
    class Collector final : public WindowSystem::ChildVisitor {
    public:
        bool visit(WindowHandle window) override {
            found.push_back(window);
            return true;
        }
        std::vector<WindowHandle> found;
    } collector;
    windows.enumChildWindows(parent, collector);
    return collector.found;
}

// Without a window seen in front, the process's largest shown top-level window stands for its
// main window: the floating bars' small windows are never the largest.
WindowHandle mainWindowOf(WindowSystem& windows, std::uint32_t processId) {
    WindowHandle best = 0;
    // Below every real area, so that even a shown window of zero size is taken when the process
    // has nothing larger. With no shown window at all the result stays 0.
    long long bestArea = -1;
    forEachTopLevel(windows, [&](WindowHandle window) {
        if (windows.windowProcessId(window) != processId || !windows.windowVisible(window)) return true;
        const Rect r = windows.windowRect(window);
        // The factor 1LL makes the product 64 bits wide: 70000 by 40000 pixels is 2,800,000,000,
        // more than a 32-bit int holds.
        const long long area = 1LL * (r.right - r.left) * (r.bottom - r.top);
        // Of windows equal in size the first one enumerated stays, as only a strictly larger area
        // replaces it.
        if (area > bestArea) best = window, bestArea = area;
        return true;
    });
    return best;
}

struct Target {
    JwSighting jw;
    std::string path;
};

// Prefers the process last seen, so that with several copies running the report stays with the one
// the user worked in. Only when that process is gone or runs another executable are the top-level
// windows searched.
std::optional<Target> findJwCad(WindowSystem& windows, JwSighting lastSeen, const std::string& executableName) {
    Target target;
    if (lastSeen.processId != 0 && runs(windows, lastSeen.processId, executableName, target.path)) {
        // A live handle is not proof enough: the system may give a closed window's handle to a new
        // window of another process, so the owner is compared as well.
        target.jw = lastSeen;
        // A window closed since (another drawing window, say) is replaced, the process stays.
        if (!windows.liveWindowRect(lastSeen.window) || windows.windowProcessId(lastSeen.window) != lastSeen.processId)
            target.jw.window = mainWindowOf(windows, lastSeen.processId);
        return target;
    }
    // A process often owns many top-level windows; remembering the IDs asks for each process's
    // image path only once.
    std::set<std::uint32_t> looked;
    bool found = false;
    forEachTopLevel(windows, [&](WindowHandle window) {
        const std::uint32_t processId = windows.windowProcessId(window);
        // `insert` reports false in `second` for an ID already in the set, so both a repeated
        // process and a window without a known process are passed over.
        if (processId == 0 || !looked.insert(processId).second) return true;
        if (!runs(windows, processId, executableName, target.path)) return true;
        target.jw.processId = processId;
        found = true;
        // Stopping at the first match also keeps target.path right, since looking at a further
        // process would overwrite it.
        return false;
    });
    if (!found) return std::nullopt;
    // The match above may have come from a hidden window, so the main window is chosen separately.
    // It is 0 when the process shows none, and the target is returned all the same.
    target.jw.window = mainWindowOf(windows, target.jw.processId);
    return target;
}

// The factor Windows stretches the bar by ("none" for 1 or not known) and where it came from: the
// bar's top-level window and the monitor Windows puts that window on.
std::string stretchFacts(const WalkedBar& walked) {
    std::string factor = "none";
    if (const std::optional<Ratio> by = walked.reading.windowsStretch) factor = fixedText(by->value(), 2);
    const WindowScaling& scaling = walked.scaling;
    // A monitor rectangle without width counts as not known.
    const bool monitorKnown = scaling.monitor.right > scaling.monitor.left;
    return " stretch=" + factor + " stretch-window=" +
           (scaling.topLevel ? hexText(static_cast<std::uint32_t>(scaling.topLevel)) : kUnknown) +
           " stretch-monitor=" + (monitorKnown ? rectText(scaling.monitor) : kUnknown) +
           " stretch-dpi=" + (scaling.monitorDpi > 0 ? std::to_string(scaling.monitorDpi) : kUnknown);
}

// The cell's answer among Jw_cad's; unknown when it gave none.
WindowSystem::PushAnswer answerOf(const CellAnswers& answers, WindowHandle cell) {
    // A plain search is enough for two bars of at most 16 cells, 32 entries in all. The first
    // entry for a window wins.
    for (const auto& [window, answer] : answers)
        if (window == cell) return answer;
    return WindowSystem::PushAnswer::noAnswer;
}

// Writes the bar's line, its cells' and its other children's; returns the cells' pushed states
// in grid order (empty unless they are 16 cells forming a grid).
std::vector<WindowSystem::PushAnswer> describeBar(std::string& out, WindowSystem& windows, const CellAnswers& answers,
                                                  const FoundBar& bar) {
    const bool layer = bar.which == Toolbar::layer;
    const WindowHandle w = bar.window;
    // Read and classified exactly as a walk does, without keeping it or logging.
    const WalkedBar walked = readToolbar(w, windows);
    const BarLayout layout = classifyBar(walked.reading);
    const std::vector<WindowHandle>& cells = walked.cells;
    std::vector<WindowHandle> others;
    // Whatever lies inside the bar but was not taken for a cell gets a "child" line, so an
    // unexpected control still shows in the report.
    for (const WindowHandle child : descendants(windows, w))
        if (std::find(cells.begin(), cells.end(), child) == cells.end()) others.push_back(child);
    std::vector<Rect> rects;
    // Runs parallel to `cells`: rects[i] belongs to cells[i], which the grid check and the cell
    // lines below rely on.
    for (const WindowHandle cell : cells) rects.push_back(windows.windowRect(cell));

    // Grid order where they form one; else the order the bar holds them.
    std::vector<int> place(cells.size());
    // place[i] is the position in the report of the i-th cell. It starts as the bar's own order,
    // which remains when no grid is found.
    for (std::size_t i = 0; i < cells.size(); ++i) place[i] = static_cast<int>(i);
    bool grid = false;
    // gridOrder takes an array of fixed size, so the count has to match before the rectangles are
    // copied into it.
    if (cells.size() == kCellsPerBar) {
        std::array<Rect, kCellsPerBar> all;
        std::copy(rects.begin(), rects.end(), all.begin());
        if (const auto order = gridOrder(all)) {
            std::copy(order->begin(), order->end(), place.begin());
            grid = true;
        }
    }

    out += std::string("bar ") + (layer ? "layer" : "group") + " id=" + hexText(windows.controlId(w)) +
           " rect=" + rectText(windows.windowRect(w)) + " cells=" + std::to_string(cells.size()) +
           " class=" + quotedReportText(windows.className(w)) + " text=" + quotedReportText(windows.windowText(w)) +
           " style=" + hexText(windows.windowStyle(w)) + " visible=" + flag(windows.windowVisible(w)) +
           " place=" + (bar.floating ? "floating" : "docked") + " found=" + (bar.byCaption ? "caption" : "id") +
           " as=" + kindNames(layout) + " detail=" + quotedReportText(layoutDetail(layout)) +
           stretchFacts(walked) + "\n";

    // The inverse of `place`: which cell stands at a given position. For three cells with places
    // 2, 0, 1 it becomes 1, 2, 0, so position 0 shows cells[1]. Each position must occur exactly
    // once in `place`, or one would keep the initial 0 and repeat the first cell.
    std::vector<std::size_t> byPlace(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) byPlace[place[i]] = i;
    // Jw_cad's answers as they came to the questions asked before (windowReportQuestions).
    std::vector<WindowSystem::PushAnswer> pushed(cells.size(), WindowSystem::PushAnswer::noAnswer);
    for (std::size_t n = 0; n < cells.size(); ++n) {
        // `n` counts positions in the report, `i` is the index in the bar's order. `pushed` goes
        // by `n`, while `cells` and `rects` go by `i`.
        const std::size_t i = byPlace[n];
        pushed[n] = answerOf(answers, cells[i]);
        out += "cell " + std::to_string(n) + " rect=" + rectText(rects[i]) + " id=" + hexText(windows.controlId(cells[i])) +
               " style=" + hexText(windows.windowStyle(cells[i])) + " pushed=" + pushedText(pushed[n]) + "\n";
    }
    for (const WindowHandle child : others)
        out += "child class=" + quotedReportText(windows.className(child)) + " id=" + hexText(windows.controlId(child)) +
               " rect=" + rectText(windows.windowRect(child)) + " text=" + quotedReportText(windows.windowText(child)) +
               "\n";
    // Outside a grid a position says nothing about the group number, so the states are withheld
    // from the caller although the cell lines above have shown them.
    return grid ? pushed : std::vector<WindowSystem::PushAnswer>{};
}

// Each fact is asked for separately and falls back to "unknown" by itself, so one failed query
// does not cost the others.
std::string processLine(ProcessFacts& facts, const Target& target) {
    const std::uint32_t pid = target.jw.processId;
    std::string version = kUnknown;
    if (const auto v = facts.fileVersion(pid))
        version = std::to_string((*v)[0]) + "." + std::to_string((*v)[1]) + "." + std::to_string((*v)[2]) + "." +
                  std::to_string((*v)[3]);
    const auto bits = facts.bits(pid);
    const char* dpi = "unknown";
    // The window passed here can be 0, when the process shows no top-level window.
    switch (facts.dpiAwareness(pid, target.jw.window)) {
    case DpiAwareness::unaware: dpi = "unaware"; break;
    case DpiAwareness::system: dpi = "system"; break;
    case DpiAwareness::perMonitor: dpi = "per-monitor"; break;
    case DpiAwareness::perMonitorV2: dpi = "per-monitor-v2"; break;
    case DpiAwareness::unknown: break;
    }
    return "process pid=" + std::to_string(pid) + " exe=" + quotedReportText(target.path) + " version=" + version +
           " bits=" + (bits ? std::to_string(*bits) : kUnknown) + " dpi=" + dpi + "\n";
}

std::string monitorLines(Displays* displays) {
    const std::vector<Monitor> monitors = displays ? displays->monitors() : std::vector<Monitor>{};
    // A null `displays` and an empty list end in the same single line.
    if (monitors.empty()) return "monitor unknown\n";
    std::string out;
    // The primary flag rests on the order alone: monitors() has to put the primary monitor first.
    for (std::size_t i = 0; i < monitors.size(); ++i)
        out += "monitor rect=" + rectText(monitors[i].bounds) + " work=" + rectText(monitors[i].workArea) +
               " dpi=" + std::to_string(monitors[i].dpi) + " primary=" + flag(i == 0) + "\n";
    return out;
}

}  // namespace

// '%' is escaped along with the quote and the control bytes, so that the text can be restored
// without doubt: a"b% becomes "a%22b%25".
std::string quotedReportText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0x82 would be negative and pass the test for
        // control bytes, which would break up double-byte characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '%') {
            out += '%';
            // High half first, then the low one: a line feed, 0x0A, becomes %0A.
            out += "0123456789ABCDEF"[byte >> 4];
            out += "0123456789ABCDEF"[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::vector<std::vector<WindowHandle>> windowReportQuestions(WindowSystem& windows, JwSighting lastSeen,
                                                             const std::string& executableName) {
    std::vector<std::vector<WindowHandle>> batches;
    const std::optional<Target> target = findJwCad(windows, lastSeen, executableName);
    if (!target) return batches;
    const FoundBars bars = findBars(windows, target->jw.window, target->jw.processId);
    for (const Toolbar which : {Toolbar::layer, Toolbar::group}) {
        const FoundBar* bar = bars.last(which);
        if (bar == nullptr) continue;
        std::vector<WindowHandle> cells = readToolbar(bar->window, windows).cells;
        // Cells beyond the limit are not asked, but buildWindowReport still lists them, with
        // pushed=unknown.
        if (cells.size() > static_cast<std::size_t>(kMaxCellQuestions)) cells.resize(kMaxCellQuestions);
        // A bar without cells adds no batch, so the result holds none, one or two and a batch is
        // never empty.
        if (!cells.empty()) batches.push_back(std::move(cells));
    }
    return batches;
}

std::string buildWindowReport(WindowSystem& windows, Displays* displays, ProcessFacts& facts, JwSighting lastSeen,
                              const std::string& executableName, const CellAnswers& answers) {
    std::string out = "[Jw_cad]\n";
    const std::optional<Target> target = findJwCad(windows, lastSeen, executableName);
    if (!target) return out + "none reason=" + quotedReportText("no running process of " + executableName) + "\n";

    out += processLine(facts, *target);
    out += monitorLines(displays);
    const FoundBars bars = findBars(windows, target->jw.window, target->jw.processId);
    const FoundBar* groupBar = bars.last(Toolbar::group);

    // The layer bar's states are only printed; the returned list is dropped because the current
    // group depends on the group bar alone.
    if (const FoundBar* layerBar = bars.last(Toolbar::layer)) describeBar(out, windows, answers, *layerBar);
    std::vector<WindowSystem::PushAnswer> groupPushed;
    std::string groupCaption;
    if (groupBar) {
        groupPushed = describeBar(out, windows, answers, *groupBar);
        groupCaption = windows.windowText(groupBar->window);
    }
    // The tracker's rule over the answers, in grid order.
    const GroupCellRead cells = onePushedCell(static_cast<int>(groupPushed.size()),
                                              [&](int i) { return groupPushed[static_cast<std::size_t>(i)]; });
    // Without a group bar the default value stands in, and the number is printed only if its
    // source is not unknown.
    const CurrentGroup group = groupBar ? currentGroupOf(groupCaption, &cells) : CurrentGroup{};
    const char* from = group.source == GroupSource::caption  ? "caption"
                       : group.source == GroupSource::pushed ? "pushed"
                                                             : "unknown";
    out += "group current=" + (group.source != GroupSource::unknown ? std::to_string(group.group) : kUnknown) +
           " from=" + from + "\n";
    return out;
}

std::string trackingReportLine(CursorSource source) {
    return std::string("tracking source=") + cursorSourceName(source) + "\n";
}
