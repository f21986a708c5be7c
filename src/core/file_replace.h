#pragma once
// How both file stores replace a file's content so that a failure never leaves it half written:
// the new bytes go to a temporary file beside the target (named by tempNameBeside), reach the
// disk, and only then take the target's place. Where no file can be made beside it, an existing
// target is rewritten in place instead, its old content kept to put back. What each step does
// is the store's; `steps` offers:
//   bool makeTemp();        // creates the temporary file
//   bool writeTemp();       // writes the bytes to it, flushed to the disk, and closes it
//   void discardTemp();     // deletes it
//   bool rewriteInPlace();  // the target rewritten in place, the old content put back on failure
//   bool takePlace();       // the temporary file becomes the target; on failure deletes it or,
//                           // where the target is gone by then, leaves it rather than nothing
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

// `targetExists`: the target is a file now.
template <typename Steps>
bool replaceThroughTemp(Steps& steps, bool targetExists) {
    if (!steps.makeTemp()) return targetExists && steps.rewriteInPlace();
    if (!steps.writeTemp()) {
        steps.discardTemp();
        return false;
    }
    return steps.takePlace();
}
