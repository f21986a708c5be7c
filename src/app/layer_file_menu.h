#pragma once
// Captions and check mark of the tray menu's five layer-file entries.
#include <array>
#include <string>

#include "core/shared_state.h"

struct LayerFileEntries {
    std::array<std::string, kLayerFileSlots> captions;  // "Layer1：" + path, ... "Layer5：" + path
    int checked = 0;                                    // 1 to 5; 0 when no entry carries the mark
};

// Builds the entries from the shared state. An active number outside 1 to 5 checks nothing
// and is recorded in the diagnostic ring.
LayerFileEntries fcpmLayCaption();
