#pragma once
// The name both file stores give the temporary file that a replacement is written to before it
// takes the target's place.
#include <cstddef>
#include <string>

// "~" and the last three hexadecimal digits of `n`, with ".tmp" where the name then is still no
// longer than the target's own (`targetNameLength` characters): a path within the system's limits
// stays within them. ASCII only, so it reads the same in any code page.
inline std::string tempNameBeside(std::size_t targetNameLength, unsigned n) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string name{'~', kHex[(n >> 8) & 15], kHex[(n >> 4) & 15], kHex[n & 15]};
    if (name.size() + 4 <= targetNameLength) name += ".tmp";
    return name;
}
