/*
 * Shares one time allowance, running from construction, among successive button queries; once it
 * is spent, the window is not asked.
 */
#include "tracking/answer_budget.h"

AnswerBudget::AnswerBudget(TickClock& clock, std::uint32_t ms) : clock_(clock), startMs_(clock.nowMs()), ms_(ms) {}

std::uint32_t AnswerBudget::leftMs() {
    // Unsigned difference: right across the clock's wrap-around.
    const std::uint32_t spent = clock_.nowMs() - startMs_;
    // Of 500 ms, 480 spent leaves 20; 600 gives 0, not a wrapped difference.
    return spent >= ms_ ? 0 : ms_ - spent;
}

WindowSystem::PushAnswer AnswerBudget::buttonPushed(WindowSystem& windows, WindowHandle button) {
    const std::uint32_t left = leftMs();
    if (left == 0) return WindowSystem::PushAnswer::noAnswer;
    return windows.buttonPushed(button, left);
}
