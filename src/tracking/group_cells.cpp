#include "tracking/group_cells.h"

#include <vector>

#include "core/services.h"
#include "core/window_system.h"
#include "tracking/cell_read.h"
#include "tracking/toolbars.h"

namespace {

constexpr std::uint32_t kPollMs = 250;
// Serial numbers wrap within 27 bits; half of that apart counts as later.
constexpr std::uint32_t kSerialHalf = 1u << 26;

bool sentSince(std::uint32_t serial, std::uint32_t since) { return ((serial - since) & (2 * kSerialHalf - 1)) < kSerialHalf; }

struct FinishedRead {
    std::uint32_t serial = 0;
    std::uint32_t sentMs = 0;
    WindowHandle bar = 0;
    std::vector<WindowHandle> cells;
    std::vector<WindowSystem::PushAnswer> answers;
    GroupCellRead result;
};

struct GroupCells {
    CellRead read{CellReadChannel::groupCells};
    WindowHandle readBar = 0;  // the group bar the last read asked
    std::uint32_t settledSerial = 0;
    std::optional<FinishedRead> last;  // the last read that finished in time
    bool lateRead = false;             // the last read ran past its deadline
    std::uint32_t arrivalSerial = 0;   // reads from this number on were sent after the cursor came to its cell
    int layerCell = -1;
    bool wanted = false;  // a read is due as soon as the one in flight is done
    bool askedSincePoll = false;
};

GroupCells& state() {
    static GroupCells cells;
    return cells;
}

WindowSystem& windows() { return *services().windows; }
std::uint32_t nowMs() { return services().tickClock->nowMs(); }

// The grid's group of the one cell pushed in, asked in the bar's order.
GroupCellRead resultOf(const std::vector<WindowSystem::PushAnswer>& answers) {
    const GroupCellRead read = onePushedCell(static_cast<int>(answers.size()), [&](int i) { return answers[i]; });
    if (read.result != GroupCellRead::Result::one) return read;
    const std::optional<int> group = keptBars().gridPlaceOfCell(Toolbar::group, read.group, windows());
    if (!group) return {};
    return {GroupCellRead::Result::one, *group};
}

// Takes a read whose answers are all in.
void settle(GroupCells& s) {
    const CellRead& read = s.read;
    if (!read.finished() || read.serial() == s.settledSerial) return;
    s.settledSerial = read.serial();
    s.lateRead = read.finishedMs() - read.sentMs() >= kCellReadDeadlineMs;
    // Answers that came late were given after Jw_cad's pause, before the input queued in it:
    // they tell nothing of now.
    if (s.lateRead) {
        s.last.reset();
        return;
    }
    s.last = FinishedRead{read.serial(), read.sentMs(), s.readBar, read.cells(), read.answers(), resultOf(read.answers())};
}

bool readInFlightAfterLast(GroupCells& s) {
    return s.read.outstanding() > 0 && (!s.last || s.read.serial() != s.last->serial);
}

// An answer of the read in flight that differs from the last read's for the same cell.
bool contradicted(const GroupCells& s) {
    const std::vector<WindowSystem::PushAnswer>& now = s.read.answers();
    if (s.read.cells() != s.last->cells) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != WindowSystem::PushAnswer::noAnswer && now[i] != s.last->answers[i]) return true;
    return false;
}

const KeptBar* groupBar() { return keptBars().bar(Toolbar::group); }

}  // namespace

const GroupCellRead* groupCellReadInForce() {
    GroupCells& s = state();
    settle(s);
    if (!s.last || !sentSince(s.last->serial, s.arrivalSerial)) return nullptr;
    const KeptBar* bar = groupBar();
    if (bar == nullptr || bar->window != s.last->bar) return nullptr;
    const std::uint32_t now = nowMs();
    if (now - s.last->sentMs >= 2 * kPollMs) return nullptr;
    if (readInFlightAfterLast(s) && (s.read.overdue(now) || contradicted(s))) return nullptr;
    return &s.last->result;
}

std::optional<GroupCellRead::Result> groupCellFailure() {
    GroupCells& s = state();
    settle(s);
    if (s.read.overdue(nowMs()) || (s.lateRead && s.read.outstanding() == 0 && !s.last))
        return GroupCellRead::Result::noAnswer;
    if (const GroupCellRead* read = groupCellReadInForce(); read && read->result != GroupCellRead::Result::one)
        return read->result;
    return std::nullopt;
}

void noteLayerCell(int cell) {
    GroupCells& s = state();
    if (cell == s.layerCell) return;
    s.layerCell = cell;
    if (cell < 0) return;
    s.arrivalSerial = s.read.nextSerial();
    s.wanted = true;
}

bool askGroupCells(bool cursorNear, bool timerPoll) {
    GroupCells& s = state();
    const std::uint32_t now = nowMs();
    if (timerPoll) s.askedSincePoll = false;
    const KeptBar* bar = groupBar();
    if (!cursorNear || bar == nullptr || bar->cells.empty()) return false;
    // A digit in the caption needs no question to Jw_cad.
    if (groupOfCaption(groupBarCaption(bar->window)) >= 0) return false;
    if (!timerPoll && !s.wanted && s.askedSincePoll) return false;
    if (!s.read.start(bar->cells, windows(), now)) {
        s.wanted = true;
        return false;
    }
    s.readBar = bar->window;
    s.wanted = false;
    s.askedSincePoll = true;
    settle(s);
    return s.read.finished();
}

void forgetGroupCells() {
    GroupCells& s = state();
    s.last.reset();
    s.lateRead = false;
    s.settledSerial = s.read.serial();
    s.layerCell = -1;
    s.wanted = false;
    s.askedSincePoll = false;
    s.arrivalSerial = s.read.nextSerial();
}
