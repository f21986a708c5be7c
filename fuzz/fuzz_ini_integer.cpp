// The integer value form on arbitrary text: a value it accepts is written back in decimal
// and read again unchanged; a plain decimal it accepts agrees with strtoll.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> value = parseIniInteger(text);
    if (!value) return 0;
    if (parseIniInteger(std::to_string(*value)) != value) std::abort();
    if (text.find_first_not_of("+-0123456789") == std::string::npos) {
        errno = 0;
        if (std::strtoll(text.c_str(), nullptr, 10) != *value || errno != 0) std::abort();
    }
    return 0;
}
