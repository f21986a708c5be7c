#include "popup/popup_form.h"

#include <string>
#include <utility>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"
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
    if (CM::blShowFlag) {
        if (restOnFlaggedCell() > 0) return;
        fcfmShowUpdate();
        CM::blShowFlag = false;
    }
}

void TfmShow::fcCursorSampled() {
    if (!CM::blShowFlag) {
        hover_.leave();
        return;
    }
    if (restOnFlaggedCell() == 0) fcfmShowUpdate();
}

std::optional<std::uint32_t> TfmShow::nextTickMs() {
    // A popup already shown for the resting cell and gone: nothing for the tick to take over,
    // and a parked cursor wakes nothing but the poll.
    if (!CM::blShowFlag || restingPopupDone()) return std::nullopt;
    const std::uint32_t wait = restOnFlaggedCell();
    return wait > 0 ? wait : kTickMs;
}

bool TfmShow::waiting() { return CM::blShowFlag && restOnFlaggedCell() > 0; }

bool TfmShow::restingPopupDone() {
    return CM::blShowFlag && CM::strShownKey == CM::strHitKey && !countdown_.isArmed();
}

std::uint32_t TfmShow::restOnFlaggedCell() {
    const std::uint32_t now = clock_.nowMs();
    hover_.onCell(CM::strHitKey, now);
    return hover_.remainingMs(now, static_cast<std::uint32_t>(fcPopupDelayMs())).value_or(0);
}

void TfmShow::fcfmShowUpdate() {
    // The same key as last time: already shown (or shown and hidden again), nothing to do; unless
    // the names were read again since (a drawing saved, a file rewritten or switched) and the one
    // for this key is new. Layer 0 and group 0 share a key: moving between them shows nothing new.
    const std::uint64_t names = layerNameTable().changes();
    if (CM::strShownKey == CM::strHitKey && (CM::strPopText == shownText_ || names == shownNames_)) return;
    CM::strShownKey = CM::strHitKey;
    shownText_ = CM::strPopText;
    shownNames_ = names;
    // Drawn for the monitor it will appear on: placed within it, at its DPI.
    monitor_ = fcPopupMonitor(fcCurrentMonitors());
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
    size_ = fcPopupSize(surface_.measureText(text), monitor_.dpi);
    surface_.setSize(size_);
    surface_.drawFrame(size_);
    surface_.drawText(fcPopupMetrics(monitor_.dpi).margin, text);
}

void TfmShow::fcfmShowPosition() {
    if (const auto topLeft = fcPopupTopLeft(size_, monitor_)) {
        // Wherever the mode puts it, the whole popup stays readable on its monitor.
        surface_.moveTo(fcKeepInside(*topLeft, size_, monitor_.workArea));
        return;
    }
    fcAddDebugLog("switch(CM::intPosType)内で予期せぬ出力: " + std::to_string(CM::intPosType));
}

void TfmShow::fcfmShowTransparency(int percent) { surface_.setAlpha(fcTransparencyToAlpha(percent)); }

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
