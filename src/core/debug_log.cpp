#include "core/debug_log.h"

#include "core/services.h"

namespace {

std::array<std::string, kDebugLogSlots> DebugLogRing;
// The slot written last; -1 while nothing is recorded, so that the first message goes to slot 0.
int intDebugLogIndex = -1;

std::string timeStamp(const UtcTime& t) {
    return std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day) + " " +
           std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

}  // namespace

void fcAddDebugLog(const std::string& message) {
    std::string entry = timeStamp(services().utcClock->nowUtc()) + " " + message;
    // Slot 19 is followed by slot 0, so the 21st message replaces the first.
    intDebugLogIndex = intDebugLogIndex >= kDebugLogSlots - 1 ? 0 : intDebugLogIndex + 1;
    DebugLogRing[intDebugLogIndex] = std::move(entry);
}

bool fcWriteDebugLog(const std::string& folder) {
    const std::string path = folder + "DebugLog.txt";
    // A text-mode file on Windows: every line feed becomes CR LF, those inside messages too.
    std::string text = "ざぴとEXEデバッグ情報 zapito.exe Ver:\n\n";
    for (const std::string& slot : DebugLogRing) {
        text += slot;
        text += "\n\n";
    }
    std::string bytes;
    bytes.reserve(text.size() + 64);
    for (char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    if (!services().files->writeFile(path, bytes)) {
        services().dialogs->showMessage("ファイルを開けません！");
        return false;
    }
    services().shell->openDocument(path);
    return true;
}

const std::array<std::string, kDebugLogSlots>& debugLogRing() { return DebugLogRing; }

int debugLogIndex() { return intDebugLogIndex; }

void clearDebugLog() {
    DebugLogRing.fill(std::string());
    intDebugLogIndex = -1;
}
