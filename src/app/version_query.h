#pragma once
// Where a string value sits inside an executable's version information.
#include <cstdint>
#include <string>

// "\StringFileInfo\<language and code page as 8 lower-case hex digits>\<key>".
std::string versionQueryPath(std::uint16_t language, std::uint16_t codePage, const std::string& key);
