#pragma once
// The layer names inside a Jw_cad drawing (.jww), read from the file's bytes alone.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/platform.h"
#include "layers/layer_names.h"

enum class JwwError { none, notADrawing, unknownVersion, truncated, lengthBeyondFile, cannotRead, namesTooFar };

struct JwwLayerNames {
    JwwError error = JwwError::none;
    LayerNameRows rows;  // without an error: every group's name and its 16 layer names
    DrawingGroups layout;  // without an error: every group's state, write layer and scale
    // With a truncated or lengthBeyondFile error: how many bytes from the start the reading
    // needed at least, so that a caller that read only the start can tell how much more to read.
    std::size_t bytesNeeded = 0;
};

// The most of a drawing's start read for its names. The memo and the names sit in the first
// few KB; the drawing itself, which may be far larger, is never read.
inline constexpr std::size_t kJwwNamesMaxBytes = std::size_t{16} << 20;

// True when the bytes begin as every drawing does ("JwwData."), whatever follows.
bool startsLikeJww(std::string_view bytes);

// The drawing's 16 group names and 256 layer names as code page 932 text with the groups' saved
// states and scales, or why it has none.
// Reads nothing beyond the bytes it is given, whatever they hold.
JwwLayerNames readJwwLayerNames(std::string_view bytes);

// The names of the drawing at `path`, reading from its start only as far as they go (the memo's
// length gives its end), never more than kJwwNamesMaxBytes: cannotRead when the file cannot be
// opened or read, namesTooFar when its names lie beyond that.
JwwLayerNames readJwwFileLayerNames(FileStore& files, const std::string& path);

// The reason in words, for the diagnostic ring.
std::string jwwErrorText(JwwError error);
