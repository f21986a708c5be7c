#include "tracking/detection.h"

#include "core/services.h"
#include "core/shared_state.h"
#include "layers/layer_name_watch.h"
#include "tracking/hit_test.h"
#include "tracking/toolbars.h"
#include "tracking/window_system.h"

namespace {

const std::string kJwDefaultExecutable = "Jw_win.exe";

bool isCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

ExecutablePathParts splitExecutablePath(const std::string& path) {
    // Only a walk from the start knows which bytes are trail bytes: 0x5C is the second byte of ソ.
    std::size_t fileStart = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (isCp932LeadByte(c))
            ++i;
        else if (c == '\\' || c == ':')
            fileStart = i + 1;
    }
    return {path.substr(0, fileStart), path.substr(fileStart)};
}

bool fcCheckJwProcess(WindowHandle window, const std::string& expectedName) {
    WindowSystem& windows = *services().windows;
    const WindowSystem::ProcessImage image = windows.processImage(windows.windowProcessId(window));
    if (image.result != WindowSystem::ImageResult::ok) return false;

    ExecutablePathParts parts = splitExecutablePath(image.path);
    if (parts.file != expectedName) return false;
    // The folder of the first Jw_cad seen stays for the whole run.
    if (CM::strJwwFolder.empty()) CM::strJwwFolder = std::move(parts.folder);
    return true;
}

bool fcIsJwActive() {
    const std::string& expectedName = CM::blJwEXEFileNameChange ? CM::strJwEXEFileName : kJwDefaultExecutable;
    CM::hwndJw = services().windows->foregroundWindow();
    return fcCheckJwProcess(CM::hwndJw, expectedName);
}

void trLosShowFlagTimerTimer(LayerNameWatch* names) {
    if (!fcIsJwActive()) return;
    if (names) names->jwInFront(CM::hwndJw);
    fcFindToolbars();
    fcShowFlag();
}
