// How soon the popup comes from a rest, with the cursor's moves told as events, and what a
// cursor at rest costs, from the real zapito.exe against the stand-in. Wine 8 tells no program of
// cursor moves through WinEvents; the test tells them itself (NotifyWinEvent, as Windows does for
// every move), or, left untold, zapito falls back on its low-level mouse hook, which under Wine
// sees the moves SetCursorPos makes over a Wine window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "standin/standin_control.h"
#include "support/clipboard_text.h"
#include "win32/shell/menu_ids.h"
#include "win32/shell/wake_count.h"
#include "zapito_session.h"

namespace {

POINT below(POINT p, int by) { return {p.x, p.y + by}; }

DWORD now() { return GetTickCount(); }

class CursorEventsTest : public ZapitoSession {
protected:
    void start() {
        settings.hiderTimeMs = 300;
        ASSERT_NO_FATAL_FAILURE(startZapito(settings));
        ASSERT_NO_FATAL_FAILURE(startStandIn());
        ASSERT_NO_FATAL_FAILURE(waitForTitleLogoToGo());
        main = topLevelWindow(zapito->id(), kMainWindowClass);
        ASSERT_TRUE(main);
    }

    // Puts the cursor there and, when the test tells the moves, says so as Windows would.
    void moveTo(POINT at) {
        SetCursorPos(at.x, at.y);
        if (tellMoves) NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, GetDesktopWindow(), OBJID_CURSOR, CHILDID_SELF);
    }

    bool popupUp() const {
        const std::optional<PopupView> view = viewPopup(zapito->id());
        return view && showsOnScreen(*view);
    }
    void waitForPopupToGo() { ASSERT_TRUE(waitUntil([&] { return !popupUp(); }, 3000)) << "the popup stayed"; }

    // Ms from `movedAt` until the popup is on the screen; fails the test after a second.
    DWORD popupLatency(DWORD movedAt) {
        if (!waitUntil([&] { return popupUp(); }, 1000)) {
            ADD_FAILURE() << "no popup within a second of the move";
            return 1000;
        }
        return now() - movedAt;
    }

    // The three moves from a rest that a reader makes; each one's latency.
    std::vector<DWORD> movesFromRest() {
        std::vector<DWORD> latencies;
        // On to the next button once the popup has gone.
        moveTo(layerButton(3));
        popupLatency(now());
        waitForPopupToGo();
        pumpFor(400);
        moveTo(layerButton(4));
        latencies.push_back(popupLatency(now()));
        waitForPopupToGo();
        // From 200 px below a bar, in one jump.
        moveTo(below(layerButton(9), 200));
        pumpFor(700);
        moveTo(layerButton(9));
        latencies.push_back(popupLatency(now()));
        waitForPopupToGo();
        // Along a 200 ms path from the drawing area to a group button.
        const POINT from = awayFromButtons(), to = groupButton(11);
        moveTo(from);
        pumpFor(700);
        for (int step = 1; step <= 20; ++step) {
            moveTo({from.x + (to.x - from.x) * step / 20, from.y + (to.y - from.y) * step / 20});
            if (step < 20) Sleep(10);
        }
        latencies.push_back(popupLatency(now()));
        waitForPopupToGo();
        return latencies;
    }

    // The source zapito names in the window report's last line.
    std::wstring reportedSource() {
        // A report left there by an earlier one, or by another test's zapito, is not this one.
        emptyClipboard();
        PostMessageW(main, WM_COMMAND, MenuId::pmJwReport, 0);
        std::optional<std::wstring> text;
        const std::wstring key = L"tracking source=";
        if (!waitUntil(
                [&] {
                    text = clipboardText();
                    return text && text->find(key) != std::wstring::npos;
                },
                5000))
            return L"(no report)";
        const std::size_t at = text->find(key) + key.size();
        return text->substr(at, text->find_first_of(L"\r\n", at) - at);
    }

    // Wanders over the drawing area for a while, a move every 20 ms.
    void wander(DWORD ms) {
        const POINT centre = awayFromButtons();
        for (DWORD start = now(), i = 0; now() - start < ms; ++i) {
            moveTo({centre.x + static_cast<LONG>(i % 40) * 3, centre.y - static_cast<LONG>(i % 7)});
            pumpFor(20);
        }
    }

    // Ms from a rest 200 px below a layer button, in one jump onto it, until the popup shows.
    DWORD jumpFromRest(int button) {
        moveTo(below(layerButton(button), 200));
        waitForPopupToGo();
        pumpFor(300);
        moveTo(layerButton(button));
        const DWORD latency = popupLatency(now());
        waitForPopupToGo();
        return latency;
    }

    // Another program's window in front of the stand-in for `ms`, then the stand-in again.
    void anotherProgramInFront(DWORD ms) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"E2eOtherProgram";
        RegisterClassW(&wc);
        HWND other = CreateWindowExW(0, wc.lpszClassName, L"other program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                                     nullptr, nullptr, wc.hInstance, nullptr);
        SetForegroundWindow(other);
        EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == other; }, 3000));
        pumpFor(ms);
        SetForegroundWindow(standInWindow);
        EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == standInWindow; }, 3000));
        DestroyWindow(other);
    }

    // A dialog of the stand-in's own in front for `ms`, closed again.
    void standInDialogInFront(DWORD ms) {
        PostMessageW(standInWindow, kStandInDialogMessage, ms, 0);
        EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() != standInWindow; }, 3000));
        EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == standInWindow; }, ms + 3000));
    }

    static DWORD median(std::vector<DWORD> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    long wakeUps() const {
        return static_cast<long>(SendMessageW(main, RegisterWindowMessageW(kWakeCountMessage), 0, 0));
    }

    HWND main = nullptr;
    bool tellMoves = true;
};

}  // namespace

TEST_F(CursorEventsTest, WithTheMovesToldAsEventsThePopupComesWithinAFractionOfAPoll) {
    ASSERT_NO_FATAL_FAILURE(start());
    wander(1200);
    const std::vector<DWORD> latencies = movesFromRest();
    EXPECT_EQ(reportedSource(), L"winevent");
    for (const DWORD ms : latencies) EXPECT_LE(ms, 150u) << "a poll would take up to 250 ms";
    // The poll alone gives a median of about 125 ms; the events, a frame or two.
    std::vector<DWORD> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LE(sorted[1], 60u);
}

TEST_F(CursorEventsTest, LeftUntoldTheMovesReachZapitoThroughTheLowLevelHookJustAsSoon) {
    tellMoves = false;
    ASSERT_NO_FATAL_FAILURE(start());
    wander(1000);
    // Two polls that find the cursor moved over Jw_cad with no event: the next source. How soon
    // depends on when zapito's polls come, which a loaded machine delays.
    std::wstring source;
    for (int i = 0; i < 10 && (source = reportedSource()) == L"winevent"; ++i) wander(500);
    ASSERT_EQ(source, L"mouse-hook");
    const std::vector<DWORD> latencies = movesFromRest();
    for (const DWORD ms : latencies) EXPECT_LE(ms, 150u) << "a poll would take up to 250 ms";
    std::vector<DWORD> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LE(sorted[1], 60u);
    EXPECT_EQ(reportedSource(), L"mouse-hook");
}

TEST_F(CursorEventsTest, ACursorAtRestOrMovingInTheDrawingWakesZapitoOnlyForThePoll) {
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "moves told as events" : "through the low-level hook");
        tellMoves = told;
        ASSERT_NO_FATAL_FAILURE(start());
        wander(1500);
        moveTo(layerButton(6));
        ASSERT_TRUE(waitUntil([&] { return popupUp(); }, 1000));
        waitForPopupToGo();
        pumpFor(300);
        struct Stay {
            const char* name;
            POINT at;
            bool moving;
        };
        for (const Stay stay : {Stay{"at rest on a button", layerButton(6), false},
                                Stay{"at rest in the drawing", awayFromButtons(), false},
                                Stay{"moving in the drawing, a move every 20 ms", awayFromButtons(), true}}) {
            SCOPED_TRACE(stay.name);
            moveTo(stay.at);
            pumpFor(500);
            const long before = wakeUps();
            const DWORD start = now();
            if (stay.moving)
                wander(10000);
            else
                pumpFor(10000);
            const long polls = static_cast<long>((now() - start) / 250);
            EXPECT_LE(wakeUps() - before, polls + 2) << "over " << polls << " polls";
        }
        zapito.reset();
    }
}

TEST_F(CursorEventsTest, AfterAnotherProgramOrAJwCadDialogInFrontTheFirstJumpIsAsQuickAsWithoutTheSwitch) {
    // Through the low-level hook, as under Wine: the one source after which a new start, with
    // the WinEvent hook that Wine never makes heard, left the moves to the poll.
    tellMoves = false;
    ASSERT_NO_FATAL_FAILURE(start());
    std::wstring source;
    for (int i = 0; i < 10 && (source = reportedSource()) != L"mouse-hook"; ++i) wander(500);
    ASSERT_EQ(source, L"mouse-hook");
    std::vector<DWORD> without, afterOther, afterDialog;
    // Each jump onto another button than the one before: the popup comes back only for a new one.
    for (int round = 0; round < 5; ++round) {
        without.push_back(jumpFromRest(1 + 3 * round));
        moveTo(below(layerButton(2 + 3 * round), 200));
        anotherProgramInFront(800);
        pumpFor(100);
        afterOther.push_back(jumpFromRest(2 + 3 * round));
        moveTo(below(layerButton(3 + 3 * round), 200));
        standInDialogInFront(800);
        pumpFor(100);
        afterDialog.push_back(jumpFromRest(3 + 3 * round));
    }
    const DWORD base = median(without);
    for (const auto& [name, latencies] : {std::pair{"after another program", afterOther},
                                          std::pair{"after a dialog of the stand-in", afterDialog}}) {
        SCOPED_TRACE(name);
        for (const DWORD ms : latencies) EXPECT_LE(ms, 150u) << "a poll would take up to 250 ms";
        EXPECT_LE(median(latencies), base + 30) << "without the switch: " << base << " ms";
    }
    // The verdict holds through the switches: neither another program nor a dialog of Jw_cad's
    // sends the chain back to the WinEvent hook.
    EXPECT_EQ(reportedSource(), L"mouse-hook");
}
