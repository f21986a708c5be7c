#include "win32/guarded.h"

#include "core/debug_log.h"
#include "core/services.h"

void reportEscapedError(const std::string& text) noexcept {
    // The error box runs its own message loop, in which the failing handler may run again.
    static thread_local bool showing = false;
    try {
        if (showing) {
            fcAddDebugLog("エラー表示中に次のエラー発生: " + text);
            return;
        }
        showing = true;
        struct Reset {
            ~Reset() { showing = false; }
        } reset;
        services().dialogs->showError(text);
    } catch (...) {
        // Nothing is left to report with; the callback still returns its fallback.
    }
}
