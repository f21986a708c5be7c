#include "layers/layer_file.h"

#include <exception>
#include <optional>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"

void readLayerNameFile(const std::string& path, const std::function<void(LayerNameLine&&)>& store) {
    FileStore& files = *services().files;
    if (!files.isRegularFile(path)) {
        // Only a user who has run the program before is told; a first run just gets the defaults.
        if (files.isRegularFile("setting.ini"))
            fcAddDebugLog("レイヤ名取得ファイルが存在しないため、\nデフォルトレイヤ名を使用します。");
        fcSetDefaultLayName();
        return;
    }
    try {
        // The file is open only inside readUpTo: it is closed whatever happens afterwards.
        const std::optional<std::string> bytes = files.readUpTo(path, kLayerFileMaxBytes);
        if (!bytes) {
            services().dialogs->showMessage("レイヤ名ファイルErrorだよ。" + path);
            return;
        }
        forEachLayerNameLine(*bytes, store);
    } catch (const std::exception& e) {
        services().dialogs->showError(e.what());
    }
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
    readLayerNameFile(CM::strLayFile, [](LayerNameLine&& line) {
        layerNameTable().setRow(line.group, std::move(line.row));
    });
}
