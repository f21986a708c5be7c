#pragma once
// The layer names inside a Jw_cad drawing (.jww), read from the file's bytes alone.
#include <string>
#include <string_view>

#include "layers/layer_names.h"

enum class JwwError { none, notADrawing, unknownVersion, truncated, lengthBeyondFile };

struct JwwLayerNames {
    JwwError error = JwwError::none;
    LayerNameRows rows;  // without an error: every group's name and its 16 layer names
    DrawingGroups layout;    // without an error: every group's state, write layer and scale
};

// True when the bytes begin as every drawing does ("JwwData."), whatever follows.
bool startsLikeJww(std::string_view bytes);

// The drawing's 16 group names and 256 layer names as code page 932 text with the groups' saved
// states and scales, or why it has none.
// Reads nothing beyond the bytes it is given, whatever they hold.
JwwLayerNames readJwwLayerNames(std::string_view bytes);

// The reason in words, for the diagnostic ring.
std::string jwwErrorText(JwwError error);
