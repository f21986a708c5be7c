#include "app/version_query.h"

#include <cstdio>

std::string versionQueryPath(std::uint16_t language, std::uint16_t codePage, const std::string& key) {
    char table[9];
    std::snprintf(table, sizeof table, "%08x", (static_cast<unsigned>(language) << 16) | codePage);
    return "\\StringFileInfo\\" + std::string(table) + "\\" + key;
}
