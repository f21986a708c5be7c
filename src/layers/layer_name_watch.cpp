#include "layers/layer_name_watch.h"

#include <utility>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "layers/jww_reader.h"
#include "layers/layer_file.h"
#include "layers/layer_names.h"
#include "layers/open_drawing.h"
#include "settings/settings.h"

void LayerNameWatch::jwInFront(WindowHandle jwWindow) {
    takeFinishedCheck();
    const std::uint32_t now = clock_.nowMs();
    // Unsigned difference: right across the clock's wrap.
    if (checked_ && now - lastCheckMs_ < kCheckIntervalMs) return;
    checked_ = true;
    lastCheckMs_ = now;
    if (check_) {
        // Still at it a second later: a file call hangs. Its findings would be old by the time
        // they come; the names read before stay meanwhile.
        if (!check_->abandoned)
            fcAddDebugLog("LayerNameWatch内でファイルの確認が終わりません。読み込み済みのレイヤ名を使います: " +
                          check_->active.path);
        check_->abandoned = true;
        return;
    }
    checkDrawingTitle(jwWindow);
    auto check = std::make_shared<FileCheck>();
    check->active = active_.path == CM::strLayFile ? active_ : WatchedFile{CM::strLayFile, std::nullopt, false, 0};
    check->activeFile = besideExecutable(CM::strLayFile);
    check->settingsFile = settingsFilePath();
    check->drawing = drawing_;
    check->readUnread = activeLayerFileUnread();
    check_ = check;
    // The worker keeps its own share of the check: it may finish after this watch is gone.
    if (!worker_.start([check] { runCheck(*check); })) check_.reset();
    takeFinishedCheck();
}

void LayerNameWatch::runCheck(FileCheck& check) {
    SystemLookups& lookups = *services().lookups;
    check.activeStamp = lookups.fileStamp(check.activeFile);
    // A newly chosen file was just read by whoever chose it, unless that reading did not finish.
    if ((check.active.settled && check.activeStamp != check.active.stamp) || check.readUnread)
        check.activeContent = readLayerFileContent(*services().files, check.activeFile, check.settingsFile);
    if (check.drawing.path.empty()) return;
    check.drawingStamp = lookups.fileStamp(check.drawing.path);
    if (check.drawingStamp && (!check.drawing.settled || check.drawingStamp != check.drawing.stamp))
        // Only the start that holds the names: the drawing may be large or on a slow share.
        check.drawingNames = readJwwFileLayerNames(*services().files, check.drawing.path);
}

void LayerNameWatch::takeFinishedCheck() {
    if (!check_ || !worker_.idle()) return;
    const std::shared_ptr<FileCheck> check = std::move(check_);
    if (check->abandoned) return;
    takeActiveFile(*check);
    takeDrawing(*check);
}

void LayerNameWatch::takeActiveFile(FileCheck& check) {
    // Another file chosen meanwhile: the next check looks at it.
    if (check.active.path != CM::strLayFile) return;
    // Read by the user's choice since: this reading may be older.
    if (check.readUnread && !activeLayerFileUnread()) return;
    if (!check.active.settled && !check.readUnread) {
        active_ = WatchedFile{check.active.path, check.activeStamp, true, 0};
        return;
    }
    active_ = check.active;
    active_.settled = true;
    if (!check.activeContent) return;
    const LayerFileReading reading = storeLayerFileContent(std::move(*check.activeContent));
    setActiveLayerFileUnread(false);
    const bool done = reading == LayerFileReading::read || reading == LayerFileReading::missing;
    if (done || ++active_.failedReads >= kReadAttempts) {
        active_.stamp = check.activeStamp;
        active_.failedReads = 0;
    }
}

void LayerNameWatch::takeDrawing(FileCheck& check) {
    // Another drawing followed meanwhile, or none: the next check looks at it.
    if (check.drawing.path != drawing_.path) return;
    if (drawing_.path.empty()) {
        drawing_.settled = true;
        return;
    }
    if (!check.drawingStamp) {
        layerNameTable().setDrawingNames(std::nullopt);
        drawing_.stamp = std::nullopt;
        drawing_.settled = true;
        return;
    }
    if (!check.drawingNames) return;
    JwwLayerNames& names = *check.drawingNames;
    if (names.error == JwwError::none) {
        layerNameTable().setDrawingNames(std::move(names.rows), names.layout);
    } else if (++drawing_.failedReads < kReadAttempts) {
        // Most likely caught in the middle of a save: the names read before stay for now.
        return;
    } else {
        fcAddDebugLog("開いている図面のレイヤ名を読めません: " + jwwErrorText(names.error) + " " + drawing_.path);
        layerNameTable().setDrawingNames(std::nullopt);
    }
    drawing_.stamp = check.drawingStamp;
    drawing_.settled = true;
    drawing_.failedReads = 0;
}

void LayerNameWatch::checkDrawingTitle(WindowHandle jwWindow) {
    if (!CM::blFollowDrawing) {
        stopFollowing();
        return;
    }
    std::string title = services().windows->windowText(jwWindow);
    if (titleKnown_ && title == title_) return;
    titleKnown_ = true;
    title_ = std::move(title);
    const std::optional<std::string> name = drawingNameFromTitle(title_);
    // A dialog of Jw_cad in front says nothing about the drawing: keep following the one we have.
    if (!name) return;
    std::string path;
    if (!name->empty()) {
        const std::optional<std::string> folder =
            services().lookups->userRegistryText(kJwDrawingFolderKey, kJwDrawingFolderValue);
        if (folder && !folder->empty()) path = drawingPath(*folder, *name);
    }
    follow(std::move(path));
}

void LayerNameWatch::follow(std::string path) {
    if (path == drawing_.path) return;
    // Another drawing: until it reads, the file's names are the ones that hold.
    layerNameTable().setDrawingNames(std::nullopt);
    drawing_ = WatchedFile{std::move(path), std::nullopt, false, 0};
}

void LayerNameWatch::stopFollowing() {
    if (layerNameTable().hasDrawingNames()) layerNameTable().setDrawingNames(std::nullopt);
    titleKnown_ = false;
    title_.clear();
    drawing_ = WatchedFile{};
}
