/*
 * Collects the cells' answers batch by batch, driven by repeated calls instead of waiting. `start`
 * resets everything and calls `advance`, which takes in a finished batch, sends the next and
 * returns true once when the gathering ends. `read_` holds a single batch, so its answers must be
 * copied out before it starts another.
 */
#include "tracking/window_report_read.h"

#include <utility>

bool WindowReportRead::start(std::vector<std::vector<WindowHandle>> batches, WindowSystem& windows,
                             std::uint32_t nowMs) {
    batches_ = std::move(batches);
    next_ = 0;
    asking_ = false;
    active_ = true;
    startMs_ = nowMs;
    answers_.clear();
    return advance(windows, nowMs);
}

bool WindowReportRead::advance(WindowSystem& windows, std::uint32_t nowMs) {
    if (!active_) return false;
    if (asking_) {
        if (!read_.finished()) {
            read_.inFlight(windows);  // a batch whose cells are gone is over
            // Unsigned subtraction survives the wrap of the millisecond counter: from 0xFFFFFF00
            // to 0x100 gives 512.
            if (!read_.finished()) return nowMs - startMs_ >= kReportAnswersMs && finish();
        }
        takeAnswers();
    }
    while (next_ < batches_.size()) {
        if (nowMs - startMs_ >= kReportAnswersMs || cellReadOverdue(CellReadChannel::groupCells, nowMs)) return finish();
        // Another asker's read in flight: this batch goes out once that one is in.
        if (!read_.start(batches_[next_], windows, nowMs)) return false;
        ++next_;
        asking_ = true;
        // A read can be finished as soon as it starts; the loop then goes straight on to the next
        // batch.
        if (!read_.finished()) return false;
        takeAnswers();
    }
    return finish();
}

void WindowReportRead::takeAnswers() {
    asking_ = false;
    for (std::size_t i = 0; i < read_.cells().size(); ++i) answers_.emplace_back(read_.cells()[i], read_.answers()[i]);
}

bool WindowReportRead::finish() {
    active_ = false;
    return true;
}
