#pragma once
// How the program learns that the cursor moved while Jw_cad is in front, and what it does then.
//
// Three sources, tried in this order:
//   1. winEvent: the system's cursor events (an out-of-context WinEvent hook), free while
//      nothing moves;
//   2. mouseHook: a low-level mouse hook, which only passes the point on;
//   3. samples: a cheap look at the cursor every kSampleMs while it is on or near a bar.
// A source is installed while Jw_cad's process has a window in front and removed when another
// program comes to the front; a window of Jw_cad's own (a dialog, a floating bar) coming to the
// front is followed, the source staying as it is. The platform tells the watch of every change
// of the foreground window, so the source is back as soon as Jw_cad is.
//
// The platform passes on only the moves in the bars' bands (cursor_bands.h), which the watch
// publishes after each look, and counts every move its source hears. The 250 ms poll watches that
// count: when polls in a row find the cursor moved over Jw_cad's windows and nothing heard (two,
// or four for a source heard before), the source is taken as silent and the next one is tried; a
// later one that was heard and then fell silent (the system may remove a hook) makes way for the
// first again. Otherwise the verdict holds for the run; only a change of the input desktop or of the
// session (hooks may be gone or deaf after them) starts again from the first source.
//
// Each move event, like each sample, checks the cursor against the bars where the last poll
// found them; only on another cell does it run a look. Any look may ask the group bar's cells
// (group_cells.h), never waiting, so a layer cell reached straight from the group bar names the
// group the click there made current once Jw_cad has answered; their answers check the cursor's
// cell again as a move does, and a cell whose name they changed runs a look.
//
// Runs on the user-interface thread; the platform carries out its word (CursorSourceControl).
#include <cstdint>
#include <optional>
#include <string>

#include "core/types.h"
#include "tracking/cursor_bands.h"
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
    // The bands whose moves are passed on from now.
    virtual void publishBands(const BarBands& bands) = 0;
    // How many moves the installed sources have heard in all, passed on or not; it only grows.
    virtual std::uint32_t movesHeard() const = 0;

protected:
    ~CursorSourceControl() = default;
};

class CursorWatch {
public:
    static constexpr std::uint32_t kSampleMs = 25;
    // Polls in a row that must find the cursor moved over Jw_cad with nothing heard; more for a
    // source that was heard, which a move or two around a change of the foreground can miss.
    static constexpr int kSilentPolls = 2;
    static constexpr int kSilentPollsOnceHeard = 4;

    // `names`, when given, is looked at by every look (layer_name_watch.h).
    CursorWatch(CursorSourceControl& control, LayerNameWatch* names);

    // Each look returns whether it found Jw_cad in front, for the popup's part.
    // The 250 ms timer's poll: a look, then the watchdog.
    bool poll();
    // Another window came to the front: a look at once, so the source follows without waiting
    // for the poll.
    bool foregroundChanged();
    // A move event from an event source, `at` the point it carried. Nothing when that source is
    // not the one in use (one left in the queue after a change). Whether a look found Jw_cad in
    // front; nothing when the cursor stayed on the same cell, or the event was not for the
    // source in use.
    std::optional<bool> moveEvent(CursorSource from, std::optional<Point> at = std::nullopt);
    // A tick of the samples' timer.
    std::optional<bool> sample();
    // The answers of a read of the group cells are all in, with Jw_cad last seen in front: the
    // cell under the cursor is taken again, as for a move.
    std::optional<bool> cellsAnswered();
    // The input desktop or the session changed: start again from the first source.
    void restart();

    // The source in use while Jw_cad is in front, or the one last used.
    CursorSource source() const { return source_; }
    bool samplesRunning() const { return samples_; }

private:
    std::optional<bool> cheapLook(PollOrigin origin, std::optional<Point> at);
    bool look(PollOrigin origin);
    // After every full look: the source, the bands and the samples follow what it found.
    void follow(bool jwInFront);
    void watch(Point cursor);
    void switchTo(CursorSource source, const char* why);
    void install();
    void uninstall();
    void publishBands();
    void updateSamples(bool jwInFront, Point cursor);

    CursorSourceControl& control_;
    LayerNameWatch* names_;
    CursorSource source_ = CursorSource::winEvent;
    bool installed_ = false;  // Jw_cad in front, the source's part carried out
    bool samples_ = false;
    WindowHandle jwWindow_ = 0;  // the window the last look found as Jw_cad's, 0 when none
    BarBands published_;
    Point lastPollCursor_;
    std::uint32_t heardAtLastPoll_ = 0;
    bool heard_ = false;  // the source in use was heard since it was chosen
    int silentPolls_ = 0;  // in a row
    // Each change of source is logged once a run.
    std::uint32_t loggedChanges_ = 0;
};
