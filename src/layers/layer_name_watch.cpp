#include "layers/layer_name_watch.h"

#include <utility>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/jww_reader.h"
#include "layers/layer_file.h"
#include "layers/layer_names.h"
#include "layers/open_drawing.h"
#include "tracking/window_system.h"

void LayerNameWatch::jwInFront(WindowHandle jwWindow) {
    const std::uint32_t now = clock_.nowMs();
    // Unsigned difference: right across the clock's wrap.
    if (checked_ && now - lastCheckMs_ < kCheckIntervalMs) return;
    checked_ = true;
    lastCheckMs_ = now;
    checkActiveFile();
    checkDrawing(jwWindow);
}

void LayerNameWatch::checkActiveFile() {
    const std::optional<FileStamp> stamp = services().lookups->fileStamp(CM::strLayFile);
    // A newly chosen file was just read by whoever chose it.
    if (!active_.settled || active_.path != CM::strLayFile) {
        active_ = WatchedFile{CM::strLayFile, stamp, true, 0};
        return;
    }
    if (stamp == active_.stamp) return;
    const LayerFileReading reading = fcRereadLayName();
    const bool done = reading == LayerFileReading::read || reading == LayerFileReading::missing;
    if (done || ++active_.failedReads >= kReadAttempts) {
        active_.stamp = stamp;
        active_.failedReads = 0;
    }
}

void LayerNameWatch::checkDrawing(WindowHandle jwWindow) {
    if (!CM::blFollowDrawing) {
        stopFollowing();
        return;
    }
    std::string title = services().windows->windowText(jwWindow);
    if (titleKnown_ && title == title_) {
        refreshDrawing();
        return;
    }
    titleKnown_ = true;
    title_ = std::move(title);
    const std::optional<std::string> name = drawingNameFromTitle(title_);
    // A dialog of Jw_cad in front says nothing about the drawing: keep following the one we have.
    if (!name) {
        refreshDrawing();
        return;
    }
    std::string path;
    if (!name->empty()) {
        const std::optional<std::string> folder =
            services().lookups->userRegistryText(kJwDrawingFolderKey, kJwDrawingFolderValue);
        if (folder && !folder->empty()) path = drawingPath(*folder, *name);
    }
    follow(std::move(path));
}

void LayerNameWatch::follow(std::string path) {
    if (path == drawing_.path) {
        refreshDrawing();
        return;
    }
    // Another drawing: until it reads, the file's names are the ones that hold.
    layerNameTable().setDrawingNames(std::nullopt);
    drawing_ = WatchedFile{std::move(path), std::nullopt, false, 0};
    refreshDrawing();
}

void LayerNameWatch::refreshDrawing() {
    if (drawing_.path.empty()) {
        drawing_.settled = true;
        return;
    }
    const std::optional<FileStamp> stamp = services().lookups->fileStamp(drawing_.path);
    if (drawing_.settled && stamp == drawing_.stamp) return;
    if (!stamp) {
        layerNameTable().setDrawingNames(std::nullopt);
        drawing_.stamp = std::nullopt;
        drawing_.settled = true;
        return;
    }
    // Only the start that holds the names: this runs on the user-interface thread after every
    // save in Jw_cad, and the drawing itself may be large or on a slow share.
    JwwLayerNames names = readJwwFileLayerNames(*services().files, drawing_.path);
    if (names.error == JwwError::none) {
        layerNameTable().setDrawingNames(std::move(names.rows), names.layout);
    } else if (++drawing_.failedReads < kReadAttempts) {
        // Most likely caught in the middle of a save: the names read before stay for now.
        return;
    } else {
        fcAddDebugLog("開いている図面のレイヤ名を読めません: " + jwwErrorText(names.error) + " " + drawing_.path);
        layerNameTable().setDrawingNames(std::nullopt);
    }
    drawing_.stamp = stamp;
    drawing_.settled = true;
    drawing_.failedReads = 0;
}

void LayerNameWatch::stopFollowing() {
    if (layerNameTable().hasDrawingNames()) layerNameTable().setDrawingNames(std::nullopt);
    titleKnown_ = false;
    title_.clear();
    drawing_ = WatchedFile{};
}
