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

void storeInTable(LayerNameLine&& line) { layerNameTable().setRow(line.group, std::move(line.row)); }

// Hands a reading on, on the user-interface thread: its log line, the defaults for a missing
// file, the rows to `store`, a drawing's groups, then an exception's text (the rows read before
// it stay).
LayerFileReading deliver(LayerFileContent&& content, const std::function<void(LayerNameLine&&)>& store,
                         std::optional<DrawingGroups>* groups) {
    if (!content.logLine.empty()) fcAddDebugLog(content.logLine);
    if (content.reading == LayerFileReading::missing) fcSetDefaultLayName();
    try {
        for (LayerNameLine& line : content.lines) store(std::move(line));
    } catch (const std::exception& e) {
        // A row the table cannot take ends the reading as one the file cannot give.
        if (content.error.empty()) content.error = e.what();
    }
    if (groups && content.reading == LayerFileReading::read) *groups = std::move(content.groups);
    if (!content.error.empty()) services().dialogs->showError(content.error);
    return content.reading;
}

void tellCannotOpen(const LayerFileContent& content, const std::string& path) {
    if (content.reading == LayerFileReading::cannotOpen)
        services().dialogs->showMessage("レイヤ名ファイルErrorだよ。" + path);
}

}  // namespace

LayerFileReading readLayerNameFile(const std::string& givenPath, const std::function<void(LayerNameLine&&)>& store,
                                   std::optional<DrawingGroups>* groups) {
    const std::string path = besideExecutable(givenPath);
    LayerFileContent content = readLayerFileContent(*services().files, path, settingsFilePath());
    tellCannotOpen(content, path);
    return deliver(std::move(content), store, groups);
}

void fcReadLayName() {
    if (CM::intLayNameNun >= 1 && CM::intLayNameNun <= kLayerFileSlots)
        CM::strLayFile = *CM::layerFileSlots()[static_cast<std::size_t>(CM::intLayNameNun - 1)];
    else
        fcAddDebugLog("switch(CM::intLayNameNunCM )でエラー発生 (AnsiString)CM::intLayNameNun=" +
                      std::to_string(CM::intLayNameNun));
    const std::string path = besideExecutable(CM::strLayFile);
    FileWorker* worker = services().fileWorker;
    if (worker == nullptr) {
        LayerFileContent content = readLayerFileContent(*services().files, path, settingsFilePath());
        tellCannotOpen(content, path);
        storeLayerFileContent(std::move(content));
        return;
    }
    // The worker's own copy: a reading that outlasts the wait finishes into it unseen.
    auto content = std::make_shared<LayerFileContent>();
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
    tellCannotOpen(*content, path);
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
    std::optional<DrawingGroups> groups;
    const LayerFileReading reading = deliver(std::move(content), storeInTable, &groups);
    // Scales and states belong to a drawing as the file; the defaults of a missing one have none.
    if (reading == LayerFileReading::read) layerNameTable().setFileGroups(std::move(groups));
    return reading;
}
