#include "layers/layer_file.h"

#include <exception>
#include <optional>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/jww_reader.h"
#include "layers/layer_names.h"
#include "settings/settings.h"

namespace {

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

LayerFileReading readIntoTable(OpenFailure openFailure) {
    std::optional<DrawingGroups> groups;
    const LayerFileReading reading = readLayerNameFile(CM::strLayFile, storeInTable, openFailure, &groups);
    // Scales and states belong to a drawing as the file; the defaults of a missing one have none.
    if (reading == LayerFileReading::read) layerNameTable().setFileGroups(std::move(groups));
    return reading;
}

}  // namespace

LayerFileReading readLayerNameFile(const std::string& givenPath, const std::function<void(LayerNameLine&&)>& store,
                                   OpenFailure openFailure, std::optional<DrawingGroups>* groups) {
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
            if (openFailure == OpenFailure::tellUser)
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
    switch (CM::intLayNameNun) {
        case 1: CM::strLayFile = CM::strLayFile1; break;
        case 2: CM::strLayFile = CM::strLayFile2; break;
        case 3: CM::strLayFile = CM::strLayFile3; break;
        case 4: CM::strLayFile = CM::strLayFile4; break;
        case 5: CM::strLayFile = CM::strLayFile5; break;
        default:
            fcAddDebugLog("switch(CM::intLayNameNunCM )でエラー発生 (AnsiString)CM::intLayNameNun=" +
                          std::to_string(CM::intLayNameNun));
            break;
    }
    readIntoTable(OpenFailure::tellUser);
}

LayerFileReading fcRereadLayName() { return readIntoTable(OpenFailure::quiet); }
