#pragma once
// How the program learns that the cursor moved while Jw_cad is in front, and what it does then.
//
// Three sources, tried in this order:
//   1. winEvent: the system's cursor events (an out-of-context WinEvent hook), free while
//      nothing moves;
//   2. mouseHook: a low-level mouse hook on a thread of its own, which only passes the point on;
//   3. samples: a cheap look at the cursor every kSampleMs while it is on or near a bar.
// A source is installed while Jw_cad is in front and removed when it leaves. The 250 ms poll
// watches the source in use: when it finds the cursor moved over Jw_cad's windows at two polls in
// a row with no event between them, the source is taken as silent and the next one is tried.
// Each time Jw_cad comes to the front again, and after a change of the input desktop or of the
// session (hooks may be gone or deaf after them), the first source is tried again.
//
// Each move event, like each sample, checks the cursor against the bars where the last poll
// found them; only on another cell does it run a look. Any look may ask the group bar's cells
// (group_cells.h), never waiting, so a layer cell reached straight from the group bar names the
// group the click there made current once Jw_cad has answered; their answers start a look of
// their own.
//
// Runs on the user-interface thread; the platform carries out its word (CursorSourceControl).
#include <cstdint>
#include <optional>
#include <string>

#include "core/types.h"
#include "tracking/detection.h"

class LayerNameWatch;

enum class CursorSource { winEvent, mouseHook, samples };

// The name the window report and the log use.
const char* cursorSourceName(CursorSource source);

// What the platform does at the watch's word.
class CursorSourceControl {
public:
    // Installs the event source (removing one installed before), or with nothing removes it.
    virtual void useEvents(std::optional<CursorSource> source) = 0;
    // Starts or stops the samples' timer.
    virtual void runSamples(bool on) = 0;

protected:
    ~CursorSourceControl() = default;
};

class CursorWatch {
public:
    static constexpr std::uint32_t kSampleMs = 25;
    // Polls in a row that must find the cursor moved over Jw_cad with no event from the source.
    static constexpr int kSilentPolls = 2;

    // `names`, when given, is looked at by every look (layer_name_watch.h).
    CursorWatch(CursorSourceControl& control, LayerNameWatch* names);

    // Each look returns whether it found Jw_cad in front, for the popup's part.
    // The 250 ms timer's poll: a look, then the watchdog.
    bool poll();
    // A move event from an event source. Nothing when that source is not the one in use (one
    // left in the queue after a change). Whether a look found Jw_cad in front; nothing when the
    // cursor stayed on the same cell, or the event was not for the source in use.
    std::optional<bool> moveEvent(CursorSource from);
    // A tick of the samples' timer.
    std::optional<bool> sample();
    // The answers of a read of the group cells are all in: a look, with Jw_cad last seen in front.
    std::optional<bool> cellsAnswered();
    // The input desktop or the session changed: start again from the first source.
    void restart();

    // The source in use while Jw_cad is in front, or the one last used.
    CursorSource source() const { return source_; }
    bool samplesRunning() const { return samples_; }

private:
    std::optional<bool> cheapLook(PollOrigin origin);
    bool look(PollOrigin origin);
    void watch(bool jwInFront, Point cursor);
    void switchTo(CursorSource source, const char* why);
    void install();
    void uninstall();
    void updateSamples(bool jwInFront, Point cursor);

    CursorSourceControl& control_;
    LayerNameWatch* names_;
    CursorSource source_ = CursorSource::winEvent;
    bool installed_ = false;  // Jw_cad in front, the source's part carried out
    bool samples_ = false;
    WindowHandle jwWindow_ = 0;  // the window the last look found as Jw_cad's, 0 when none
    Point lastPollCursor_;
    bool eventSinceLastPoll_ = false;
    int silentPolls_ = 0;
    // Each change of source is logged once a run.
    std::uint32_t loggedChanges_ = 0;
};
