#include "tracking/cursor_watch.h"

#include <string>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "tracking/cursor_sample.h"
#include "tracking/detection.h"

namespace {

const char* logName(CursorSource source) {
    switch (source) {
    case CursorSource::winEvent: return "WinEventフック";
    case CursorSource::mouseHook: return "低レベルマウスフック";
    case CursorSource::samples: return "25ミリ秒ごとのサンプル";
    }
    return "";
}

CursorSource nextSource(CursorSource source) {
    return source == CursorSource::winEvent ? CursorSource::mouseHook : CursorSource::samples;
}

}  // namespace

const char* cursorSourceName(CursorSource source) {
    switch (source) {
    case CursorSource::winEvent: return "winevent";
    case CursorSource::mouseHook: return "mouse-hook";
    case CursorSource::samples: return "samples";
    }
    return "";
}

CursorWatch::CursorWatch(CursorSourceControl& control, LayerNameWatch* names) : control_(control), names_(names) {}

bool CursorWatch::poll() {
    const bool jwInFront = trLosShowFlagTimerTimer(names_, PollOrigin::timer);
    jwWindow_ = jwInFront ? CM::hwndJw : 0;
    watch(jwInFront, CM::ptCursor);
    updateSamples(jwInFront, CM::ptCursor);
    return jwInFront;
}

std::optional<bool> CursorWatch::moveEvent(CursorSource from) {
    if (!installed_ || from != source_ || from == CursorSource::samples) return std::nullopt;
    eventSinceLastPoll_ = true;
    return cheapLook(PollOrigin::moveEvent);
}

std::optional<bool> CursorWatch::sample() {
    if (!samples_) return std::nullopt;
    return cheapLook(PollOrigin::sample);
}

std::optional<bool> CursorWatch::cellsAnswered() {
    if (jwWindow_ == 0) return std::nullopt;
    return look(PollOrigin::answers);
}

void CursorWatch::restart() {
    switchTo(CursorSource::winEvent, "デスクトップかセッションが変わりました。");
    // Even the same source again: a hook may not outlive the desktop it was made on.
    if (installed_) install();
}

std::optional<bool> CursorWatch::cheapLook(PollOrigin origin) {
    switch (fcSampleCursor(jwWindow_)) {
    case CursorSample::jwNotInFront:
        // Another window came to the front between polls: nothing to follow until Jw_cad is back.
        uninstall();
        updateSamples(false, {});
        return false;
    case CursorSample::sameCell:
        updateSamples(true, CM::ptCursor);
        return true;
    case CursorSample::otherCell: break;
    }
    return look(origin);
}

bool CursorWatch::look(PollOrigin origin) {
    const bool jwInFront = trLosShowFlagTimerTimer(names_, origin);
    jwWindow_ = jwInFront ? CM::hwndJw : 0;
    if (!jwInFront) uninstall();
    updateSamples(jwInFront, CM::ptCursor);
    return jwInFront;
}

void CursorWatch::watch(bool jwInFront, Point cursor) {
    if (!jwInFront) {
        uninstall();
        return;
    }
    if (!installed_) {
        // Jw_cad has come to the front: the first source is tried again.
        switchTo(CursorSource::winEvent, "Jw_cadが前面に来ました。");
        lastPollCursor_ = cursor;
        install();
        return;
    }
    const bool moved = cursor != lastPollCursor_;
    lastPollCursor_ = cursor;
    const bool heard = eventSinceLastPoll_;
    eventSinceLastPoll_ = false;
    if (source_ == CursorSource::samples) return;
    if (heard) {
        silentPolls_ = 0;
        return;
    }
    // A move over another program's window may be one the source cannot see (an elevated one),
    // or one that Wine's hook does not: it proves nothing.
    if (!moved) return;
    WindowSystem& windows = *services().windows;
    if (windows.windowProcessId(windows.windowAt(cursor)) != windows.windowProcessId(jwWindow_)) return;
    if (++silentPolls_ < kSilentPolls) return;
    switchTo(nextSource(source_), "カーソルが動いたのに通知がありません。");
    install();
}

void CursorWatch::switchTo(CursorSource source, const char* why) {
    silentPolls_ = 0;
    eventSinceLastPoll_ = false;
    if (source == source_) return;
    const std::uint32_t change = 1u << (static_cast<int>(source_) * 3 + static_cast<int>(source));
    if ((loggedChanges_ & change) == 0) {
        loggedChanges_ |= change;
        fcAddDebugLog(std::string("CursorWatch内でカーソル移動の通知元を") + logName(source_) + "から" +
                      logName(source) + "に変えました。" + why);
    }
    source_ = source;
}

void CursorWatch::install() {
    installed_ = true;
    control_.useEvents(source_ == CursorSource::samples ? std::nullopt : std::optional<CursorSource>(source_));
}

void CursorWatch::uninstall() {
    if (!installed_) return;
    installed_ = false;
    control_.useEvents(std::nullopt);
}

void CursorWatch::updateSamples(bool jwInFront, Point cursor) {
    // Only as the last resort, and then also while the cursor rests on or beside a bar, so that a
    // step from a button to its neighbour is not left to the poll.
    const bool on = jwInFront && installed_ && source_ == CursorSource::samples && fcNearToolbars(cursor);
    if (on == samples_) return;
    samples_ = on;
    control_.runSamples(on);
}
