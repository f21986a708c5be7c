/*
 * Carries the executable's folder between wide paths and code page 932 text. adoptExecutableFolder
 * tries the exact name, then the short name, and last records a prefix with its folder in shared
 * state; pathToWide reads that state, so it maps the prefix only after the adoption.
 */
#include "win32/system/folder_paths.h"

#include <windows.h>

#include <optional>

#include "text/cp932_text.h"
#include "win32/system/cp932.h"

namespace {

struct StandIn {
    std::string prefix;  // "?" for each character code page 932 lacks: no file name can hold one
    std::wstring folder;
};

StandIn& standIn() {
    static StandIn instance;
    return instance;
}

}  // namespace

std::optional<std::string> exactShortPath(const std::wstring& path) {
    std::wstring shortName(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetShortPathNameW(path.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
        // On success the length excludes the terminating null; for a short buffer it is the size
        // needed including it, hence the strict comparison and the retry.
        if (length == 0) return std::nullopt;
        if (length < shortName.size()) {
            shortName.resize(length);
            break;
        }
        shortName.resize(length);
    }
    return wideToCp932Exact(shortName);
}

std::string adoptExecutableFolder(const std::wstring& folder, ShortNames shortNames) {
    // Cleared first, so that no earlier folder's prefix stays in force when this one needs none.
    standIn() = {};
    if (std::optional<std::string> exact = wideToCp932Exact(folder)) return *exact;
    if (shortNames == ShortNames::use) {
        if (std::optional<std::string> shortName = exactShortPath(folder)) return *shortName;
    }
    const std::string prefix = wideToCp932(folder);
    standIn() = {prefix, folder};
    return prefix;
}

std::wstring pathToWide(const std::string& text) {
    const StandIn& alias = standIn();
    if (alias.prefix.empty()) return cp932ToWide(text);
    std::wstring wide;
    std::size_t done = 0, at = 0;
    // Character by character, so that a trail byte never starts a match.
    while (at < text.size()) {
        if (text.compare(at, alias.prefix.size(), alias.prefix) == 0) {
            // With prefix "C:\?\", the text "C:\?\a.txt" matches at 0: the folder is added, `done`
            // becomes 5 and "a.txt" follows as the tail.
            wide += cp932ToWide(text.substr(done, at - done)) + alias.folder;
            at = done = at + alias.prefix.size();
        } else {
            at += isCp932LeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        }
    }
    return wide + cp932ToWide(text.substr(done));
}
