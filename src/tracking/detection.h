#pragma once
// Is Jw_cad in front? And the 250 ms poll tick that drives the tracking.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/types.h"

class LayerNameWatch;

// Where the file name starts: after the last backslash or colon that is not the second byte of a
// CP932 double-byte character; 0 without one.
// What comes before it is the folder, what follows the file name.
std::size_t executableFileStart(const std::string& path);

// A Jw_cad seen in front: its process and the window in front; both 0 for none.
struct JwSighting {
    std::uint32_t processId = 0;
    WindowHandle window = 0;
};

// The executable file name that detection takes for Jw_cad's: the setting's, or "Jw_win.exe".
const std::string& jwExecutableName();

bool fcCheckJwProcess(WindowHandle window, const std::string& expectedName);
bool fcIsJwActive();
// The Jw_cad that detection last found in front, kept after it leaves the front (the window
// report describes it while the tray menu is in front).
JwSighting lastJwSighting();

// One poll: detection, then (only with Jw_cad in front) toolbar discovery and the hit test.
// The discovery walks Jw_cad's windows only when another window is in front, a toolbar kept
// from the last walk is gone or resized, or (at most once a second) while a toolbar is missing;
// otherwise the kept toolbars are re-read. `names`, when given, looks at the layer-name files
// first, so the hit test reads current names. True when Jw_cad was in front.
// Every look may ask the group cells (group_cells.h: the one message sent to Jw_cad, never
// waited for, only with the cursor on or near a bar); the 250 ms timer's poll asks them each time.
enum class PollOrigin { timer, moveEvent, sample, answers };
bool trLosShowFlagTimerTimer(LayerNameWatch* names = nullptr, PollOrigin origin = PollOrigin::timer);
// The same between polls, for a caller that has just seen `jwWindow`, the window the last
// detection found as Jw_cad's, still in front: the process is not asked again.
void lookAtJwWindow(WindowHandle jwWindow, LayerNameWatch* names, PollOrigin origin);

// Forgets the kept toolbars, when they were walked and the Jw_cad last seen, as at program start.
void forgetToolbarWalk();
