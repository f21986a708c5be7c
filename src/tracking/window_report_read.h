#pragma once
// Gathers the window report's answers without waiting: the cells of each bar (a batch of at most
// 16) are asked at once, one batch after the other, so that Jw_cad never has more than one
// read's questions of ours queued. The report is written when all are in, when
// kReportAnswersMs has passed, or at once when the tracker's own read is past its deadline (a
// Jw_cad that owes us answers is asked nothing more); a cell without an answer shows unknown.
#include <cstdint>
#include <vector>

#include "tracking/cell_read.h"
#include "tracking/window_report.h"

constexpr std::uint32_t kReportAnswersMs = 1000;

class WindowReportRead {
public:
    // Starts asking `batches` (windowReportQuestions) at `nowMs`, forgetting a gathering under
    // way. True when it is done at once.
    bool start(std::vector<std::vector<WindowHandle>> batches, WindowSystem& windows, std::uint32_t nowMs);
    // After an answer's notice or a tick of the caller's timer: asks the next batch once the last
    // is in. True once done, and then never again until the next start.
    bool advance(WindowSystem& windows, std::uint32_t nowMs);
    bool active() const { return active_; }
    // The answers so far.
    const CellAnswers& answers() const { return answers_; }

private:
    void takeAnswers();
    bool finish();

    CellRead read_{CellReadChannel::windowReport};
    std::vector<std::vector<WindowHandle>> batches_;
    std::size_t next_ = 0;  // the batch to ask next
    bool asking_ = false;   // read_ holds the batch before next_
    bool active_ = false;
    std::uint32_t startMs_ = 0;
    CellAnswers answers_;
};
