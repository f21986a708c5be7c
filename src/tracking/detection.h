#pragma once
// Is Jw_cad in front? And the 250 ms poll tick that drives the tracking.
#include <string>

#include "core/types.h"

class LayerNameWatch;

struct ExecutablePathParts {
    std::string folder;  // up to and including the last delimiter; empty without one
    std::string file;
};

// Splits at the last backslash or colon that is not the second byte of a CP932 double-byte character.
ExecutablePathParts splitExecutablePath(const std::string& path);

bool fcCheckJwProcess(WindowHandle window, const std::string& expectedName);
bool fcIsJwActive();

// One poll: detection, then (only with Jw_cad in front) toolbar discovery and the hit test.
// `names`, when given, looks at the layer-name files first, so the hit test reads current names.
void trLosShowFlagTimerTimer(LayerNameWatch* names = nullptr);
