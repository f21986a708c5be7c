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
    const bool wasInstalled = installed_;
    follow(jwInFront);
    if (!jwInFront)
        silentPolls_ = 0;  // a poll over another program proves nothing
    else if (wasInstalled)
        watch(CM::ptCursor);
    return jwInFront;
}

bool CursorWatch::foregroundChanged() { return look(PollOrigin::moveEvent); }

std::optional<bool> CursorWatch::moveEvent(CursorSource from, std::optional<Point> at) {
    if (!installed_ || from != source_ || from == CursorSource::samples) return std::nullopt;
    return cheapLook(PollOrigin::moveEvent, at);
}

std::optional<bool> CursorWatch::sample() {
    if (!samples_) return std::nullopt;
    return cheapLook(PollOrigin::sample, std::nullopt);
}

std::optional<bool> CursorWatch::cellsAnswered() {
    if (jwWindow_ == 0) return std::nullopt;
    // The answers may name the group, or another one: the cell's name is taken again, and the
    // popup follows when it changed. The same window in front needs no detection.
    return cheapLook(PollOrigin::answers, std::nullopt);
}

void CursorWatch::restart() {
    switchTo(CursorSource::winEvent, "デスクトップかセッションが変わりました。");
    heard_ = false;
    // Even the same source again: a hook may not outlive the desktop it was made on.
    if (installed_) install();
}

std::optional<bool> CursorWatch::cheapLook(PollOrigin origin, std::optional<Point> at) {
    switch (takeCursorSample(jwWindow_, at)) {
    case CursorSample::jwNotInFront:
        // Another window came to the front between looks: the detection decides whether it is
        // one of Jw_cad's own, which keeps the source.
        break;
    case CursorSample::sameCell:
        // Nothing changed for the popup either: a move along a button costs only the hit test.
        updateSamples(true, CM::ptCursor);
        return std::nullopt;
    case CursorSample::otherCell:
        // The window found last is still in front: before a name shows, the bars and the cell
        // are read again. Off the bars, or on a cell with no name yet (its group's answers still
        // to come), nothing shows, and the next look that has a name reads them.
        if (CM::blShowFlag) lookAtJwWindow(jwWindow_, names_, origin);
        follow(true);
        return true;
    }
    return look(origin);
}

bool CursorWatch::look(PollOrigin origin) {
    const bool jwInFront = trLosShowFlagTimerTimer(names_, origin);
    follow(jwInFront);
    return jwInFront;
}

void CursorWatch::follow(bool jwInFront) {
    jwWindow_ = jwInFront ? CM::hwndJw : 0;
    if (!jwInFront)
        uninstall();
    else if (!installed_)
        // Jw_cad is back in front: the source that worked before, at once.
        install();
    publishBands();
    updateSamples(jwInFront, CM::ptCursor);
}

void CursorWatch::watch(Point cursor) {
    const bool moved = cursor != lastPollCursor_;
    lastPollCursor_ = cursor;
    const std::uint32_t heardNow = control_.movesHeard();
    const bool heard = heardNow != heardAtLastPoll_;
    heardAtLastPoll_ = heardNow;
    if (source_ == CursorSource::samples) return;
    if (heard) {
        heard_ = true;
        silentPolls_ = 0;
        return;
    }
    // A still cursor proves nothing, nor does a move over another program's window: one the
    // source cannot see (an elevated one), or one that Wine's hook does not.
    WindowSystem& windows = *services().windows;
    if (!moved || windows.windowProcessId(windows.windowAt(cursor)) != windows.windowProcessId(jwWindow_)) {
        silentPolls_ = 0;
        return;
    }
    if (++silentPolls_ < (heard_ ? kSilentPollsOnceHeard : kSilentPolls)) return;
    if (heard_ && source_ != CursorSource::winEvent)
        // It worked and stopped (the system removes a hook it finds slow): the chain again.
        switchTo(CursorSource::winEvent, "通知が途絶えました。");
    else
        switchTo(nextSource(source_), "カーソルが動いたのに通知がありません。");
    install();
}

void CursorWatch::switchTo(CursorSource source, const char* why) {
    silentPolls_ = 0;
    if (source == source_) return;
    heard_ = false;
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
    // The watchdog counts from here.
    heardAtLastPoll_ = control_.movesHeard();
    lastPollCursor_ = CM::ptCursor;
    silentPolls_ = 0;
}

void CursorWatch::uninstall() {
    if (!installed_) return;
    installed_ = false;
    control_.useEvents(std::nullopt);
}

void CursorWatch::publishBands() {
    const BarBands bands = keptBarBands();
    if (bands == published_) return;
    published_ = bands;
    control_.publishBands(bands);
}

void CursorWatch::updateSamples(bool jwInFront, Point cursor) {
    // Only as the last resort, and then also while the cursor rests on or beside a bar, so that a
    // step from a button to its neighbour is not left to the poll.
    const bool on = jwInFront && installed_ && source_ == CursorSource::samples && nearToolbars(cursor);
    if (on == samples_) return;
    samples_ = on;
    control_.runSamples(on);
}
