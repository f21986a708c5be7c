// The layer-name file parser on arbitrary bytes: every row it hands out must be one that
// a line of the file can produce.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "layers/layer_file_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kLongestName = kLayerFileChunkBytes - 9;  // after "LAYNAM_0="
    forEachLayerNameLine(bytes, [](LayerNameLine&& line) {
        if (line.group < 0 || line.group >= kLayerGroups) std::abort();
        for (const std::string& name : line.row)
            if (name.size() > kLongestName || name.find_first_of(std::string_view(",\n\0", 3)) != std::string::npos)
                std::abort();
        layerNameTable().setRow(line.group, std::move(line.row));
    });
    return 0;
}
