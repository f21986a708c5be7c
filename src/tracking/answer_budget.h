#pragma once
// The time one read may wait for Jw_cad's answers, shared by all of its questions: each question
// waits at most what is left, and once it is spent the rest count as unanswered without being
// asked. A Jw_cad that looks at its queue only every 15 ms during a long redraw would otherwise
// answer each question in time and hold us up for all of them. Counted on the program's
// millisecond clock.
#include <cstdint>

#include "core/platform.h"
#include "tracking/window_system.h"

// A poll's read of the group cells; the user-interface thread is ours again after it.
constexpr std::uint32_t kPollAnswerBudgetMs = 20;
// The window report's questions, all its bars together.
constexpr std::uint32_t kReportAnswerBudgetMs = 100;

class AnswerBudget {
public:
    // Starts counting now.
    AnswerBudget(TickClock& clock, std::uint32_t ms);

    // Whether the button is pushed, waiting no longer than what is left; noAnswer without asking
    // once nothing is left.
    WindowSystem::PushAnswer buttonPushed(WindowSystem& windows, WindowHandle button);
    // 0 once spent.
    std::uint32_t leftMs();

private:
    TickClock& clock_;
    std::uint32_t startMs_;
    std::uint32_t ms_;
};
