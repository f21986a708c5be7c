#include "popup/popup_form.h"

#include <string>
#include <utility>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "popup/popup_logic.h"
#include "settings/settings.h"

TfmShow::TfmShow(PopupSurface& surface, TickClock& clock, Sleeper& sleeper, WakeSignal& wake,
                 PopupRequestSink& sink, std::function<bool()> isJwInFront)
    : surface_(surface),
      clock_(clock),
      isJwInFront_(std::move(isJwInFront)),
      worker_(countdown_, clock, sleeper, wake, sink) {}

void TfmShow::FormCreate() {
    surface_.makeTopMost();
    // Armed from the start: the off-screen popup that the main window makes visible is hidden
    // by the worker after the display time.
    countdown_.arm(clock_.nowMs());
    surface_.setTop(CM::intScreenHeight);
    worker_.Start();
}

void TfmShow::FormClose() { worker_.Terminate(); }

void TfmShow::trShowTimerTimer() {
    // With Jw_cad not in front the request stays pending for a later tick.
    if (!isJwInFront_()) return;
    if (CM::blShowFlag && restOnFlaggedCell() == 0) {
        fcfmShowUpdate();
        CM::blShowFlag = false;
    }
    tellWorkerWhatIsWanted();
}

void TfmShow::cursorSampled() {
    if (!CM::blShowFlag)
        hover_.leave();
    else if (restOnFlaggedCell() == 0)
        fcfmShowUpdate();
    tellWorkerWhatIsWanted();
}

void TfmShow::jwCadLeftFront() {
    if (!onScreen_) return;
    // Disarmed first: the worker then has nothing to hide, and a fade step still on its way
    // acts on a hidden window.
    countdown_.disarm();
    fcfmShowTransparency(0);
    surface_.hide();
    onScreen_ = false;
}

void TfmShow::tellWorkerWhatIsWanted() { worker_.setAnotherPopupWanted(CM::blShowFlag && isNewShowing()); }

std::optional<std::uint32_t> TfmShow::nextTickMs() {
    // A popup already shown for the resting cell and gone: nothing for the tick to take over,
    // and a parked cursor wakes nothing but the poll.
    if (!CM::blShowFlag || restingPopupDone()) return std::nullopt;
    const std::uint32_t wait = restOnFlaggedCell();
    return wait > 0 ? wait : kTickMs;
}

std::optional<TfmShow::TickTimer> TfmShow::lookFoundJwCad() {
    cursorSampled();
    if (tickTimerSet_ && !waiting()) return std::nullopt;
    return setTickTimer();
}

TfmShow::TickTimer TfmShow::tickTimerFired() {
    trShowTimerTimer();
    return setTickTimer();
}

TfmShow::TickTimer TfmShow::setTickTimer() {
    const std::optional<std::uint32_t> next = nextTickMs();
    tickTimerSet_ = next.has_value();
    return {next};
}

bool TfmShow::waiting() { return CM::blShowFlag && restOnFlaggedCell() > 0; }

bool TfmShow::restingPopupDone() { return CM::blShowFlag && !isNewShowing() && !countdown_.isArmed(); }

bool TfmShow::isNewShowing() const {
    // The key alone is not enough: layer "3" is the same key in every group, and a name can change
    // under a resting cursor (a drawing saved, a file switched). Neither flickers: the same
    // button with the same name stays as it is.
    return CM::strShownKey != CM::strHitKey || CM::strPopText != shownText_;
}

std::uint32_t TfmShow::restOnFlaggedCell() {
    const std::uint32_t now = clock_.nowMs();
    hover_.onCell(CM::strHitKey, now);
    return hover_.remainingMs(now, static_cast<std::uint32_t>(popupDelayMs())).value_or(0);
}

void TfmShow::fcfmShowUpdate() {
    // Already shown (or shown and hidden again): nothing to do.
    if (!isNewShowing()) return;
    CM::strShownKey = CM::strHitKey;
    shownText_ = CM::strPopText;
    // Drawn for the monitor it will appear on: placed within it, at its DPI.
    monitor_ = popupMonitor(currentMonitors());
    fcfmShowDraw();
    fcfmShowPosition();
    fcfmShowTransparency(CM::intTransparency);
    surface_.showWithoutActivation();
    onScreen_ = true;
    countdown_.arm(clock_.nowMs());
    worker_.Wake();
    surface_.processPendingMessages();
}

void TfmShow::fcfmShowDraw() {
    surface_.applyStyle({CM::strFontName, CM::intFontSize, CM::colFontColor, CM::colBorderColor,
                         CM::colBuckGroundColor, monitor_.dpi});
    const std::string text = CM::strPopText;
    size_ = popupSize(surface_.measureText(text), monitor_.dpi);
    surface_.setSize(size_);
    surface_.drawFrame(size_);
    surface_.drawText(popupMetrics(monitor_.dpi).margin, text);
}

void TfmShow::fcfmShowPosition() {
    if (const auto topLeft = popupTopLeft(size_, monitor_)) {
        // Wherever the mode puts it, the whole popup stays readable on its monitor.
        surface_.moveTo(keepInside(*topLeft, size_, monitor_.workArea));
        return;
    }
    fcAddDebugLog("switch(CM::intPosType)内で予期せぬ出力: " + std::to_string(CM::intPosType));
}

void TfmShow::fcfmShowTransparency(int percent) { surface_.setAlpha(transparencyToAlpha(percent)); }

void TfmShow::applyRequest(const PopupRequest& request) {
    if (countdown_.isArmed()) return;
    switch (request.kind) {
    case PopupRequest::Kind::setOpacity:
        fcfmShowTransparency(request.percent);
        break;
    case PopupRequest::Kind::hide:
        fcfmShowTransparency(0);
        surface_.hide();
        onScreen_ = false;
        break;
    }
}
