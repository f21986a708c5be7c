// The INI reader and writer on arbitrary bytes: reading loses nothing, and a written value
// reads back while the file keeps its other lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini(bytes);
    if (ini.bytes() != bytes) std::abort();

    for (const char* key : {"FontSize", "FontName", "PosType"}) {
        if (const auto value = ini.value("PopupStyle", key); value && value->size() > kIniValueBytes) std::abort();
        (void)ini.readInteger("PopupStyle", key, 12);
        (void)ini.readBool("PopupStyle", key, true);
    }

    ini.write("PopupStyle", "FontSize", "34");
    ini.write("Zapito Fuzz", "Key", "value with = inside");
    const std::string written = ini.bytes();
    const IniFile reread(written);
    if (reread.readInteger("PopupStyle", "FontSize", 0) != 34) std::abort();
    if (reread.value("zapito fuzz", "KEY") != "value with = inside") std::abort();
    return 0;
}
