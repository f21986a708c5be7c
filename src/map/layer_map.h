#pragma once
// What the layer-name map window shows, from the one table of names: the groups with their
// scales, the layers of a group, the search across all of them and the text it copies.
// Texts are code page 932 bytes, the names exactly as the popup shows them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layers/layer_names.h"

// The write group and each group's write layer, where known.
struct WriteMarks {
    std::optional<int> group;
    std::array<std::optional<int>, kLayerGroups> layers;
};

// As the followed drawing saved them; nothing known without one. Live values from Jw_cad's bars
// go over these where a caller has them.
WriteMarks writeMarksOfDrawing(const LayerNameTable& table);

struct MapRow {
    std::string number;  // "0" to "F"
    std::string name;
    std::string scale;   // groups of a drawing: "S=1/100", or empty for an unusable scale
    std::string state;   // from a drawing: "書込", "編集可", "表示のみ" or "非表示"
    bool write = false;
};

std::array<MapRow, kLayerGroups> groupRows(const LayerNameTable& table, const WriteMarks& marks);
std::array<MapRow, kLayerGroups> layerRows(const LayerNameTable& table, int group, const WriteMarks& marks);

struct MapHit {
    int group = 0;
    std::optional<int> layer;  // none for a group's own name
    std::string text;          // "2-3 壁芯", or "2 平面図" for a group
};

// Every group and layer whose name holds `query` under width folding, group by group, each
// group's own name before its layers; nothing for an empty query.
std::vector<MapHit> searchMap(const LayerNameTable& table, std::string_view query);

// All 256 layers, one line each in order group 0–F, layer 0–F: group digit, layer digit, group
// name, layer name and the group's scale ("1/100", empty when none), separated by tabs, each
// line ending in CR LF.
std::string mapClipboardText(const LayerNameTable& table);
