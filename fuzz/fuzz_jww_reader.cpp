// The drawing reader on arbitrary bytes: it must come back with names or a reason, never read
// past the end, and a success must hold only what the bytes can carry.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "layers/jww_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JwwLayerNames names = readJwwLayerNames(bytes);
    std::size_t total = 0;
    for (const LayerNameRow& row : names.rows)
        for (const std::string& name : row) total += name.size();
    if (names.error != JwwError::none && total != 0) std::abort();
    // A UTF-16 character gives at most two bytes for its two, a code page 932 one its own byte.
    if (total > size) std::abort();
    if (names.error == JwwError::none && !startsLikeJww(bytes)) std::abort();
    // The groups' fields: none after a failure, only digits and usable scales after a success.
    const bool failed = names.error != JwwError::none;
    if (names.layout.writeGroup && (failed || *names.layout.writeGroup < 0 || *names.layout.writeGroup > 15))
        std::abort();
    for (const DrawingGroup& group : names.layout.groups) {
        if (group.writeLayer && (failed || *group.writeLayer < 0 || *group.writeLayer > 15)) std::abort();
        if (group.scale && (failed || !std::isfinite(*group.scale) || !(*group.scale > 0))) std::abort();
        if (failed && group.state != 0) std::abort();
    }
    return 0;
}
