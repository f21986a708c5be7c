#include "win32/system/executable_path.h"

#include <windows.h>

#include <algorithm>

namespace {

// The longest path Windows knows, in UTF-16 units with the terminating null.
constexpr std::size_t kLongestPath = 32768;

}  // namespace

std::wstring executablePath() {
    // GetModuleFileNameW cuts a path that does not fit without saying how long it is: grow until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) return {};
        path.resize(std::min(path.size() * 2, kLongestPath));
    }
}
