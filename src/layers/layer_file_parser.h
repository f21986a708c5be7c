#pragma once
// The layer-name lines of a Jw_cad settings file, taken from its bytes without any file access.
#include <functional>
#include <optional>
#include <string_view>

#include "layers/layer_names.h"

// The longest piece of a line handled at once: Jw_cad reads these files with fgets into
// a 1024-byte buffer, so a longer line is handled as consecutive chunks of its own.
constexpr std::size_t kLayerFileChunkBytes = 1023;

struct LayerNameLine {
    int group = 0;
    LayerNameRow row;  // the group's name, then layers 0 to F; missing names are empty
};

// One line without its terminator: the row it sets, or nothing when it is no layer-name line.
std::optional<LayerNameLine> parseLayerNameLine(std::string_view line);

// Hands every layer-name line of the file to `store`, in file order.
void forEachLayerNameLine(std::string_view fileBytes, const std::function<void(LayerNameLine&&)>& store);
