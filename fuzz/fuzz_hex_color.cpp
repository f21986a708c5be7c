// The colour text conversions on arbitrary text, checked against the C library's strtoll
// brought into the 32-bit range of Windows' strtol.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Colour colour = fcHexToColor(text);

    long long wide = std::strtoll(text.c_str(), nullptr, 16);
    const std::int32_t v = wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(wide);
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    const Colour expected = ((u >> 16) & 0xFF) | (u & 0xFF00) | ((u & 0xFF) << 16);
    if (colour != expected) std::abort();

    const std::string hex = fcColorToHex(colour);
    if (hex.size() != 6 || fcHexToColor(hex) != colour) std::abort();
    return 0;
}
