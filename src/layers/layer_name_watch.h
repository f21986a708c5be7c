#pragma once
// Keeps the shown layer names in step with Jw_cad's files while Jw_cad is in front: the active
// layer-name file is read again when it changes on disk, and with CM::blFollowDrawing on, the
// names of the drawing open in Jw_cad are shown over it and read again whenever it is saved.
#include <cstdint>
#include <optional>
#include <string>

#include "core/platform.h"
#include "core/types.h"

class LayerNameWatch {
public:
    static constexpr std::uint32_t kCheckIntervalMs = 1000;
    // A file that changed but does not read (its writer is still at it) is tried this often.
    static constexpr int kReadAttempts = 3;

    explicit LayerNameWatch(TickClock& clock) : clock_(clock) {}

    // Called on every poll with Jw_cad in front. Costs one clock reading, except at most once a
    // second, when it reads the window's title and the files' stamps; files are read only when
    // their stamp or the title changed.
    void jwInFront(WindowHandle jwWindow);

private:
    struct WatchedFile {
        std::string path;
        std::optional<FileStamp> stamp;  // as last read; nothing for a missing file
        bool settled = false;            // the stamp above belongs to the path
        int failedReads = 0;
    };

    void checkActiveFile();
    void checkDrawing(WindowHandle jwWindow);
    void follow(std::string path);
    void refreshDrawing();
    void stopFollowing();

    TickClock& clock_;
    bool checked_ = false;
    std::uint32_t lastCheckMs_ = 0;
    WatchedFile active_;
    bool titleKnown_ = false;
    std::string title_;
    WatchedFile drawing_;  // path empty: no drawing followed
};
