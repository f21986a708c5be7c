/*
 * Reads one string from an executable's version resource. The whole resource is copied into a
 * buffer, its translation table supplies a language and code page, and these with the key make the
 * query for the text, which goes back as code page 932.
 */
#include "win32/shell/version_info.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "app/shell_commands.h"
#include "app/version_query.h"
#include "core/services.h"
#include "win32/system/cp932.h"
#include "win32/system/executable_path.h"

std::string fcGetVerInfo(const std::string& key) {
    const std::wstring path = executablePath();
    if (path.empty()) return "取得失敗だべ１";
    return versionString(path, key);
}

std::string versionString(const std::wstring& path, const std::string& key) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) return "取得失敗だべ２";

    std::vector<char> block(size + 1);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
    struct Translation {
        WORD language, codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    // VerQueryValueW hands out pointers into `block`, so the buffer must outlive them. Of a table
    // with several entries only the first is read.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
        length < sizeof(Translation))
        return {};
    const std::wstring query = cp932ToWide(versionQueryPath(translation->language, translation->codePage, key));
    wchar_t* value = nullptr;
    // For a string the length comes in characters, and it bounds the wcsnlen below.
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
        return {};
    // Whether the length counts the terminating NUL depends on the resource compiler.
    return wideToCp932(value, static_cast<int>(wcsnlen(value, length)));
}

void fcOpenWebPage() { openWebSite(ZAPITO_WEBSITE_URL); }
