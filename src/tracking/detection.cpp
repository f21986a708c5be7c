#include "tracking/detection.h"

#include <string_view>

#include "app/cp932_text.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_name_watch.h"
#include "tracking/hit_test.h"
#include "tracking/toolbars.h"
#include "tracking/window_system.h"

namespace {

const std::string kJwDefaultExecutable = "Jw_win.exe";

// Walking Jw_cad's windows is the costliest part of a poll. While the cursor is away from both
// toolbars, where the last walk found them, nothing there can be hit, so the walk is repeated
// only once a second, to notice toolbars that moved; on or next to a toolbar, in another window
// or before both toolbars were found, every poll walks.
constexpr int kPollsBetweenWalksWhileAway = 4;
WindowHandle walkedWindow = 0;
int pollsSinceWalk = 0;

bool near(Point p, int left, int top, int width, int height) {
    constexpr int margin = 2;
    return p.x >= left - margin && p.x <= left + width + margin && p.y >= top - margin &&
           p.y <= top + height + margin;
}

bool toolbarWalkNeeded(Point cursor) {
    if (CM::hwndJw != walkedWindow || ++pollsSinceWalk >= kPollsBetweenWalksWhileAway) return true;
    if (CM::intLaySize_L == 0 || CM::intLaySize_G == 0) return true;
    return near(cursor, CM::intLeft_L, CM::intTop_L, CM::intWidth_L, CM::intHeight_L) ||
           near(cursor, CM::intLeft_G, CM::intTop_G, CM::intWidth_G, CM::intHeight_G);
}

}  // namespace

std::size_t executableFileStart(const std::string& path) {
    // Only a walk from the start knows which bytes are trail bytes: 0x5C is the second byte of ソ.
    std::size_t fileStart = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (isCp932LeadByte(c))
            ++i;
        else if (c == '\\' || c == ':')
            fileStart = i + 1;
    }
    return fileStart;
}

bool fcCheckJwProcess(WindowHandle window, const std::string& expectedName) {
    // Runs several times a second: the path's storage is kept between calls, and the name is
    // compared in place.
    static std::string path;
    WindowSystem& windows = *services().windows;
    if (windows.processImage(windows.windowProcessId(window), path) != WindowSystem::ImageResult::ok) return false;

    const std::size_t fileStart = executableFileStart(path);
    if (std::string_view(path).substr(fileStart) != expectedName) return false;
    // The folder of the first Jw_cad seen stays for the whole run.
    if (CM::strJwwFolder.empty()) CM::strJwwFolder.assign(path, 0, fileStart);
    return true;
}

bool fcIsJwActive() {
    const std::string& expectedName = CM::blJwEXEFileNameChange ? CM::strJwEXEFileName : kJwDefaultExecutable;
    CM::hwndJw = services().windows->foregroundWindow();
    return fcCheckJwProcess(CM::hwndJw, expectedName);
}

bool trLosShowFlagTimerTimer(LayerNameWatch* names) {
    if (!fcIsJwActive()) return false;
    if (names) names->jwInFront(CM::hwndJw);
    // One cursor reading serves the walk's decision and the hit test.
    const Point cursor = services().windows->cursorPos();
    if (toolbarWalkNeeded(cursor)) {
        fcFindToolbars();
        walkedWindow = CM::hwndJw;
        pollsSinceWalk = 0;
    }
    fcShowFlagAt(cursor);
    return true;
}
