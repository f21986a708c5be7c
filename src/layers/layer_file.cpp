#include "layers/layer_file.h"

#include <exception>
#include <memory>
#include <optional>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/file_worker.h"
#include "layers/jww_reader.h"
#include "layers/layer_names.h"
#include "settings/settings.h"

namespace {

bool activeFileUnread = false;

// A drawing names every group, so all 16 rows are replaced; empty names stay empty, as they
// stand in the drawing.
LayerFileReading storeDrawingNames(const std::string& bytes, const std::string& path,
                                   const std::function<void(LayerNameLine&&)>& store,
                                   std::optional<DrawingGroups>* groups) {
    JwwLayerNames names = readJwwLayerNames(bytes);
    if (names.error != JwwError::none) {
        fcAddDebugLog("レイヤ名ファイル(図面)を読めません: " + jwwErrorText(names.error) + " " + path);
        return LayerFileReading::unusable;
    }
    for (int group = 0; group < kLayerGroups; ++group) store(LayerNameLine{group, std::move(names.rows[group])});
    if (groups) *groups = names.layout;
    return LayerFileReading::read;
}

void storeInTable(LayerNameLine&& line) { layerNameTable().setRow(line.group, std::move(line.row)); }

LayerFileReading readIntoTable() {
    std::optional<DrawingGroups> groups;
    const LayerFileReading reading = readLayerNameFile(CM::strLayFile, storeInTable, &groups);
    // Scales and states belong to a drawing as the file; the defaults of a missing one have none.
    if (reading == LayerFileReading::read) layerNameTable().setFileGroups(std::move(groups));
    return reading;
}

}  // namespace

LayerFileReading readLayerNameFile(const std::string& givenPath, const std::function<void(LayerNameLine&&)>& store,
                                   std::optional<DrawingGroups>* groups) {
    FileStore& files = *services().files;
    const std::string path = besideExecutable(givenPath);
    if (!files.isRegularFile(path)) {
        // Only a user who has run the program before is told; a first run just gets the defaults.
        if (files.isRegularFile(settingsFilePath()))
            fcAddDebugLog("レイヤ名取得ファイルが存在しないため、\nデフォルトレイヤ名を使用します。");
        fcSetDefaultLayName();
        return LayerFileReading::missing;
    }
    try {
        // The file is open only inside readUpTo: it is closed whatever happens afterwards.
        const std::optional<std::string> bytes = files.readUpTo(path, kLayerFileMaxBytes);
        if (!bytes) {
            services().dialogs->showMessage("レイヤ名ファイルErrorだよ。" + path);
            return LayerFileReading::cannotOpen;
        }
        // Told apart by content, not by name: a drawing always begins with its signature, which
        // no settings file does.
        if (startsLikeJww(*bytes)) return storeDrawingNames(*bytes, path, store, groups);
        if (groups) groups->reset();
        forEachLayerNameLine(*bytes, store);
    } catch (const std::exception& e) {
        services().dialogs->showError(e.what());
    }
    return LayerFileReading::read;
}

void fcReadLayName() {
    if (CM::intLayNameNun >= 1 && CM::intLayNameNun <= kLayerFileSlots)
        CM::strLayFile = *CM::layerFileSlots()[static_cast<std::size_t>(CM::intLayNameNun - 1)];
    else
        fcAddDebugLog("switch(CM::intLayNameNunCM )でエラー発生 (AnsiString)CM::intLayNameNun=" +
                      std::to_string(CM::intLayNameNun));
    FileWorker* worker = services().fileWorker;
    if (worker == nullptr) {
        readIntoTable();
        return;
    }
    // The worker's own copy: a reading that outlasts the wait finishes into it unseen.
    auto content = std::make_shared<LayerFileContent>();
    const std::string path = besideExecutable(CM::strLayFile);
    const bool started = worker->start([content, path, settings = settingsFilePath()] {
        *content = readLayerFileContent(*services().files, path, settings);
    });
    if (!started || !worker->waitIdle(kLayerFileWaitMs)) {
        activeFileUnread = true;
        fcAddDebugLog(std::string(started ? "fcReadLayName内でレイヤ名ファイルの読み込みが終わりません。"
                                          : "fcReadLayName内で前のファイルの確認が終わっていません。") +
                      "読み込み済みのレイヤ名を使います: " + path);
        return;
    }
    activeFileUnread = false;
    if (content->reading == LayerFileReading::cannotOpen)
        services().dialogs->showMessage("レイヤ名ファイルErrorだよ。" + path);
    storeLayerFileContent(std::move(*content));
}

bool activeLayerFileUnread() { return activeFileUnread; }
void setActiveLayerFileUnread(bool unread) { activeFileUnread = unread; }

LayerFileContent readLayerFileContent(FileStore& files, const std::string& path, const std::string& settingsFile) {
    LayerFileContent content;
    if (!files.isRegularFile(path)) {
        if (files.isRegularFile(settingsFile))
            content.logLine = "レイヤ名取得ファイルが存在しないため、\nデフォルトレイヤ名を使用します。";
        content.reading = LayerFileReading::missing;
        return content;
    }
    try {
        const std::optional<std::string> bytes = files.readUpTo(path, kLayerFileMaxBytes);
        if (!bytes) return content;
        content.reading = LayerFileReading::read;
        if (startsLikeJww(*bytes)) {
            JwwLayerNames names = readJwwLayerNames(*bytes);
            if (names.error != JwwError::none) {
                content.reading = LayerFileReading::unusable;
                content.logLine = "レイヤ名ファイル(図面)を読めません: " + jwwErrorText(names.error) + " " + path;
                return content;
            }
            for (int group = 0; group < kLayerGroups; ++group)
                content.lines.push_back(LayerNameLine{group, std::move(names.rows[group])});
            content.groups = names.layout;
            return content;
        }
        forEachLayerNameLine(*bytes, [&](LayerNameLine&& line) { content.lines.push_back(std::move(line)); });
    } catch (const std::exception& e) {
        // The rows read before it stay, as in a reading on the user-interface thread.
        content.error = e.what();
    }
    return content;
}

LayerFileReading storeLayerFileContent(LayerFileContent content) {
    if (!content.logLine.empty()) fcAddDebugLog(content.logLine);
    if (content.reading == LayerFileReading::missing) fcSetDefaultLayName();
    for (LayerNameLine& line : content.lines) storeInTable(std::move(line));
    if (content.reading == LayerFileReading::read) layerNameTable().setFileGroups(std::move(content.groups));
    if (!content.error.empty()) services().dialogs->showError(content.error);
    return content.reading;
}
