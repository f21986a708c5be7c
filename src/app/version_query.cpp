#include "app/version_query.h"

#include <charconv>

std::string versionQueryPath(std::uint16_t language, std::uint16_t codePage, const std::string& key) {
    // Eight lower-case hexadecimal digits, language then code page. Not printf: it would bring
    // the C library's whole formatter into the exe for this.
    char digits[8];
    const auto end = std::to_chars(digits, digits + 8, (static_cast<std::uint32_t>(language) << 16) | codePage, 16).ptr;
    const std::string table = std::string(8 - (end - digits), '0') + std::string(digits, end);
    return "\\StringFileInfo\\" + table + "\\" + key;
}
