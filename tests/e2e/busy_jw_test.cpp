// zapito.exe while the Jw_cad stand-in is busy: its user-interface thread stopped for seconds,
// as Jw_cad's is while it redraws a large drawing or prints.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "standin/standin_control.h"
#include "zapito_session.h"

namespace {

constexpr bool kLayerBar = true, kGroupBar = false;
constexpr DWORD kPauseMs = 4000;  // under the 5 s after which Windows calls a program hung
constexpr UINT kAnswerWithinMs = 300;

bool answersAtOnce(HWND window, UINT withinMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, withinMs, &result) != 0;
}

// Asks a window for WM_NULL again and again on a thread of its own, until stopped.
class NullProbe {
public:
    explicit NullProbe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  ++asked_;
                  if (!answersAtOnce(window, kAnswerWithinMs)) ++unanswered_;
                  Sleep(10);
              }
          }) {}
    ~NullProbe() { stop(); }
    NullProbe(const NullProbe&) = delete;
    NullProbe& operator=(const NullProbe&) = delete;

    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int asked() const { return asked_; }
    int unanswered() const { return unanswered_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> asked_{0}, unanswered_{0};
    std::thread thread_;
};

}  // namespace

class BusyJwCadTest : public ZapitoSession {};

TEST_F(BusyJwCadTest, WhileJwCadIsBusyZapitoAnswersShowsGroupNamesAndAfterwardsTheRightGroup) {
    ASSERT_NO_FATAL_FAILURE(startZapito({.hiderTimeMs = 600}));
    // The group bar captioned "レイヤグループ": the group comes from its pushed-in cell.
    ASSERT_NO_FATAL_FAILURE(
        startJw10StandIn({.scale = 100, .layerLayout = 161, .groupLayout = 161, .currentGroup = 5, .digitCaption = false}));
    HWND zapitoMain = topLevelWindow(zapito->id(), L"TfmMain");
    ASSERT_TRUE(zapitoMain);
    // The click below must not meet the logo's hiding.
    ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
    // Every place now: nothing is asked of the stand-in while it is stopped.
    const POINT layer3 = jw10Place(kLayerBar, 3), layer7 = jw10Place(kLayerBar, 7), group9 = jw10Place(kGroupBar, 9);

    ASSERT_TRUE(hoverAndExpect(layer3, layerName(5, 3)));
    ASSERT_TRUE(waitUntil([&] { return !popupOnScreen(); }, 600 + 100 + 1000));

    // Jw_cad goes busy with the cursor resting on the layer cell.
    PostMessageW(standInWindow, kStandInPauseMessage, kPauseMs, 0);
    ASSERT_TRUE(waitUntil([&] { return !answersAtOnce(standInWindow, 50); }, 2000)) << "the stand-in did not stop";
    const DWORD pausedAt = GetTickCount();
    NullProbe probe(zapitoMain);

    // A group cell's name comes as usual; the click on it reaches Jw_cad only after the pause.
    EXPECT_TRUE(hoverAndExpect(group9, groupName(9)));
    clickAt(group9);

    // Throughout the pause zapito's main window answers.
    ASSERT_TRUE(waitUntil([&] { return answersAtOnce(standInWindow, 50); }, kPauseMs + 2000));
    probe.stop();
    EXPECT_GE(GetTickCount() - pausedAt, kPauseMs - 1000) << "the stand-in was stopped for less than it was told";
    EXPECT_GT(probe.asked(), 20);
    EXPECT_EQ(probe.unanswered(), 0) << "zapito's main window did not answer within " << kAnswerWithinMs << " ms";

    // Jw_cad has taken the click, group 9 now pushed in: the next layer cell names its layer.
    EXPECT_TRUE(hoverAndExpect(layer7, layerName(9, 7)));
}
