#include "win32/system/win32_system_lookups.h"

#include <windows.h>

#include "win32/system/cp932.h"
#include "win32/system/folder_paths.h"

std::optional<std::string> Win32SystemLookups::userRegistryText(const std::string& subKey,
                                                                const std::string& valueName) {
    const std::wstring key = cp932ToWide(subKey), value = cp932ToWide(valueName);
    // The value may grow between asking its size and reading it; ask again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
            ERROR_SUCCESS)
            return std::nullopt;
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return std::nullopt;
        text.resize(wcsnlen(text.c_str(), text.size()));
        // Jw_cad keeps folders here: one the code page cannot write exactly (C:\Users\José) is
        // given by its short form, never by a look-alike that names another folder.
        if (std::optional<std::string> exact = wideToCp932Exact(text)) return exact;
        return exactShortPath(text);
    }
    return std::nullopt;
}

std::optional<FileStamp> Win32SystemLookups::fileStamp(const std::string& path) {
    if (path.empty()) return std::nullopt;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(pathToWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return FileStamp{(std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime,
                     (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
}
