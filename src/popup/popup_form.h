#pragma once
// The popup form: shows the tracking's request once the cursor has rested on the cell for the
// delay setting's time (at once for 0), takes it over with its tick, draws, places and shows the
// popup, and applies what its worker thread asks for. Runs on the user-interface thread, except
// the worker it owns.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/platform.h"
#include "popup/hide_countdown.h"
#include "popup/hide_worker.h"
#include "popup/hover_delay.h"
#include "popup/popup_surface.h"

class TfmShow {
public:
    // `isJwInFront` is the Jw_cad detection the popup tick runs.
    TfmShow(PopupSurface& surface, TickClock& clock, Sleeper& sleeper, WakeSignal& wake, PopupRequestSink& sink,
            std::function<bool()> isJwInFront);
    // Stops and joins the worker.
    ~TfmShow() = default;
    TfmShow(const TfmShow&) = delete;
    TfmShow& operator=(const TfmShow&) = delete;

    // Top-most, just below the screen's bottom edge, countdown armed, worker started.
    void FormCreate();
    // Asks the worker to end; the destructor waits for it.
    void FormClose();

    // How long after the flag was raised the tick takes it over when there is no wait.
    static constexpr std::uint32_t kTickMs = 100;

    // The tick: with Jw_cad in front, the show flag raised and the delay over, update, then
    // clear the flag. During the wait the flag stays raised for the tick at its end.
    void trShowTimerTimer();
    // A poll or a cursor sample has just found Jw_cad in front and hit-tested the cursor: notes
    // where the cursor rests and, once the delay is over, updates at once, so a new name needs
    // no wait for the tick. The flag stays raised until the tick takes it over.
    void cursorSampled();
    // When the tick is next needed, in ms from now: at the end of the wait, kTickMs when there
    // is none; nothing when there is nothing to take over (no request, or one for the cell whose
    // popup has come and gone) and its timer need not run.
    std::optional<std::uint32_t> nextTickMs();
    // The tick's timer, which the popup window sets as these say; `inMs` nothing means stopped.
    struct TickTimer {
        std::optional<std::uint32_t> inMs;
    };
    // After a look that found Jw_cad in front: cursorSampled, then the timer's new setting, or
    // nothing to leave it as it is. A tick already set keeps its time, so that looks coming
    // faster than it cannot put it off; a wait's end is where the tick must come, whatever was
    // set before.
    std::optional<TickTimer> lookFoundJwCad();
    // The tick's timer fired: the tick, then the timer's new setting.
    TickTimer tickTimerFired();
    // The cursor rests on a cell whose delay is not over yet.
    bool waiting();
    // A look found Jw_cad no longer in front: a popup up or fading hides at once, without a fade.
    // The key stays, so the same button shows nothing new when Jw_cad comes back.
    void jwCadLeftFront();
    // The popup for the cell under the cursor has been shown and its display time is over:
    // nothing to answer there until the cursor moves.
    bool restingPopupDone();
    // A popup has been shown and not hidden yet: it is up, or fading out.
    bool popupOnScreen() const { return onScreen_; }
    // Redraws, places and shows the popup when the hit key or its text differs from the one
    // shown last: another button, another group's layer on the same button, a renamed layer.
    void fcfmShowUpdate();
    void fcfmShowDraw();
    void fcfmShowPosition();
    void fcfmShowTransparency(int percent);

    // A worker request reaching the user-interface thread; dropped when a popup shown since
    // has armed the countdown again.
    void applyRequest(const PopupRequest& request);

    HideCountdown& countdown() { return countdown_; }
    CShowHide& worker() { return worker_; }

private:
    // Notes the cell of a raised flag; the ms its popup must still wait.
    std::uint32_t restOnFlaggedCell();
    // The one rule for whether the request under the cursor is a new popup.
    bool isNewShowing() const;
    // After every look at the cursor: whether a fade must give way (only to a new popup).
    void tellWorkerWhatIsWanted();

    TickTimer setTickTimer();

    PopupSurface& surface_;
    TickClock& clock_;
    std::function<bool()> isJwInFront_;
    Monitor monitor_;  // where the popup shown last appears
    Size size_;        // the popup's size as last drawn
    HoverDelay hover_;
    std::string shownText_;  // the text as last shown
    bool onScreen_ = false;
    bool tickTimerSet_ = false;
    HideCountdown countdown_;
    CShowHide worker_;  // after the countdown: it is joined before the countdown goes
};
