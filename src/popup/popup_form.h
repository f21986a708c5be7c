#pragma once
// The popup form: shows the tracking's request as soon as the poll raises it, takes it over at
// the next 100 ms tick, draws, places and shows the popup, and applies what its worker thread
// asks for. Runs on the user-interface thread, except the worker it owns.
#include <cstdint>
#include <functional>
#include <string>

#include "core/platform.h"
#include "popup/hide_countdown.h"
#include "popup/hide_worker.h"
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

    // The 100 ms tick: with Jw_cad in front and the show flag raised, update, then clear the flag.
    void trShowTimerTimer();
    // The poll has just found Jw_cad in front and raised the show flag: the update runs at once,
    // so a new name needs no wait for the tick. The flag stays raised until the tick takes it
    // over, so that a fade in progress still sees the cursor back on a button.
    void fcPollRaisedShowFlag();
    // Whether the tick has anything to take over; with nothing, its timer need not run.
    bool tickNeeded() const;
    // Redraws, places and shows the popup when the hit key differs from the one shown last, or
    // its name does after the layer names were read again.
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
    PopupSurface& surface_;
    TickClock& clock_;
    std::function<bool()> isJwInFront_;
    Size size_;  // the popup's size as last drawn
    std::string shownText_;         // the text as last shown
    std::uint64_t shownNames_ = 0;  // the layer-name table's changes() then
    HideCountdown countdown_;
    CShowHide worker_;  // after the countdown: it is joined before the countdown goes
};
