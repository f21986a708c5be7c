#include "tracking/detection.h"

#include <string_view>

#include "text/cp932_text.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "core/window_system.h"
#include "layers/layer_name_watch.h"
#include "tracking/button_hit.h"
#include "tracking/cursor_sample.h"
#include "tracking/group_cells.h"
#include "tracking/kept_bars.h"
#include "tracking/toolbars.h"

namespace {

const std::string kJwDefaultExecutable = "Jw_win.exe";

// Walking Jw_cad's windows is the costliest part of a poll, so the toolbars found are kept
// (kept_bars.h) and each poll only re-reads them. A walk is due when another window is in front,
// when a kept toolbar is gone or resized, and, while a toolbar is not found at all, once a second.
constexpr std::uint32_t kMsBetweenWalksWhileMissing = 1000;
WindowHandle walkedWindow = 0;
std::uint32_t lastWalkMs = 0;
JwSighting lastSeen;

bool toolbarWalkNeeded(bool timerPoll) {
    if (CM::hwndJw != walkedWindow || !refreshToolbars(timerPoll)) return true;
    if (keptBars().found(Toolbar::layer) && keptBars().found(Toolbar::group)) return false;
    return services().tickClock->nowMs() - lastWalkMs >= kMsBetweenWalksWhileMissing;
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

const std::string& jwExecutableName() {
    return CM::blJwEXEFileNameChange ? CM::strJwEXEFileName : kJwDefaultExecutable;
}

bool fcIsJwActive() {
    const std::string& expectedName = jwExecutableName();
    WindowSystem& windows = *services().windows;
    CM::hwndJw = windows.foregroundWindow();
    if (!fcCheckJwProcess(CM::hwndJw, expectedName)) return false;
    if (CM::hwndJw != lastSeen.window) lastSeen = {windows.windowProcessId(CM::hwndJw), CM::hwndJw};
    return true;
}

JwSighting lastJwSighting() { return lastSeen; }

namespace {

// A poll's part after the detection found Jw_cad in front.
void lookAtJwCad(LayerNameWatch* names, PollOrigin origin) {
    if (names) names->jwInFront(CM::hwndJw);
    // One cursor reading serves the walk's decision and the hit test.
    const Point cursor = services().windows->cursorPos();
    if (toolbarWalkNeeded(origin == PollOrigin::timer)) {
        fcFindToolbars();
        walkedWindow = CM::hwndJw;
        lastWalkMs = services().tickClock->nowMs();
    }
    showFlagAt(cursor);
    // Asked after the hit test, which tells whether the cursor came onto another layer cell;
    // answers that came at once are taken at once.
    if (askGroupCells(nearToolbars(cursor), origin == PollOrigin::timer)) showFlagAt(cursor);
}

}  // namespace

bool trLosShowFlagTimerTimer(LayerNameWatch* names, PollOrigin origin) {
    if (!fcIsJwActive()) {
        // Back in front, the cursor on the same cell has come there anew: the group may have
        // changed meanwhile.
        noteLayerCell(-1);
        return false;
    }
    lookAtJwCad(names, origin);
    return true;
}

void lookAtJwWindow(WindowHandle jwWindow, LayerNameWatch* names, PollOrigin origin) {
    CM::hwndJw = jwWindow;
    lookAtJwCad(names, origin);
}

void forgetToolbarWalk() {
    keptBars().forget();
    forgetGroup();
    walkedWindow = 0;
    lastWalkMs = 0;
    lastSeen = {};
}
