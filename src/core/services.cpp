#include "core/services.h"

Services& services() {
    static Services instance;
    return instance;
}

std::string besideExecutable(const std::string& path) {
    // "\\server\share", "\\folder" and "C:..." name their own place; so does "C:name", which is
    // relative to a drive's current folder and has no meaning beside the exe.
    const bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (path.empty() || rooted || drive) return path;
    return services().executableFolder + path;
}
