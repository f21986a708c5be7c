#pragma once
// Keeps the shown layer names in step with Jw_cad's files while Jw_cad is in front: the active
// layer-name file is read again when it changes on disk, and with CM::blFollowDrawing on, the
// names of the drawing open in Jw_cad are shown over it and read again whenever it is saved.
//
// The files' stamps are looked at, and the files read, by a FileWorker away from the
// user-interface thread: a share that drops holds only the worker. Its results are taken over
// by the next poll; a check still running at the next second is abandoned (its results are
// dropped) and no other starts until it returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/platform.h"
#include "core/types.h"
#include "layers/file_worker.h"
#include "layers/jww_reader.h"
#include "layers/layer_file.h"

class LayerNameWatch {
public:
    static constexpr std::uint32_t kCheckIntervalMs = 1000;
    // A file that changed but does not read (its writer is still at it) is tried this often.
    static constexpr int kReadAttempts = 3;

    // Without a worker, each check runs at once on the caller's thread.
    explicit LayerNameWatch(TickClock& clock, FileWorker* worker = nullptr)
        : clock_(clock), worker_(worker ? *worker : inline_) {}

    // Called on every poll with Jw_cad in front. Costs one clock reading and a look at the
    // worker, except at most once a second, when it reads the window's title and hands the
    // worker the files' check; files are read only when their stamp or the title changed.
    void jwInFront(WindowHandle jwWindow);

private:
    struct WatchedFile {
        std::string path;
        std::optional<FileStamp> stamp;  // as last read; nothing for a missing file
        bool settled = false;            // the stamp above belongs to the path
        int failedReads = 0;
    };
    // One check as handed to the worker: what it is to look at, then what it found.
    struct FileCheck {
        WatchedFile active, drawing;  // as the user-interface thread knew them
        // Where the active file and the settings are: a relative name means beside the exe.
        std::string activeFile, settingsFile;
        bool readUnread = false;      // the user's choice of the active file did not finish reading
        std::optional<FileStamp> activeStamp, drawingStamp;
        std::optional<LayerFileContent> activeContent;  // read: its stamp changed
        std::optional<JwwLayerNames> drawingNames;      // read: new, or its stamp changed
        bool abandoned = false;                          // the user-interface thread's only
    };

    static void runCheck(FileCheck& check);
    void takeFinishedCheck();
    void takeActiveFile(FileCheck& check);
    void takeDrawing(FileCheck& check);
    void checkDrawingTitle(WindowHandle jwWindow);
    void follow(std::string path);
    void stopFollowing();

    TickClock& clock_;
    InlineFileWorker inline_;
    FileWorker& worker_;
    std::shared_ptr<FileCheck> check_;  // handed to the worker, not taken over yet
    bool checked_ = false;
    std::uint32_t lastCheckMs_ = 0;
    WatchedFile active_;
    bool titleKnown_ = false;
    std::string title_;
    WatchedFile drawing_;  // path empty: no drawing followed
};
