#include "tracking/cell_read.h"

#include <algorithm>
#include <array>

#include "core/platform.h"
#include "core/services.h"

namespace {

// A tag holds the channel (top bit), the read's number and the cell's place in it (low 4 bits),
// in 32 bits, as a 32-bit Windows carries it.
constexpr std::uint32_t kChannelBit = 0x80000000u;
constexpr int kIndexBits = 4;
constexpr std::uint32_t kSerialMask = (kChannelBit - 1) >> kIndexBits;

std::array<CellRead*, 2> readers{};
// Never 0, so that a default read matches no tag; shared by the channels, so a tag is never
// mistaken for another read's.
std::uint32_t lastSerial = 0;

std::uint32_t serialAfter(std::uint32_t serial) {
    const std::uint32_t next = (serial + 1) & kSerialMask;
    return next == 0 ? 1 : next;
}

std::uint32_t tagOf(CellReadChannel channel, std::uint32_t serial, std::size_t index) {
    return (channel == CellReadChannel::windowReport ? kChannelBit : 0) | serial << kIndexBits |
           static_cast<std::uint32_t>(index);
}

}  // namespace

CellReadChannel channelOfTag(std::uint32_t tag) {
    return (tag & kChannelBit) != 0 ? CellReadChannel::windowReport : CellReadChannel::groupCells;
}

bool cellAnswerArrived(std::uint32_t tag, WindowHandle cell, bool pushed) {
    CellRead* read = readers[static_cast<std::size_t>(channelOfTag(tag))];
    if (read == nullptr || read->finished()) return false;
    return read->answer(tag, cell, pushed) && read->finished();
}

CellRead::CellRead(CellReadChannel channel)
    : channel_(channel), replaced_(readers[static_cast<std::size_t>(channel)]) {
    readers[static_cast<std::size_t>(channel)] = this;
}

CellRead::~CellRead() {
    CellRead*& slot = readers[static_cast<std::size_t>(channel_)];
    if (slot == this) slot = replaced_;
}

std::uint32_t CellRead::nextSerial() const { return serialAfter(lastSerial); }

bool cellReadOverdue(CellReadChannel channel, std::uint32_t nowMs) {
    const CellRead* read = readers[static_cast<std::size_t>(channel)];
    return read != nullptr && read->overdue(nowMs);
}

bool CellRead::start(const std::vector<WindowHandle>& cells, WindowSystem& windows, std::uint32_t nowMs) {
    for (CellRead* read : readers)
        if (read != nullptr && read->inFlight(windows)) return false;
    const std::size_t count = std::min<std::size_t>(cells.size(), kMaxCellQuestions);
    lastSerial = serialAfter(lastSerial);
    serial_ = lastSerial;
    started_ = true;
    sentMs_ = nowMs;
    finishedMs_ = nowMs;
    cells_.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count));
    answers_.assign(count, WindowSystem::PushAnswer::noAnswer);
    owed_.assign(count, true);
    outstanding_ = static_cast<int>(count);
    // All set before the first question: an answer may come back inside askPushed (a window of
    // this thread is answered at once).
    for (std::size_t i = 0; i < count; ++i)
        if (!windows.askPushed(cells_[i], tagOf(channel_, serial_, i)) && owed_[i])
            settle(i, WindowSystem::PushAnswer::noAnswer);
    return true;
}

bool CellRead::answer(std::uint32_t tag, WindowHandle cell, bool pushed) {
    if (channelOfTag(tag) != channel_ || ((tag & ~kChannelBit) >> kIndexBits) != serial_) return false;
    const std::size_t index = tag & ((1u << kIndexBits) - 1);
    if (index >= cells_.size() || cells_[index] != cell || !owed_[index]) return false;
    settle(index, pushed ? WindowSystem::PushAnswer::pushed : WindowSystem::PushAnswer::notPushed);
    return true;
}

void CellRead::settle(std::size_t index, WindowSystem::PushAnswer answer) {
    answers_[index] = answer;
    owed_[index] = false;
    if (--outstanding_ == 0 && services().tickClock) finishedMs_ = services().tickClock->nowMs();
}

bool CellRead::inFlight(WindowSystem& windows) {
    if (outstanding_ == 0) return false;
    // A cell that is gone answers never: once every cell still owing an answer is gone, so are
    // its questions, and the read is over.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (owed_[i] && windows.liveWindowRect(cells_[i])) return true;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (owed_[i]) settle(i, WindowSystem::PushAnswer::noAnswer);
    return false;
}
