#pragma once
// The running executable's own version information, and the web-site command.
#include <string>

// The string under `key` in the version table the executable names first, or a failure text:
// "取得失敗だべ１" without the executable's path, "取得失敗だべ２" without version information,
// an empty text when the table or the key is not there.
std::string fcGetVerInfo(const std::string& key);
// The same for the executable at `path`: "取得失敗だべ２" without version information.
std::string versionString(const std::wstring& path, const std::string& key);

// Opens the address the build names (ZAPITO_WEBSITE_URL), or the user guide beside the executable.
void fcOpenWebPage();
