#include "app/layer_file_menu.h"

#include "core/debug_log.h"
#include "core/shared_state.h"

LayerFileEntries fcpmLayCaption() {
    LayerFileEntries entries;
    const std::array<std::string*, kLayerFileSlots> paths = CM::layerFileSlots();
    for (int i = 0; i < kLayerFileSlots; ++i)
        entries.captions[i] = "Layer" + std::to_string(i + 1) + "：" + *paths[i];
    if (CM::intLayNameNun >= 1 && CM::intLayNameNun <= kLayerFileSlots) {
        entries.checked = CM::intLayNameNun;
    } else {
        fcAddDebugLog("fcpmLayCaptionでエラー発生 (AnsiString)CM::intLayNameNun=" + std::to_string(CM::intLayNameNun));
    }
    return entries;
}
