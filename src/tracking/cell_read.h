#pragma once
// Asks a bar's cell buttons whether each is pushed in (BM_GETSTATE) without ever waiting: all of
// a read's questions go out together and the answers come back on the user-interface thread as
// Jw_cad handles them, within one look at its queue however seldom it looks.
//
// At most one read is in flight, whoever asks: until its answers have all come back, or the cells
// still owing one are gone, nothing new is sent, so a hung Jw_cad never has more than one read's questions
// (16 at most) of ours queued. A read whose answers have not all come within kCellReadDeadlineMs
// counts as unanswered. An answer to any read but the one in flight, or from a window other than
// the one asked, is dropped.
#include <cstdint>
#include <vector>

#include "core/types.h"
#include "core/window_system.h"

constexpr std::uint32_t kCellReadDeadlineMs = 500;
constexpr int kMaxCellQuestions = 16;

// Who asked: each has one CellRead, and the answers find it by the channel in their tag.
enum class CellReadChannel { groupCells, windowReport };

class CellRead {
public:
    // Receives the answers for `channel` from here on, until it goes (then the one it replaced
    // receives them again).
    explicit CellRead(CellReadChannel channel);
    ~CellRead();
    CellRead(const CellRead&) = delete;
    CellRead& operator=(const CellRead&) = delete;

    // Asks each of `cells` (at most 16, else the rest are not asked), at `nowMs`, unless a read
    // (this one's or another asker's) is in flight: then false and nothing is sent. A question that cannot be sent (the window is
    // gone, or Jw_cad drops our messages) counts as answered with noAnswer at once.
    bool start(const std::vector<WindowHandle>& cells, WindowSystem& windows, std::uint32_t nowMs);
    // An answer from the window system for this channel; false when it is dropped as stale.
    bool answer(std::uint32_t tag, WindowHandle cell, bool pushed);

    // The last read's answers are not all in, and a cell still owing one exists.
    bool inFlight(WindowSystem& windows);
    // Started, and its answers all in (or every cell owing one gone).
    bool finished() const { return started_ && outstanding_ == 0; }
    // Answers still out past the deadline.
    bool overdue(std::uint32_t nowMs) const { return outstanding_ > 0 && nowMs - sentMs_ >= kCellReadDeadlineMs; }
    // When the last read's answers were all in (the program's clock); for a finished() read.
    std::uint32_t finishedMs() const { return finishedMs_; }

    // The last read: its number (every read of every channel has its own), when it was sent, the
    // cells asked and each one's answer in that order (noAnswer while out).
    std::uint32_t serial() const { return serial_; }
    // The number the next read will carry: a read with at least this one was sent after now.
    std::uint32_t nextSerial() const;
    std::uint32_t sentMs() const { return sentMs_; }
    const std::vector<WindowHandle>& cells() const { return cells_; }
    const std::vector<WindowSystem::PushAnswer>& answers() const { return answers_; }
    int outstanding() const { return outstanding_; }

private:
    void settle(std::size_t index, WindowSystem::PushAnswer answer);

    CellReadChannel channel_;
    CellRead* replaced_;
    bool started_ = false;
    std::uint32_t serial_ = 0;
    std::uint32_t sentMs_ = 0;
    std::uint32_t finishedMs_ = 0;
    std::vector<WindowHandle> cells_;
    std::vector<WindowSystem::PushAnswer> answers_;
    std::vector<bool> owed_;
    int outstanding_ = 0;
};

// Where the window system hands each answer to a question of WindowSystem::askPushed, on the
// user-interface thread: to the CellRead of the tag's channel. True when it was that read's last
// outstanding answer (the caller then lets the asker look again).
bool cellAnswerArrived(std::uint32_t tag, WindowHandle cell, bool pushed);
// Whether the read of `channel` is in flight and past its deadline: Jw_cad owes us answers.
bool cellReadOverdue(CellReadChannel channel, std::uint32_t nowMs);
// The channel a tag names, for the caller's notice.
CellReadChannel channelOfTag(std::uint32_t tag);
