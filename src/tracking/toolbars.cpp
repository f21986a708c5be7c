#include "tracking/toolbars.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "core/group_digit.h"
#include "core/number_text.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "tracking/bar_layout.h"
#include "tracking/group_cells.h"
#include "tracking/kept_bars.h"

namespace {

const std::string kToolbarClass = "ToolbarWindow32";
const std::string kLayerBarCaption = "レイヤ";
const std::string kGroupBarCaption = "レイヤグループ";

GroupSource groupSource = GroupSource::unknown;
// The group bar's caption as the current look read it; none before it is needed.
std::optional<std::pair<WindowHandle, std::string>> lookCaption;
// An unknown group is logged once per walk.
bool unknownGroupLogged = false;

// Why the layer cells show no name; nothing for a passing state not worth a log line.
const char* unknownGroupReason() {
    if (!keptBars().found(Toolbar::group)) return "レイヤグループのツールバーが見つかりません。";
    const std::optional<GroupCellRead::Result> failure = groupCellFailure();
    if (!failure) return nullptr;
    switch (*failure) {
    case GroupCellRead::Result::one: return nullptr;
    case GroupCellRead::Result::nonePushed: return "押し込まれたグループボタンがありません。";
    case GroupCellRead::Result::several: return "押し込まれたグループボタンが2つ以上あります。";
    case GroupCellRead::Result::noAnswer: return "グループボタンが応答しません。";
    case GroupCellRead::Result::noCells: return "キャプションに番号がなく、グループボタンもありません。";
    }
    return nullptr;
}

// The walk's step over the descendants of one window: each bar met is noted, until both kinds are.
class BarVisitor final : public WindowSystem::ChildVisitor {
public:
    BarVisitor(WindowSystem& windows, FoundBars& found, bool floating)
        : windows_(windows), found_(found), floating_(floating) {}
    bool visit(WindowHandle window) override {
        if (bothFound(found_)) return false;
        if (window == 0) return true;
        const std::optional<BarIdentity> identity = identifyBar(window, windows_);
        if (!identity) return true;
        found_.met.push_back(FoundBar{identity->which, window, floating_, identity->byCaption});
        return !bothFound(found_);
    }
    static bool bothFound(const FoundBars& found) {
        return found.last(Toolbar::layer) != nullptr && found.last(Toolbar::group) != nullptr;
    }

private:
    WindowSystem& windows_;
    FoundBars& found_;
    bool floating_;
};

// Walks the descendants of each other top-level window of Jw_cad's process.
class ProcessWindowVisitor final : public WindowSystem::ChildVisitor {
public:
    ProcessWindowVisitor(WindowSystem& windows, FoundBars& found, WindowHandle mainWindow, std::uint32_t processId)
        : windows_(windows), found_(found), mainWindow_(mainWindow), processId_(processId) {}
    bool visit(WindowHandle window) override {
        if (window == mainWindow_ || windows_.windowProcessId(window) != processId_) return true;
        BarVisitor bars(windows_, found_, true);
        windows_.enumChildWindows(window, bars);
        return !BarVisitor::bothFound(found_);
    }

private:
    WindowSystem& windows_;
    FoundBars& found_;
    WindowHandle mainWindow_;
    std::uint32_t processId_;
};

// The kept toolbar's rectangle into the shared state, which only mirrors it.
void publishRect(Toolbar which) {
    const KeptBar* bar = keptBars().bar(which);
    if (bar == nullptr) return;
    const ToolbarPlace place = placeOf(which);
    place.top = bar->rect.top;
    place.left = bar->rect.left;
    place.width = bar->rect.right - bar->rect.left;
    place.height = bar->rect.bottom - bar->rect.top;
}

// Why a toolbar shows no name, once per walk (the walk keeps each toolbar once).
void logUnreadable(const char* where, const std::optional<Ratio>& stretch, const ToolbarPlace& place) {
    const std::string size = "W= " + std::to_string(place.width) + " H= " + std::to_string(place.height);
    std::string why;
    if (stretch) why = "をWindowsの拡大率" + fixedText(stretch->value(), 2) + "で戻した大きさ";
    fcAddDebugLog(std::string(where) + "内でツールバーの大きさ" + size + why + "に19x21のボタンが並びません。このツールバーでは名前を出しません。");
}

// Keeps the toolbar and records its rectangle and layout code; a null handle is logged and
// changes nothing.
bool captureToolbar(WindowHandle window, Toolbar which, const char* function) {
    if (window == 0) {
        fcAddDebugLog(std::string(function) + "内でウインドウハンドルがNULLでした。");
        return false;
    }
    keptBars().keep(which, window, *services().windows);
    publishRect(which);
    const BarLayout& layout = keptBars().bar(which)->layout;
    const ToolbarPlace place = placeOf(which);
    // Read by its grid, a toolbar's size must fit a size rule, and one that fits none is logged;
    // the other kinds know their shape.
    const bool bySize = layout.kind == BarLayout::Kind::grid || layout.kind == BarLayout::Kind::unreadable;
    place.laySize = bySize ? fcCheckLaySize(place.width, place.height) : layout.layoutCode;
    if (layout.kind == BarLayout::Kind::unreadable) logUnreadable(function, keptBars().bar(which)->windowsStretch, place);
    return true;
}

}  // namespace

const FoundBar* FoundBars::last(Toolbar which) const {
    for (auto bar = met.rbegin(); bar != met.rend(); ++bar)
        if (bar->which == which) return &*bar;
    return nullptr;
}

FoundBars findBars(WindowSystem& windows, WindowHandle mainWindow, std::optional<std::uint32_t> processId) {
    FoundBars found;
    if (mainWindow != 0) {
        BarVisitor bars(windows, found, false);
        windows.enumChildWindows(mainWindow, bars);
    }
    if (BarVisitor::bothFound(found)) return found;
    ProcessWindowVisitor others(windows, found, mainWindow, processId ? *processId : windows.windowProcessId(mainWindow));
    windows.enumTopLevelWindows(others);
    return found;
}

void fcFindToolbars() {
    // A read of cells that may be gone now; the next look reads the new ones.
    forgetGroupCells();
    unknownGroupLogged = false;
    newLookAtBars();
    keptBars().forget();
    // Every bar met is taken in turn, a later one of a kind in place of the earlier.
    for (const FoundBar& bar : findBars(*services().windows, CM::hwndJw).met) {
        if (bar.which == Toolbar::layer)
            fcGetLayerToolbarRect_L(bar.window);
        else
            fcGetLayerToolbarRect_G(bar.window);
    }
}

bool refreshToolbars(bool timerPoll) {
    const bool current = keptBars().refresh(*services().windows, timerPoll);
    publishRect(Toolbar::layer);
    publishRect(Toolbar::group);
    return current;
}

void refreshGroupNo() {
    if (const KeptBar* bar = keptBars().bar(Toolbar::group))
        fcGetGroupNo(bar->window);
    else
        groupSource = GroupSource::unknown;
    if (groupSource != GroupSource::unknown || unknownGroupLogged) return;
    if (const char* reason = unknownGroupReason()) {
        fcAddDebugLog(std::string("fcRefreshGroupNo内で現在のグループが分かりません。") + reason +
                      "レイヤボタンの名前は出しません。");
        unknownGroupLogged = true;
    }
}

void forgetGroup() {
    forgetGroupCells();
    groupSource = GroupSource::unknown;
    unknownGroupLogged = false;
}

CurrentGroup lastFoundGroup() {
    if (groupSource == GroupSource::unknown) return {};
    return {CM::intGroupNo, groupSource};
}

void fcGetLayerToolbarRect_L(WindowHandle window) {
    captureToolbar(window, Toolbar::layer, "fcGetLayerToolbarRect_L");
}

void fcGetLayerToolbarRect_G(WindowHandle window) {
    if (captureToolbar(window, Toolbar::group, "fcGetLayerToolbarRect_G"))
        fcGetGroupNo(window);
}

void fcGetGroupNo(WindowHandle window) {
    // Jw_cad 10 draws the current group's cell pushed in; a read of it names the group only for
    // this bar, and only while it is in force (group_cells.h).
    const KeptBar* bar = keptBars().bar(Toolbar::group);
    const GroupCellRead* read = bar && bar->window == window ? groupCellReadInForce() : nullptr;
    const CurrentGroup current = currentGroupOf(groupBarCaption(window), read);
    // Unknown keeps the last group: a guess would name another group's layers, and nothing does.
    if (current.source != GroupSource::unknown) CM::intGroupNo = current.group;
    groupSource = current.source;
}

std::string groupBarCaption(WindowHandle window) {
    if (!lookCaption || lookCaption->first != window) lookCaption.emplace(window, services().windows->windowText(window));
    return lookCaption->second;
}

void newLookAtBars() { lookCaption.reset(); }

CurrentGroup currentGroupOf(const std::string& caption, const GroupCellRead* cells) {
    if (const int group = groupOfCaption(caption); group >= 0) return {group, GroupSource::caption};
    if (cells && cells->result == GroupCellRead::Result::one) return {cells->group, GroupSource::pushed};
    return {};
}

std::optional<BarIdentity> identifyBar(WindowHandle window, WindowSystem& windows) {
    if (windows.className(window) != kToolbarClass) return std::nullopt;
    const std::string caption = windows.windowText(window);
    if (caption == kLayerBarCaption) return BarIdentity{Toolbar::layer, true};
    if (caption == kGroupBarCaption || groupOfCaption(caption) >= 0) return BarIdentity{Toolbar::group, true};
    const int id = windows.controlId(window);
    if (id == kLayerBarControlId) return BarIdentity{Toolbar::layer, false};
    if (id == kGroupBarControlId) return BarIdentity{Toolbar::group, false};
    return std::nullopt;
}

int fcCheckLaySize(int width, int height) {
    const Size size{width, height};
    if (!layoutOfSize(size))
        fcAddDebugLog("fcCheckLaySize内でバグが発生しました。\nツールバー取得時のデータが不正な値です。\nW= " +
                      std::to_string(width) + " H= " + std::to_string(height) + "とりあえず82とみなしておきます。");
    return sizeRuleCode(size);
}

ToolbarPlace placeOf(Toolbar toolbar) {
    if (toolbar == Toolbar::layer)
        return {CM::intTop_L, CM::intLeft_L, CM::intWidth_L, CM::intHeight_L, CM::intLaySize_L};
    return {CM::intTop_G, CM::intLeft_G, CM::intWidth_G, CM::intHeight_G, CM::intLaySize_G};
}

int groupOfCaption(const std::string& caption) {
    return caption.size() == 1 ? groupOfDigit(caption[0]) : -1;
}
