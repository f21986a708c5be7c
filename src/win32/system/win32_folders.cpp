#include "win32/system/win32_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>

#include "win32/handles.h"
#include "win32/system/cp932.h"
#include "win32/system/folder_paths.h"

bool Win32Folders::canCreateFileIn(const std::string& folder) {
    const std::wstring wideFolder = pathToWide(folder);
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        const std::wstring probe = wideFolder + L"~zapito" + wideDecimal((GetTickCount() + attempt) & 0xFFFF) + L".tmp";
        // Gone again when closed, whatever happens in between.
        HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

namespace {

bool makeWideFolder(std::wstring path) {
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The folders above first; a drive's root ("C:") is there or not, never made.
    const std::size_t parent = path.find_last_of(L"\\/");
    if (parent != std::wstring::npos && parent > 2 && !makeWideFolder(path.substr(0, parent))) return false;
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool Win32Folders::makeFolder(const std::string& folder) { return makeWideFolder(pathToWide(folder)); }

std::string perUserSettingsFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) || !appData[0])
        return {};
    std::wstring folder = appData;
    if (folder.back() != L'\\') folder += L'\\';
    std::optional<std::string> exact = wideToCp932Exact(folder);
    if (!exact) exact = exactShortPath(folder);
    return exact ? *exact + "zapito\\" : std::string();
}
