#pragma once
// A PNG encoder small enough to need no library: 8-bit RGB, the image data deflated with the
// fixed Huffman codes and plain LZ77 matching. Screenshots are mostly flat areas and repeated
// rows, which that alone shrinks many times over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// CRC-32 as PNG chunks carry it (polynomial 0xEDB88320, reflected, inverted).
std::uint32_t pngCrc32(const std::uint8_t* data, std::size_t size);
// Adler-32 as the zlib stream ends with it.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

// The PNG file's bytes for `width` x `height` pixels given as red, green, blue bytes, top row
// first. Empty when the sizes do not match the pixels or are not positive.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgb);
